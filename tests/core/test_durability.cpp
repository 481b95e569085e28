// What a crash, a power cut, a full disk or a second writer leave behind: a
// save cut short is rolled back at the next start, the data source asks for
// commits that reach the disk, two programs saving at once both get through,
// and a busy or full database is told in words of our own.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QtTest>
#include <csignal>
#include <functional>

#include "core/settings/databasemaintenance.h"
#include "core/data/database.h"
#include "core/data/inifile.h"
#include "core/data/queryerror.h"
#include "core/filedialog.h"
#include "core/startup/startup.h"
#include "editor/reportstore.h"
#include "platform/ctltext.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "tests/support/reportfixture.h"
#include "tests/support/testenv.h"

namespace {

// Runs body in a child process; its exit status as waitpid gives it.
int inChild(const std::function<int()>& body, pid_t* running = nullptr) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    if (running) {
        *running = pid;
        return 0;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// In a child: opens the file, runs the statements of a transaction large
// enough to reach the file before its commit, and dies with SIGKILL before
// committing, as a crash or a power cut would. The journal stays behind.
void killWriterInsideItsTransaction(const QString& path) {
    const int status = inChild([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return 2;
        sqlite3_exec(db,
                     "pragma cache_size = 10; begin;"
                     "update reports set brname = '改到一半';"
                     "insert into reports (brname, rpdate, obligate5, rptimage1) "
                     "values ('半途', '2024-05-01', 'K9', randomblob(2000000));",
                     nullptr, nullptr, nullptr);
        ::raise(SIGKILL);
        return 3;
    });
    QVERIFY(WIFSIGNALED(status));
    QVERIFY2(QFileInfo(path + "-journal").size() > 0, "the killed writer left no journal");
}

QStringList brnames() {
    QStringList out;
    core::QueryResult r = core::QueryRecords("select brname from reports order by ctid");
    if (r.ok())
        for (auto& rs = r.rs(); !rs.Eof(); rs.MoveNext()) out << rs.Text(0);
    return out;
}

QString integrity(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString out = "<no answer>";
    if (sqlite3_prepare_v2(db, "pragma integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

QWidget* topLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// A save of one report the way the program stores it: a read, then the
// writes, in one transaction.
core::QueryResult saveOneReport(const QString& name) {
    return core::InTransaction([&] {
        core::QueryResult count = core::QueryRecords("select count(*) from reports");
        if (count.failed()) return count;
        ::usleep(2000);  // the user's work between reading and writing, widened
        core::QueryResult r = core::ExecuteStatement(
            "insert into reports (brname, rpdate, obligate5) values (?, ?, ?)", {name, QDate(2024, 6, 1), name});
        if (!r.ok()) return r;
        return core::ExecuteStatement("update reports set checkconclusion = ? where ctid = ?", {name, core::LastInsertKey()});
    });
}

// A pipe a child writes one byte into when it holds what the parent waits for.
struct Signal {
    int fd[2] = {-1, -1};
    Signal() { QVERIFY(::pipe(fd) == 0); }
    ~Signal() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void raise() const { (void)!::write(fd[1], "x", 1); }
    bool wait() const {
        char c = 0;
        return ::read(fd[0], &c, 1) == 1;
    }
};

}  // namespace

class TestDurability : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::ReleaseInstanceLock();
        core::SetFileDialogFunction({});
    }

    // A save killed inside its transaction leaves a journal; the next start
    // rolls it back, signs in and finds the data as before the save.
    void startAfterACrashDuringASaveRollsTheSaveBack() {
        TestEnv env(false);
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        killWriterInsideItsTransaction(env.path("data.mdb"));

        int opened = 0;
        QVERIFY(core::Main([&] { ++opened; }));
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QWidget* login = topLevel("login");
        QVERIFY(login);
        login->findChild<platform::Ctltext*>("Text1")->SetText("admin");
        QTest::mouseClick(login->findChild<platform::Qvbotton*>("buttonlogin"), Qt::LeftButton);
        QCOMPARE(opened, 1);
        QVERIFY(env.messages.isEmpty());

        QCOMPARE(brnames(), QStringList{"甲"});
        QVERIFY(!QFileInfo::exists(env.path("data.mdb-journal")));
        core::CloseDatabase();
        core::ReleaseInstanceLock();
        QCOMPARE(integrity(env.path("data.mdb")), QString("ok"));
    }

    // A backup whose last write was cut short is rolled back by the restore's
    // check and restored as it was before that write.
    void restoreOfABackupWithAJournalRollsItBack() {
        TestEnv env;
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-03-01', 'A1')");
        const QString backup = env.path("day.bak");
        core::SetFileDialogFunction([&](QWidget*, const core::FileDialogRequest&) { return backup; });
        QVERIFY(core::BackupDatabase());
        killWriterInsideItsTransaction(backup);
        QVERIFY(core::ExecuteStatement("delete from reports").ok());

        QVERIFY(core::RestoreDatabase());
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QCOMPARE(brnames(), QStringList{"甲"});
        QCOMPARE(QDir(env.folder()).entryList({"data.mdb*"}, QDir::Files), QStringList{"data.mdb"});
    }

    // The data source the program writes asks for commits that are on the
    // disk when they return, and the connection runs with them.
    void dataSourceAsksForDurableCommits() {
        TestEnv env;
        const QString odbcIni = TestEnv::home() + "/.odbc.ini";
        QCOMPARE(core::ReadIniValue("DUvozori", "SyncPragma", "", odbcIni).toUpper(), QString("FULL"));
        QCOMPARE(core::ReadIniValue("DUvozori", "JournalMode", "", odbcIni).toUpper(), QString("DELETE"));
        core::QueryResult sync = core::QueryRecords("pragma synchronous");
        QVERIFY(sync.ok());
        QCOMPARE(sync.rs().Value(0).toInt(), 2);  // FULL
        core::QueryResult journal = core::QueryRecords("pragma journal_mode");
        QVERIFY(journal.ok());
        QCOMPARE(journal.rs().Text(0).toLower(), QString("delete"));
    }

    // Two programs saving into the same file at the same moment: every save
    // of both goes through, none waits on the other for ever.
    void twoProgramsSavingAtOnceBothSucceed() {
        TestEnv env(false);
        constexpr int kSaves = 40;
        Signal ready, go;
        pid_t child = 0;
        inChild(
            [&] {
                try {
                    core::OpenDatabase();
                } catch (...) {
                    return 100;
                }
                ready.raise();
                go.wait();
                int failures = 0;
                for (int i = 0; i < kSaves; ++i) failures += saveOneReport(QString("乙%1").arg(i)).ok() ? 0 : 1;
                core::CloseDatabase();
                return failures;
            },
            &child);
        // One after the other: both write the user's data source at their open.
        QVERIFY(ready.wait());
        core::OpenDatabase();
        go.raise();
        QStringList failed;
        for (int i = 0; i < kSaves; ++i) {
            const core::QueryResult r = saveOneReport(QString("甲%1").arg(i));
            if (!r.ok()) failed << core::QueryErrorText(r);
        }
        const int status = waitFor(child);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(" | ")));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(core::QueryRecords("select count(*) from reports").rs().Value(0).toInt(), 2 * kSaves);
        QCOMPARE(core::QueryRecords("select count(*) from reports where checkconclusion = obligate5").rs().Value(0).toInt(),
                 2 * kSaves);
    }

