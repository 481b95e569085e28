// sonvara-setup lays out a fresh folder, keeps a good data.mdb, and refuses
// a folder whose data.mdb is no usable database, changing nothing there.
#include <sqlite3.h>

#include <QtTest>

namespace {
// The code stays at -1 unless a real exit code is put in, so an unset result is not mistaken for
// success.
struct Run {
    int code = -1;
    QString out, err;
};

// Runs the tool with the folder as its single argument and waits for up to 60 seconds. A crash is
// given as -1, because exitCode() has no meaning then.
Run runSetup(const QString& folder) {
    QProcess p;
    p.start(QStringLiteral(SONVARA_SETUP_EXE), {folder});
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Runs the setup program as a process of its own on a temporary folder and judges it by its exit
// code, its output and the bytes left in data.mdb.
class TestSetupTool : public QObject {
    Q_OBJECT

private slots:
    void freshFolderIsLaidOutAndAGoodDatabaseKept() {
        QTemporaryDir dir;
        Run r = runSetup(dir.path());
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains("program folder ready"));
        const QByteArray db = bytes(dir.filePath("data.mdb"));
        QVERIFY(!db.isEmpty());
        // The second run meets the database made by the first, which must come through byte for
        // byte.
        r = runSetup(dir.path());
        QCOMPARE(r.code, 0);
        QCOMPARE(bytes(dir.filePath("data.mdb")), db);
    }

    void unusableDatabaseIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("zero bytes") << "empty";
        QTest::newRow("not sqlite") << "text";
        QTest::newRow("no tables") << "bare";
    }
    void unusableDatabaseIsRefused() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString db = dir.filePath("data.mdb");
        // This is a valid SQLite file without the program's tables, so recognising the file format
        // alone is not enough.
        if (kind == "bare") {
            sqlite3* h = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(db).constData(), &h), SQLITE_OK);
            QCOMPARE(sqlite3_exec(h, "create table other(x)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(h);
        } else {
            // Opening for writing creates the zero-byte case; the text case adds a line. The file
            // is closed at the end of this block, before the tool looks at it.
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == "text") f.write("Standard Jet DB, or so it says\n");
        }
        const QByteArray before = bytes(db);
        const Run r = runSetup(dir.path());
        QVERIFY(r.code != 0);
        // A crash would also give a code other than 0, so the message proves that the tool refused
        // on purpose.
        QVERIFY2(r.err.contains("data.mdb is not a usable database"), qPrintable(r.err));
        QVERIFY(!r.out.contains("program folder ready"));
        QCOMPARE(bytes(db), before);
        // The folder still holds data.mdb alone, so the refusal came without any other files being
        // laid out.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"data.mdb"});
    }
};

QTEST_GUILESS_MAIN(TestSetupTool)
#include "test_setup_tool.moc"
