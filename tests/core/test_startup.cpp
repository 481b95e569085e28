// The program's start: one instance, database, skin, hospital name, sign-in window.
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLockFile>
#include <QTimer>
#include <sqlite3.h>

#include <QtTest>

#include "core/data/database.h"
#include "core/data/inifile.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/startup/login.h"
#include "core/startup/startup.h"
#include "platform/programfolder.h"
#include "tests/support/testenv.h"

using namespace core;

namespace {
// Hidden windows are skipped, so a null result means that no visible window has this object name;
// tests use it to check both that a window is open and that none is.
QWidget* topLevel(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}
void closeAll() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    // Windows that delete themselves on close are only queued for deletion; delivering those
    // events now keeps them from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

// The tests share process-wide state: the session, the skin palette, the instance lock and the
// open windows. Those that read options write them before calling the loader or Main().
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    // Runs after every test function and every data row, even a failed one, so the next start
    // finds neither a window nor a held lock.
    void cleanup() {
        closeAll();
        ReleaseInstanceLock();
    }

    void skinIdFromText_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("id");
        QTest::newRow("missing") << "" << 1;
        QTest::newRow("not a number") << "blue" << 1;
        QTest::newRow("2.9 cut down") << "2.9" << 2;
        QTest::newRow("2.7 cut down") << "2.7" << 2;
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("spaces") << " 2 " << 2;
        // Rounding goes down, not toward zero: -0.5 gives -1, just as 2.9 gives 2.
        QTest::newRow("below zero goes down") << "-0.5" << -1;
        // The conversion does no range check; loadSkin covers what is painted for such an id.
        QTest::newRow("out of range kept") << "7" << 7;
    }
    void skinIdFromText() {
        QFETCH(QString, value);
        QFETCH(int, id);
        QCOMPARE(SkinIdFromText(value), id);
    }

    void loadSkin_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("skinId");
        // QTest checks each streamed value against the column's type, so the colours below need
        // their u suffix.
        QTest::addColumn<uint>("frame");
        QTest::newRow("no skinid") << QString() << 1 << 0x404040u;
        QTest::newRow("2.9") << "2.9" << 2 << 0x9C3801u;
        QTest::newRow("3") << "3" << 3 << 0x004000u;
        // No skin 7: the id stays as read, the windows paint with skin 1.
        QTest::newRow("7") << "7" << 7 << 0x404040u;
    }
    void loadSkin() {
        QFETCH(QString, value);
        QFETCH(int, skinId);
        QFETCH(uint, frame);
        TestEnv env(false);
        QVERIFY(WriteIniValue("system", "skinid", value, platform::OptionsFile()));
        // The row for skin 3 starts from palette 2 and the others from palette 3, whose frame
        // 0x004000 they don't expect, so a LoadSkin() that changed nothing would fail.
        ApplySkinPalette(skinId == 3 ? 2 : 3);  // something else first
        LoadSkin();
        QCOMPARE(Mmain().CurrentSkinId, skinId);
        QCOMPARE(Skin().FrameColor, frame);
        QCOMPARE(Skin().BandHeight, 21);
    }

    void loadHospitalName() {
        TestEnv env(false);
        LoadHospitalName();
        // No hname has been written yet, so the name must come out empty; the second load then has
        // to read the file again.
        QCOMPARE(Mmain().HospitalName, QString());
        QVERIFY(WriteIniValue("system", "hname", "第一人民医院", platform::OptionsFile()));
        LoadHospitalName();
        QCOMPARE(Mmain().HospitalName, QString("第一人民医院"));
    }

    void secondInstanceIsRefused() {
        TestEnv env(false);
        // True means that this start may go on; false means that the lock is held elsewhere and
        // the message was shown.
        QVERIFY(RefuseSecondInstance());
        QVERIFY(env.messages.isEmpty());
        // Another instance trying the same program folder's lock.
        QLockFile other(platform::ProgramPath("sonvara.lock"));
        // Two QLockFile objects on one path exclude each other even within a process, so this one
        // can play the other instance. The zero timeout makes it answer at once.
        QVERIFY(!other.tryLock(0));
        ReleaseInstanceLock();
        // From here to the end of the test the lock belongs to other, so both the next call and
        // Main() are refused.
        QVERIFY(other.tryLock(0));
        QVERIFY(!RefuseSecondInstance());
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("此程式已经在执行中！"));
        QCOMPARE(env.messages[0].title, QString("对不起"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        // Main stops there: no database, no window.
        QVERIFY(!Main());
        QVERIFY(!IsDatabaseOpen());
        QVERIFY(!topLevel("login"));
    }

    void mainOpensTheSignInWindow() {
        TestEnv env(false);
        QVERIFY(WriteIniValue("system", "skinid", "2", platform::OptionsFile()));
        QVERIFY(WriteIniValue("system", "hname", "县医院", platform::OptionsFile()));
        QVERIFY(Main());
        QVERIFY(env.messages.isEmpty());
        QVERIFY(IsDatabaseOpen());
        QCOMPARE(Mmain().CurrentSkinId, 2);
        QCOMPARE(Skin().FrameColor, 0x9C3801u);
        QCOMPARE(Mmain().HospitalName, QString("县医院"));
        QWidget* login = topLevel("login");
        QVERIFY(login);
        QCOMPARE(login->windowTitle(), QString("用户登录"));
        // A real query shows that the connection works, beyond the open flag.
        QVERIFY(QueryRecords("select * from \"user\"").ok());
    }

    // A skinid that names no skin: the id stays as read, and the sign-in
    // window paints with skin 1 instead of black.
    void unknownSkinIdPaintsSkinOne() {
        TestEnv env(false);
        QVERIFY(WriteIniValue("system", "skinid", "7", platform::OptionsFile()));
        QVERIFY(Main());
        QCOMPARE(Mmain().CurrentSkinId, 7);
        QWidget* login = topLevel("login");
        QVERIFY(login);
        QVERIFY(QTest::qWaitForWindowExposed(login));
        const QImage shot = login->grab().toImage();
        // Sampled three pixels in from the lower right corner of the window.
        QCOMPARE(shot.pixelColor(shot.width() - 3, shot.height() - 3), QColor(224, 224, 224));  // ToolbarBackColor
        QWidget* band = login->findChild<QWidget*>("Pictitle");
        const QImage img = band->grab().toImage();
        const int x = img.width() - 2;
        // The bottom row of the band is the frame line, with the accent line just above it. 64 is
        // 0x40, matching the 0x404040 that loadSkin expects for id 7.
        QCOMPARE(img.pixelColor(x, img.height() - 1), QColor(64, 64, 64));    // FrameColor
        QCOMPARE(img.pixelColor(x, img.height() - 2), QColor(160, 160, 160));  // AccentColor
    }

    // A damaged file, the zero-byte file a failed copy leaves, and an SQLite
    // file without the program's tables all end the start with error 3000.
    void unreadableDatabaseEndsTheStart_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("damaged") << QByteArray(4096, 'x');
        // SQLite accepts an empty file as a valid empty database, so merely opening it would not
        // reveal the damage.
        QTest::newRow("zero bytes") << QByteArray();
        // This value is a marker that selects the branch building a real database; it is never
        // written to the file.
        QTest::newRow("no program tables") << QByteArray("sqlite");
    }
    void unreadableDatabaseEndsTheStart() {
        QFETCH(QByteArray, contents);
        TestEnv env(false);
        if (contents == "sqlite") {
            QFile::remove(env.path("data.mdb"));
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(env.path("data.mdb").toUtf8().constData(), &db), SQLITE_OK);
            // Creating a table makes SQLite write a valid file; opening alone would leave it
            // without content, like the zero-byte row.
            sqlite3_exec(db, "create table other (x)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        } else {
            QFile f(env.path("data.mdb"));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contents);
            // Closing flushes the bytes to disk before Main() reads them.
            f.close();
        }
        QVERIFY(!Main());
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].text,
                 QString("实时错误 '3000':\r\n\r\n未能连接到数据库，数据库被更名或损坏！\r\n错误"));
        QVERIFY(!topLevel("login"));
    }

    void fontsAreSubstituted() {
        QCOMPARE(QFont::substitute("宋体").toLower(), QString("ar pl uming cn"));
        QCOMPARE(QFont::substitute("黑体").toLower(), QString("wenquanyi zen hei"));
        QCOMPARE(QFont::substitute("Arial").toLower(), QString("liberation sans"));
        // substitute() only reads the table, while QFontInfo reports the family really matched, so
        // these checks need the fonts installed.
        QCOMPARE(QFontInfo(QFont("宋体", 9)).family(), QString("AR PL UMing CN"));
        QCOMPARE(QFontInfo(QFont("黑体", 9)).family(), QString("WenQuanYi Zen Hei"));
        QCOMPARE(QFontInfo(QFont("Arial", 12)).family(), QString("Liberation Sans"));
        // A font keeps the family it was asked for, so the original name is expected here, not its
        // substitute.
        QCOMPARE(QApplication::font().family(), QString("宋体"));
    }

    // The program runs while a window is open: a window that replaces
    // another keeps it running; the last one closing ends it.
    void runsWhileAWindowIsOpen() {
        QWidget mainWindow, login;
        mainWindow.setObjectName("FrmMain");
        login.setObjectName("login");
        mainWindow.show();
        bool loginShownWhenEnded = false;
        QTimer::singleShot(50, [&] {  // re-login: close the main window, show sign-in
            // Between these two calls no window is visible, and the event loop must survive that.
            mainWindow.close();
            login.show();
        });
        QTimer::singleShot(300, [&] {
            // Recorded before closing, since login is hidden again once exec() returns. If the
            // loop had ended early, the flag would still be false.
            loginShownWhenEnded = login.isVisible();
            login.close();
        });
        QTimer guard;
        guard.setSingleShot(true);
        // Should the loop never end, exit code 99 fails the check on rc after five seconds instead
        // of hanging the run.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        const int rc = QApplication::exec();
        QCOMPARE(rc, 0);
        QVERIFY(loginShownWhenEnded);
        QVERIFY(!login.isVisible());
    }
};

// Creates the application object before the tests run, so qApp is valid in initTestCase. The moc
// include is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
