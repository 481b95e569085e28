// Backup and restore of data.mdb: the dialogs, the suffix checks, the byte
// copy, the checks of a backup before it replaces the live file, and the
// connection open again afterwards.
#include <sqlite3.h>

#include <QtTest>

#include "core/data/database.h"
#include "core/data/datasource.h"
#include "core/settings/databasemaintenance.h"
#include "core/filedialog.h"
#include "platform/programfolder.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using core::FileDialogRequest;

namespace {
// Gives an empty array for an unreadable file as well as for an empty one. Two missing files would
// therefore compare equal, which is why backupIsAByteCopy also checks that the copy is not empty.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives -1 when the query fails, so a closed or damaged database is not mistaken for one with 0
// reports.
int reportCount() {
    const core::QueryResult r = core::QueryRecords("select count(*) from reports");
    return r.ok() ? r.rs().Value(0).toInt() : -1;
}

// A failed QVERIFY returns from this helper only: the failure is recorded, but the calling test
// runs on. The file is closed when f goes out of scope, so the data is on disk when the helper
// returns.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}  // namespace

// A test puts the path to be "chosen" into answer and calls BackupDatabase() or RestoreDatabase(),
// which ask the replaced file dialog for it. The outcome is then checked in three places: the
// messages, the bytes of data.mdb or of the backup, and the connection, which has to be usable
// again. Because the live file is replaced as a whole, many tests change the data after the backup
// so that the report count tells the two states apart: 1 in the backup, 0 in the live file.
class TestBackup : public SessionTest {
    Q_OBJECT

