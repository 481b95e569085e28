/*
 * Lays out a temporary program folder, points the platform and data layers at it, and takes over
 * the message boxes until close(). HOME is shared by the whole process, while the folder, messages
 * and answers last for one open().
 */
#include "tests/support/testenv.h"

#include <sqlite3.h>

#include <QFile>
#include <QtTest>

#include "core/data/database.h"
#include "core/data/datasource.h"
#include "platform/folderlayout.h"
#include "platform/programfolder.h"

QString TestEnv::home() {
    static QTemporaryDir dir;
    static bool set = [] {
        qputenv("HOME", dir.path().toUtf8());
        qputenv("ODBCINI", (dir.path() + "/.odbc.ini").toUtf8());
        return true;
    }();
    Q_UNUSED(set);
    return dir.path();
}

TestEnv::TestEnv(bool openDatabase) { open(openDatabase); }

void TestEnv::open(bool openDatabase) {
    if (program_) close();
    // Must come before CreateDataSource, so that HOME and ODBCINI already point to the temporary
    // folder when the data source is written.
    home();
    program_.emplace();
    platform::SetProgramFolder(program_->path());
    QString error;
    if (!platform::PrepareProgramFolder(program_->path(), &error)) qFatal("program folder: %s", qPrintable(error));
    core::CreateDataSource(core::kDataSourceName, path("data.mdb"));
    // The handler captures this, so close() has to remove it before the object goes. Queued
    // answers are used up in order before the defaults apply.
    platform::SetMessageHandler([this](const platform::MessageRequest& m) {
        messages << m;
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return (m.buttons == platform::MsgButtons::YesNo || m.buttons == platform::MsgButtons::YesNoCancel)
                   ? platform::MsgAnswer::Yes
                   : platform::MsgAnswer::Ok;
    });
    if (openDatabase) core::OpenDatabase();
}

TestEnv::~TestEnv() { close(); }

void TestEnv::close() {
    if (!program_) return;
    // The database is closed while its folder still exists; program_.reset() then deletes the
    // folder.
    core::CloseDatabase();
    platform::SetMessageHandler({});
    platform::SetProgramFolder({});
    program_.reset();
    messages.clear();
    answers.clear();
}

// Opens its own connection for each call; a failing statement only logs a warning and the test
// goes on.
void TestEnv::sql(const QString& statement) const {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path("data.mdb")).constData(), &db);
    char* msg = nullptr;
    if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK)
        qWarning("sql: %s", msg);
    sqlite3_free(msg);
    sqlite3_close(db);
}
