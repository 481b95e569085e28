#pragma once
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <optional>

#include "platform/messagebox.h"

// A temporary program folder and HOME for one test: data.mdb and options.ini
// laid out fresh, the user DSN "DUvozori" written into the temporary HOME,
// and message boxes recorded and answered instead of shown.
class TestEnv {
public:
    explicit TestEnv(bool openDatabase = true);
    // Laid out only by open(): a fixture's member, opened for each test function.
    struct Unopened {};
    explicit TestEnv(Unopened) {}
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    // A fresh program folder (and database unless openDatabase is false);
    // close() removes it and forgets the messages and answers.
    void open(bool openDatabase = true);
    void close();

    QString folder() const { return program_->path(); }
    QString path(const QString& relative) const { return program_->path() + "/" + relative; }
    // One HOME for the whole test process: unixODBC keeps the user DSN file's
    // path once it has read it.
    static QString home();

    // Messages shown so far; answers for the next boxes (default Ok / Yes).
    QList<platform::MessageRequest> messages;
    std::deque<platform::MsgAnswer> answers;
    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }

    // Runs SQL on the database file directly (bypassing the program's layer).
    void sql(const QString& statement) const;

private:
    std::optional<QTemporaryDir> program_;
};
