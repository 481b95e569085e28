// The private-profile settings file.
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <csignal>
#include <QtTest>

#include "core/data/inifile.h"
#include "platform/gbk.h"

using namespace core;

// Exercises the settings file through ReadIniValue, WriteIniValue and IniEdit, checking both the
// values read back and the raw bytes on disk. The cases share one temporary folder and one path,
// and init() deletes the file before each case and each data row, so a case starts without a file.
// The later cases use SetIniCommitHook to stop a commit at a chosen step, either by killing a
// forked child or by making the step fail, and then compare the file with its earlier content.
class TestIni : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString file() const { return dir.filePath("options.ini"); }
    // Reads the file raw, with no text mode or decoding, so that the line ends and the GBK bytes
    // can be compared exactly. A missing file gives an empty array.
    QByteArray bytes() const {
        QFile f(file());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void init() { QFile::remove(file()); }

    void gbkOnDisk() {
        QVERIFY(WriteIniValue("system", "hname", "人民医院", file()));
        QCOMPARE(bytes(), QByteArray("[system]\r\nhname=") + platform::ToGbk("人民医院") + "\r\n");
        // Literal bytes, so the check does not rest on ToGbk alone, which also builds the expected
        // text above.
        QVERIFY(bytes().contains("\xC8\xCB\xC3\xF1"));  // 人民 in GBK
        QCOMPARE(ReadIniValue("system", "hname", "", file()), QString("人民医院"));
    }

    void sectionsAndKeysIgnoreCase() {
        WriteIniValue("System", "SkinId", "2", file());
        QCOMPARE(ReadIniValue("SYSTEM", "skinid", "", file()), QString("2"));
        WriteIniValue("system", "SKINID", "3", file());
        QCOMPARE(ReadIniValue("system", "skinid", "", file()), QString("3"));
        QCOMPARE(bytes().count("="), 1);  // rewritten in place, not added
    }

    void emptyOrMissingReadsAsDefault() {
        QCOMPARE(ReadIniValue("system", "kz", "d", file()), QString("d"));  // no file
        WriteIniValue("system", "kz", "", file());
        // The key is stored with nothing after the sign, yet reading it gives the default just as
        // a missing key does. A caller cannot tell the two apart.
        QVERIFY(bytes().contains("kz=\r\n"));
        QCOMPARE(ReadIniValue("system", "kz", "d", file()), QString("d"));
        QCOMPARE(ReadIniValue("other", "kz", "d", file()), QString("d"));
        QCOMPARE(ReadIniValue("system", "nokey", "", file()), QString());
    }

    void longValueCutOnCharacterBoundary() {
        const QString longChinese = QString("超声").repeated(40);  // 80 characters, 160 bytes
        WriteIniValue("system", "hname", longChinese, file());
        const QString back = ReadIniValue("system", "hname", "", file());
        // A value reads back as at most 143 bytes of GBK. 71 characters take 142 bytes and a 72nd
        // would need byte 144, so it is dropped whole instead of being split.
        QCOMPARE(back, longChinese.left(71));
        QVERIFY(platform::ToGbk(back).size() <= 143);
        // A mixed text: one ASCII byte first shifts the boundary.
        WriteIniValue("system", "hname", "a" + longChinese, file());
        // Here the limit is met exactly: 1 byte for the letter and 71 * 2 for the characters make
        // 143.
        QCOMPARE(ReadIniValue("system", "hname", "", file()), "a" + longChinese.left(71));
        const QString ascii(200, 'x');
        WriteIniValue("system", "hname", ascii, file());
        QCOMPARE(ReadIniValue("system", "hname", "", file()), ascii.left(143));
    }

    void lineBreaksCannotAddKeys() {
        // Each kind of line break is tried: CR LF, LF alone and CR alone. Left in the value, they
        // would start a new key or section on the next read.
        WriteIniValue("system", "hname", "医院\r\nskinid=3\n[evil]\rx=1", file());
        QCOMPARE(ReadIniValue("system", "skinid", "none", file()), QString("none"));
        QCOMPARE(ReadIniValue("evil", "x", "none", file()), QString("none"));
        // The breaks are removed and the pieces joined on one line. The value keeps its own equal
        // signs, since only the first one on the line ends the key.
        QCOMPARE(ReadIniValue("system", "hname", "", file()), QString("医院skinid=3[evil]x=1"));
    }

    void keepsOtherSectionsAndKeys() {
        QFile f(file());
        f.open(QIODevice::WriteOnly);
        // Written by hand to get what the other cases lack: a comment line, a blank line between
        // sections, and spaces around a key and its value.
        f.write("; settings\r\n[system]\r\nskinid=1\r\n\r\n[printer]\r\nmPrinter = PDF \r\n");
        f.close();
        WriteIniValue("system", "kz", "1", file());
        WriteIniValue("output", "dcmDir", "/tmp/dcm", file());
        QCOMPARE(ReadIniValue("printer", "mprinter", "", file()), QString("PDF"));  // trimmed
        QCOMPARE(ReadIniValue("system", "skinid", "", file()), QString("1"));
        QCOMPARE(ReadIniValue("system", "kz", "", file()), QString("1"));
        QCOMPARE(ReadIniValue("output", "dcmDir", "", file()), QString("/tmp/dcm"));
        // The new key goes directly after the last key of its section, ahead of the blank line,
        // and the leading comment survives.
        QVERIFY(bytes().startsWith("; settings\r\n[system]\r\nskinid=1\r\nkz=1\r\n"));
    }

    void unwritableFileReportsFailure() {
        // Missing folders are not created on the way; the write returns false.
        QVERIFY(!WriteIniValue("system", "kz", "1", dir.filePath("no/such/folder/options.ini")));
    }

    // A change of several keys killed inside its commit (the program dies
    // with the new file written but not yet in place) leaves every old value;
    // one killed right after the commit leaves every new one.
    void killedCommitLeavesAllOldOrAllNew_data() {
        QTest::addColumn<bool>("beforeReplace");
        QTest::newRow("killed before the replace") << true;
        QTest::newRow("killed after the commit") << false;
    }
    void killedCommitLeavesAllOldOrAllNew() {
        QFETCH(bool, beforeReplace);
        IniEdit old(file());
        for (const char* key : {"hname", "machine", "kz"}) old.Set("system", key, "old");
        QVERIFY(old.Commit());
        const QByteArray before = bytes();
        // The commit runs in a child process, so the kill ends only the child and the hook set
        // there does not reach this process.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Returning true lets the commit go on. SIGKILL cannot be caught, so no destructor or
            // cleanup code gets a chance to tidy the file.
            SetIniCommitHook([beforeReplace](IniCommitStep s) {
                if (s == IniCommitStep::Replace && beforeReplace) ::raise(SIGKILL);
                return true;
            });
            IniEdit edit(file());
            for (const char* key : {"hname", "machine", "kz"}) edit.Set("system", key, "new");
            edit.Commit();
            ::raise(SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Confirms that the child died by a signal and did not exit in the normal way.
        QVERIFY(WIFSIGNALED(status));
        const QString expected = beforeReplace ? "old" : "new";
        for (const char* key : {"hname", "machine", "kz"})
            QCOMPARE(ReadIniValue("system", key, "", file()), expected);
        if (beforeReplace) QCOMPARE(bytes(), before);
    }

    // Any failed write of the new file (a full disk) leaves the old file byte
    // for byte, with no temporary file beside it.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("write") << int(IniCommitStep::Write);
        QTest::newRow("flush before the replace") << int(IniCommitStep::Replace);
    }
    void failedWriteKeepsTheOldFile() {
        QFETCH(int, step);
        QVERIFY(WriteIniValue("system", "kz", "1", file()));
        const QByteArray before = bytes();
        // Returning false makes the chosen step fail, while the steps before it run as usual.
        SetIniCommitHook([step](IniCommitStep s) { return int(s) != step; });
        IniEdit edit(file());
        edit.Set("system", "kz", "0");
        edit.Set("system", "hname", "x");
        const bool committed = edit.Commit();
        // The hook outlives this function, and a failing QVERIFY returns at once. It is therefore
        // cleared before the result is checked, or later cases would commit with it still in
        // place.
        SetIniCommitHook({});
        QVERIFY(!committed);
        QCOMPARE(bytes(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"options.ini"});
    }
};

QTEST_MAIN(TestIni)
#include "test_ini.moc"