    QList<FileDialogRequest> requests;
    QString answer;  // what the dialog hands back

public:
    TestBackup() : SessionTest({.signIn = false}) {}

protected:
    void setUp() override {
        requests.clear();
        answer.clear();
        // The function captures this object and reads answer when the dialog is asked for, so a
        // test can set the path after setUp(). An empty answer stands for a cancelled dialog.
        core::SetFileDialogFunction([this](QWidget*, const FileDialogRequest& r) {
            requests << r;
            return answer;
        });
    }
    void tearDown() override {
        // Takes out the function that refers to this object, so that nothing recorded or answered
        // here reaches beyond the test.
        core::SetFileDialogFunction({});
    }

private slots:
    // The suffix check ignores letter case and looks only at the last letters: "savedbak" passes
    // although it has no dot.
    void backupIsAByteCopy_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("x.bak") << "x.bak";
        QTest::newRow("X.BAK") << "X.BAK";
        QTest::newRow("y.Bak") << "y.Bak";
        QTest::newRow("no dot") << "savedbak";
    }
    void backupIsAByteCopy() {
        QFETCH(QString, name);
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        answer = env.path(name);
        QVERIFY(core::BackupDatabase());
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].kind, FileDialogRequest::Save);
        QCOMPARE(requests[0].title, QString("备份数据库"));
        QCOMPARE(requests[0].filter, QString("自定义数据库文件(*.BAK)|*.BAK|All Files (*.*)|*.*"));
        QCOMPARE(requests[0].folder, platform::ProgramFolder());
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(bytes(answer), bytes(env.path("data.mdb")));
        QVERIFY(!bytes(answer).isEmpty());
        // The connection has to be open after the backup, and the count shows that it really
        // answers queries.
        QVERIFY(core::IsDatabaseOpen());
        QCOMPARE(reportCount(), 1);
    }

    void backupReplacesAnExistingFileWithoutAsking() {
        answer = env.path("old.bak");
        // The old file has other contents and another length than the database, so leftovers of it
        // would show in the byte comparison.
        writeFile(answer, "old contents");
        QVERIFY(core::BackupDatabase());
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(bytes(answer), bytes(env.path("data.mdb")));
    }

    void backupRefusesAnotherSuffix() {
        answer = env.path("x.txt");
        QVERIFY(!core::BackupDatabase());
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("请设置备份文件的后缀名为BAK"));
        QCOMPARE(env.messages[0].title, QString("操作取消"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        // The refusal comes before anything is written, so no file with the wrong suffix is left
        // behind.
        QVERIFY(!QFile::exists(answer));
        QVERIFY(core::IsDatabaseOpen());
    }

    void cancellingDoesNothing() {
        const QByteArray before = bytes(env.path("data.mdb"));
        answer.clear();
        QVERIFY(!core::BackupDatabase());
        QVERIFY(!core::RestoreDatabase());
        // Backup and restore each asked once; the empty answer ended both without a message.
        QCOMPARE(requests.size(), 2);
        QVERIFY(env.messages.isEmpty());
        QVERIFY(core::IsDatabaseOpen());
        QCOMPARE(bytes(env.path("data.mdb")), before);
    }

    void backupIntoAMissingFolderIsReported() {
        // The folders on the way to the file do not exist, and the backup reports this instead of
        // creating them.
        answer = env.path("no/such/folder/x.bak");
        QVERIFY(!core::BackupDatabase());
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("操作取消"));
        // A Chinese text naming the chosen file, not Qt's about the file beside it.
        QCOMPARE(env.messages[0].text, QString("错误 75:无法写入备份文件 ") + answer);
        QVERIFY(core::IsDatabaseOpen());
        QCOMPARE(reportCount(), 0);
    }

    void restoreBringsTheBackupBack() {
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        answer = env.path("day.bak");
        QVERIFY(core::BackupDatabase());
        // Two changes after the backup, one report removed and one department added. The restore
        // has to undo both, which shows that it replaces the whole file and does not merge
        // records.
        QVERIFY(core::ExecuteStatement("delete from reports").ok());
        QVERIFY(core::ExecuteStatement("insert into section values ('9', '外科')").ok());
        QCOMPARE(reportCount(), 0);

        QVERIFY(core::RestoreDatabase());
        QCOMPARE(requests.last().kind, FileDialogRequest::Open);
        QCOMPARE(requests.last().title, QString("恢复数据库"));
        QCOMPARE(requests.last().filter, core::kBackupFilter);
        QVERIFY(env.messages.isEmpty());
        QVERIFY(core::IsDatabaseOpen());
        QCOMPARE(reportCount(), 1);
        QVERIFY(core::QueryRecords("select * from section where ksid = '9'").noRows());
        // The program goes on working on the restored file.
        QVERIFY(core::ExecuteStatement("insert into reports (brname, rpdate, obligate5) values (?, ?, ?)",
                                       {QString("乙"), QDate(2024, 3, 2), QString("A2")})
                    .ok());
        QCOMPARE(reportCount(), 2);
        // The backup is copied and not moved, so it can be used again.
        QCOMPARE(bytes(env.path("day.bak")).isEmpty(), false);
        // No working files are left beside data.mdb.
        const QStringList left = QDir(env.folder()).entryList({"data.mdb*"}, QDir::Files);
        // The pattern "data.mdb*" would also match data.mdb.previous, data.mdb.restoring and the
        // journal, so one entry means that all of them are gone.
        QCOMPARE(left, QStringList{"data.mdb"});
    }

    // Four ways for a file with the right suffix to be unusable. All of them have to end with the
    // same message, the live file unchanged and the connection open.
    void restoreRefusesAnInvalidFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "text";
        QTest::newRow("empty") << "empty";
        QTest::newRow("other database") << "other";
        QTest::newRow("truncated") << "truncated";
    }
    void restoreRefusesAnInvalidFile() {
        QFETCH(QString, kind);
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        answer = env.path("bad.bak");
        if (kind == "text") writeFile(answer, "not a database at all\r\n");
        // SQLite opens an empty file as a new, empty database without an error, so opening alone
        // cannot tell that this is no backup.
        if (kind == "empty") writeFile(answer, "");
        if (kind == "other") {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(answer).constData(), &db);
            // A sound SQLite database that even has a table named reports, but with a single
            // column. Finding the table name is therefore not enough to accept a file.
            sqlite3_exec(db, "create table reports (ctid integer)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        if (kind == "truncated") {
            // The database is closed while its file is read, so the copy is taken from a file at
            // rest, and opened again so that the restore starts from the usual state.
            core::CloseDatabase();
            const QByteArray whole = bytes(env.path("data.mdb"));
            core::OpenDatabase();
            // Half of the file still begins with a valid SQLite header, so looking at the first
            // bytes would not reveal that the rest is missing.
            writeFile(answer, whole.left(whole.size() / 2));
        }
        const QByteArray before = bytes(env.path("data.mdb"));
        QVERIFY(!core::RestoreDatabase());
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("所选文件不是有效的数据库备份文件，数据库未还原"));
        QCOMPARE(env.messages[0].title, QString("操作取消"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QCOMPARE(bytes(env.path("data.mdb")), before);
        QVERIFY(core::IsDatabaseOpen());
        QCOMPARE(reportCount(), 1);
    }

    // "gone.BAK" has a good suffix and fails because it does not exist; "data.mdb" exists and
    // fails because of its suffix. Each row thus reaches a different check.
    void restoreOfAMissingFileOrAnotherSuffix_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "gone.BAK" << "文件未找到";
        QTest::newRow("suffix") << "data.mdb" << "请选择正确的备份文件";
    }
    void restoreOfAMissingFileOrAnotherSuffix() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        const QByteArray before = bytes(env.path("data.mdb"));
        answer = env.path(name);
        QVERIFY(!core::RestoreDatabase());
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(env.messages[0].title, QString("操作取消"));
        QCOMPARE(bytes(env.path("data.mdb")), before);
        QVERIFY(core::IsDatabaseOpen());
        QCOMPARE(reportCount(), 1);
    }

    void restoreThatDoesNotOpenPutsThePreviousFileBack() {
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        answer = env.path("day.bak");
        QVERIFY(core::BackupDatabase());
        QVERIFY(core::ExecuteStatement("delete from reports").ok());
        // Taken after the delete: this file has 0 reports and the backup has 1, so the comparison
        // below shows which of the two is in place.
        const QByteArray before = bytes(env.path("data.mdb"));
        // The database does not open again after the copy.
        core::SetFileDialogFunction([this](QWidget*, const FileDialogRequest&) {
            // The dialog serves as the hook: it runs once the restore has begun, so the failure
            // hits the opening that follows the copy.
            core::FailNextOpen();
            return answer;
        });
        QVERIFY(!core::RestoreDatabase());
        QVERIFY(!env.messages.isEmpty());
        QCOMPARE(env.messages[0].title, QString("操作取消"));
        QVERIFY(env.messages[0].text.startsWith("错误 3000:"));
        QCOMPARE(bytes(env.path("data.mdb")), before);
        QCOMPARE(QDir(env.folder()).entryList({"data.mdb*"}, QDir::Files), QStringList{"data.mdb"});
        // Opened again, the old contents are there.
        core::OpenDatabase();
        // 0 reports, not 1: the contents from before the restore are back, not those of the
        // backup.
        QCOMPARE(reportCount(), 0);
    }

    // A data.mdb.previous left by a restore that was cut short is replaced by
    // the next restore and gone afterwards; the restored data is the backup's.
    void restoreReplacesALeftoverPreviousFile() {
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        answer = env.path("day.bak");
        QVERIFY(core::BackupDatabase());
        QVERIFY(core::ExecuteStatement("delete from reports").ok());
        writeFile(env.path("data.mdb.previous"), "left by an earlier restore");
        // The half-made copy of a restore that was cut short; it too must neither block the next
        // restore nor end up as its result.
        writeFile(env.path("data.mdb.restoring"), "left by an earlier restore");
        QVERIFY(core::RestoreDatabase());
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(reportCount(), 1);
        QCOMPARE(QDir(env.folder()).entryList({"data.mdb*"}, QDir::Files), QStringList{"data.mdb"});
    }

    // Another program in the middle of writing to data.mdb (its journal is
    // there): the restore is refused and the live file left alone.
    void restoreWhileAnotherProgramWritesIsRefused() {
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        answer = env.path("day.bak");
        QVERIFY(core::BackupDatabase());
        QVERIFY(core::ExecuteStatement("delete from reports").ok());
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(env.path("data.mdb")).constData(), &other), SQLITE_OK);
        // "begin immediate" takes the write lock at once, and the insert stays uncommitted, so the
        // other connection is still in the middle of its save when the restore starts.
        QCOMPARE(sqlite3_exec(other, "begin immediate; insert into section values ('8', '眼科');", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
        // The result is kept and checked later. A QVERIFY failing here would leave the test with
        // the other connection open and its transaction unfinished.
        const bool restored = core::RestoreDatabase();
        sqlite3_exec(other, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QVERIFY(!restored);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("数据库文件正在使用中，请关闭相关的应用再进行操作"));
        QVERIFY(core::IsDatabaseOpen());
        QCOMPARE(reportCount(), 0);
        // The other program could still commit after the refusal, and its row is in the live file.
        // The 0 reports above show that the backup, which has 1, did not replace it.
        QVERIFY(!core::QueryRecords("select * from section where ksid = '8'").noRows());
        QCOMPARE(QDir(env.folder()).entryList({"data.mdb*"}, QDir::Files), QStringList{"data.mdb"});
    }

    // Another program in the middle of a large save has written part of it
    // into data.mdb before its commit (the journal holds the old pages): a
    // copy now is no backup. The backup is refused and no file is written.
    void backupWhileAnotherProgramWritesIsRefused() {
        answer = env.path("during.bak");
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(env.path("data.mdb")).constData(), &other), SQLITE_OK);
        // 2000 rows of 500 bytes make about 1,000,000 bytes, far more than a cache of one page can
        // hold. SQLite therefore has to write changed pages into data.mdb before the commit, after
        // saving the old ones in the journal.
        QCOMPARE(sqlite3_exec(other,
                              "pragma cache_size = 1; begin immediate; create table spilled (x);"
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000)"
                              " insert into spilled select randomblob(500) from n;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        // Measured while the transaction is open, because the rollback below does away with the
        // journal.
        const bool journal = QFileInfo(env.path("data.mdb-journal")).size() > 0;
        const bool backedUp = core::BackupDatabase();
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Guards the test itself: without a filled journal the other program would not have been
        // in the middle of a save, and the refusal would prove nothing.
        QVERIFY2(journal, "the other program's save has no journal");
        QVERIFY(!backedUp);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("数据库文件正在使用中，请关闭相关的应用再进行操作"));
        // A copy taken now would mix old and new pages, so not even a partial file may be left.
        QVERIFY(!QFile::exists(answer));
        QVERIFY(core::IsDatabaseOpen());
        QCOMPARE(reportCount(), 0);
    }

    // The filter is kept as pairs of description and pattern separated by "|". Qt separates its
    // filters with ";;" and reads the pattern from the parentheses in the description, so the
    // second part of each pair is dropped.
    void qtFilterText() {
        QCOMPARE(core::QtFilterText(core::kBackupFilter), QString("自定义数据库文件(*.BAK);;All Files (*.*)"));
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
