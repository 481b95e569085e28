#pragma once
#include <QObject>
#include <QStringList>

#include "tests/support/testenv.h"

// Where a test's prints land: a file of its program folder, written as
// `.printTo = "out.pdf"`. The conversion from the file name and what applies
// it are in printtarget.cpp, beside the printing library.
struct PrintTarget {
    PrintTarget() = default;
    PrintTarget(const char* file);
    QString file;
    // Sends prints to this path, or to the printers again when it is empty.
    void (*apply)(const QString& path) = nullptr;
};

// The base of a test class whose every test function runs in a fresh program
// folder (TestEnv) and, unless asked otherwise, signed in as the
// administrator with every right. Qt Test runs the init()/cleanup() slots
// declared here around each test function of the derived class; the class
// adds what its tests share in setUp()/tearDown() instead of declaring its
// own init()/cleanup() (which would hide these).
//
// With printers or printTo set, the printer list and the print-to-file
// target are set before setUp() and put back after tearDown().
//
// This base needs the window base (sonvara_ui) alone; a test that sets
// printTo also links the printing library and tests/support/printtarget.cpp.
//
// cleanup() runs tearDown(), then drops the modal checks still waiting,
// closes the main window and the sign-in window a test left open, deletes
// what they leave for deferred deletion, and removes the program folder.
class SessionTest : public QObject {
    Q_OBJECT

public:
    struct Options {
        bool database = true;  // lay out data.mdb (TestEnv(false) otherwise)
        bool signIn = true;    // SignInForTest() as 管理员 with rights 1-8
        bool skin = false;     // the skin palette alone, without signing in
        QStringList printers;  // the printers the program sees, if any given
        PrintTarget printTo;   // prints land in this file of the program folder
    };

protected:
    SessionTest();
    explicit SessionTest(Options options);

    // The current test function's program folder, open from init() to cleanup().
    TestEnv env{TestEnv::Unopened{}};

    // After the environment (and the sign-in); a QVERIFY failing here fails
    // the test function before it runs.
    virtual void setUp() {}
    // Before the windows are closed and the environment goes.
    virtual void tearDown() {}

private slots:
    void init();
    void cleanup();

private:
    Options options_;
};