    // Another program holds the write lock and keeps it: the save waits for
    // the lock timeout, then fails with our busy message and changes nothing.
    void saveWhileAnotherProgramHoldsTheLockIsToldBusy() {
        TestEnv env;
        Signal locked, release;
        pid_t child = 0;
        inChild(
            [&] {
                sqlite3* db = nullptr;
                sqlite3_open_v2(QFile::encodeName(env.path("data.mdb")).constData(), &db, SQLITE_OPEN_READWRITE,
                                nullptr);
                if (sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr) != SQLITE_OK) return 2;
                locked.raise();
                release.wait();
                sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
                sqlite3_close(db);
                return 0;
            },
            &child);
        QVERIFY(locked.wait());
        const editor::StoreOutcome o = editor::InsertReport(ValidReportFields(), "m", QDate(2024, 6, 1), {});
        release.raise();
        QCOMPARE(WEXITSTATUS(waitFor(child)), 0);
        QVERIFY(!o.ok());
        QCOMPARE(o.errorDescription, core::kDatabaseBusyText);
        QCOMPARE(core::QueryRecords("select count(*) from reports").rs().Value(0).toInt(), 0);
        // With the lock gone the same save goes through.
        QVERIFY(editor::InsertReport(ValidReportFields(), "m", QDate(2024, 6, 1), {}).ok());
    }

    // A database that cannot grow (a full disk) fails the save with our
    // message; nothing of it is stored and the next save that fits works.
    void saveOnAFullDiskIsToldAndStoresNothing() {
        TestEnv env;
        const int pages = core::QueryRecords("pragma page_count").rs().Value(0).toInt();
        QVERIFY(core::QueryRecords(QString("pragma max_page_count = %1").arg(pages)).ok());
        const QString picture = env.path("img/rpt1.jpg");
        QDir().mkpath(env.path("img"));
        QFile f(picture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(200000, 'p'));
        f.close();
        const editor::StoreOutcome o =
            editor::InsertReport(ValidReportFields(), "m", QDate(2024, 6, 1), {picture, "", "", ""});
        QVERIFY(!o.ok());
        QCOMPARE(o.errorNumber, core::QueryResult::kSqliteFull);
        QCOMPARE(o.errorDescription, core::kDiskFullText);
        QCOMPARE(core::QueryRecords("select count(*) from reports").rs().Value(0).toInt(), 0);

        // The shared message helper says the same.
        core::QueryResult full;
        full.errorNumber = core::QueryResult::kSqliteFull;
        full.errorDescription = "[SQLite]database or disk is full (13)";
        core::ShowQueryError(full, nullptr);
        QCOMPARE(env.lastMessage(), core::kDiskFullText);
    }
};

QTEST_MAIN(TestDurability)
#include "test_durability.moc"
