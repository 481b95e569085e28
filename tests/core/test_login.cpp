// The sign-in window and the stored passwords.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QtTest>

#include "core/data/database.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/startup/login.h"
#include "core/data/password.h"
#include "platform/ctltext.h"
#include "platform/qvbotton.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace core;
using platform::Ctltext;
using platform::Qvbotton;

namespace {

// A sign-in window with its controls, and a count of main-window openings.
struct LoginFixture {
    Login w;
    // These lookups run as member initialisers, in the order of declaration. The window must stay
    // declared above them, because its controls have to exist by then.
    Ctltext* id = w.findChild<Ctltext*>("Text1");
    Ctltext* password = w.findChild<Ctltext*>("Text2");
    Qvbotton* login = w.findChild<Qvbotton*>("buttonlogin");
    int opened = 0;

    // Clears the session left by an earlier case and replaces the opening of the main window with
    // a counter. The window is made active because several cases check which control has the
    // focus.
    LoginFixture() {
        Mmain() = MainState{};
        w.SetMainWindowOpen([this] { ++opened; });
        w.show();
        QApplication::setActiveWindow(&w);
    }

    // Fills both boxes directly and clicks the button, so the sign-in takes the same path as a
    // user's click.
    void signIn(const QString& user, const QString& pw) {
        id->SetText(user);
        password->SetText(pw);
        QTest::mouseClick(login, Qt::LeftButton);
    }
    // Requires exactly one opening, so a sign-in that opened the main window twice would fail here
    // too.
    bool signedIn() const { return opened == 1 && !w.isVisible(); }
};

// Returns the column as a QVariant so that a null password stays distinct from an empty text. A
// failed query gives a marker text, which is not null and so cannot pass a check for a null
// password.
QVariant storedPassword(const QString& user) {
    QueryResult r = QueryRecords("select userpassword from \"user\" where userid = ?", {user});
    return r.ok() ? r.rs().Value(0) : QVariant(QStringLiteral("<no row>"));
}

}  // namespace

// Covers the password functions by themselves and then the whole sign-in through the real window
// and a test database. The window cases go through LoginFixture, then look at three places: the
// messages recorded in env, the session state in Mmain(), and the user table.
class TestLogin : public SessionTest {
    Q_OBJECT

public:
    // The cases sign in by themselves through the window, so the base class is told not to do it
    // first.
    TestLogin() : SessionTest({.signIn = false}) {}

private slots:
    void passwordRules_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        // A null password means that none is set, and only an empty box matches it.
        QTest::newRow("null, empty box") << QVariant() << "" << true;
        QTest::newRow("null, typed") << QVariant() << "x" << false;
        QTest::newRow("plain, same") << QVariant("abc") << "abc" << true;
        QTest::newRow("plain, other case") << QVariant("abc") << "ABC" << false;
        QTest::newRow("plain, empty box") << QVariant("abc") << "" << false;
        // An empty stored text is not the same as null: it matches nothing, not even an empty box.
        QTest::newRow("empty text, empty box") << QVariant("") << "" << false;
        // The text only begins like a hash. It has to be compared as plain text, or a user with
        // such a password could not sign in.
        QTest::newRow("plain that looks like a scheme") << QVariant("$argon2id$x") << "$argon2id$x" << true;
    }
    void passwordRules() {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(VerifyPassword(typed, stored), matches);
    }

    void hashedPasswords() {
        // An empty password is stored as null, the value that VerifyPassword accepts with an empty
        // box.
        QVERIFY(EncodePassword("").isNull());
        bool ok = false;
        QElapsedTimer timer;
        timer.start();
        const QVariant a = EncodePassword("密码pw", &ok);
        QVERIFY(ok);
        const QVariant b = EncodePassword("密码pw");
        QVERIFY2(a.toString().startsWith("$argon2id$v=19$"), qPrintable(a.toString()));
        // Keeps the encoded text, with its parameters, salt and hash, below 128 characters.
        QVERIFY(a.toString().size() < 128);
        QVERIFY(a != b);  // a fresh salt each time
        QVERIFY(IsHashedPassword(a));
        QVERIFY(!IsHashedPassword(QVariant("secret")));
        QVERIFY(!IsHashedPassword(QVariant()));
        QVERIFY(VerifyPassword("密码pw", a));
        QVERIFY(VerifyPassword("密码pw", b));
        QVERIFY(!VerifyPassword("密码pX", a));
        QVERIFY(!VerifyPassword("", a));
        QVERIFY(!VerifyPassword(a.toString(), a));  // the hash text is not the password
        QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));  // five hashes, with room for a busy machine
    }

    void windowLooksAsLoaded() {
        // The skin is chosen before the window is built, and the expected colours below are read
        // from the same palette.
        ApplySkinPalette(2);
        LoginFixture f;
        QCOMPARE(f.w.objectName(), QString("login"));
        QCOMPARE(f.w.windowTitle(), QString("用户登录"));
        QVERIFY(!(f.w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.w.findChild<QLabel*>("Label3")->text(), QString("Sonvara"));
        QCOMPARE(f.w.findChild<QLabel*>("Label4")->text(), QString("V8.0"));
        QCOMPARE(f.w.findChild<QLabel*>("Label1")->text(), QString("代  号："));
        QCOMPARE(f.w.findChild<QLabel*>("Label2")->text(), QString("密  码："));
        QCOMPARE(f.w.findChild<QLabel*>("Label1")->buddy(), f.id);
        QCOMPARE(f.w.findChild<QLabel*>("Label2")->buddy(), f.password);
        QCOMPARE(f.login->Caption(), QString("登 录"));
        QCOMPARE(f.w.findChild<Qvbotton*>("buttonquit")->Caption(), QString("退 出"));
        QVERIFY(f.password->PasswordMode());
        QVERIFY(!f.id->PasswordMode());
        QVERIFY(f.id->font().bold());
        QCOMPARE(f.id->font().pointSizeF(), 10.5);

        // Skin: window back, dialog buttons, the title band.
        const SkinPalette& s = Skin();
        QCOMPARE(platform::ToWinColor(f.w.palette().color(QPalette::Window)), s.ToolbarBackColor);
        QCOMPARE(f.login->Color(Qvbotton::ColorTopNormal), s.ButtonColor3);
        QCOMPARE(f.login->Color(Qvbotton::ColorTopHover), s.ButtonColor4);
        QWidget* band = f.w.findChild<QWidget*>("Pictitle");
        QCOMPARE(band->height(), 53);
        QCOMPARE(band->width(), f.w.width());
        // The band is drawn into an image so that single pixels can be read. Of its 53 rows, row 0
        // is the button face, rows 1 to 51 are the gradient and row 52 is the frame line.
        const QImage img = band->grab().toImage();
        const int h = img.height();
        const int x = img.width() - 2;  // right of the labels
        QCOMPARE(img.pixelColor(x, 0), platform::WinColor(platform::kSysButtonFace));
        QCOMPARE(platform::ToWinColor(img.pixelColor(x, h - 1)), s.FrameColor);
        QCOMPARE(platform::ToWinColor(img.pixelColor(x, h - 2)), s.AccentColor);
        // Row 1: one step (1/51) from the light accent towards the accent.
        const ColorRecord t = SplitColor(s.AccentLightColor), b = SplitColor(s.AccentColor);
        // Each channel moves by 1/51 of its distance, rounded. With 204 at the light end and 102
        // at the accent, the step is -102 / 51 = -2 and row 1 has 202. Row 51 is then the full
        // accent, as checked above.
        const QColor row1(t.red + qRound((b.red - t.red) / 51.0), t.green + qRound((b.green - t.green) / 51.0),
                          t.blue + qRound((b.blue - t.blue) / 51.0));
        QCOMPARE(img.pixelColor(x, 1), row1);
    }

    void emptyIdIsRefused() {
        LoginFixture f;
        // A password is typed as well, to show that the refusal empties that box too.
        f.signIn("", "secret");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("用户代号不能为空！"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY(f.password->Text().isEmpty());
        QCOMPARE(f.w.focusWidget(), f.id);
        QCOMPARE(f.opened, 0);
    }

    void wrongIdOrPasswordEmptiesBoth_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pw");
        QTest::newRow("unknown id") << "nobody" << "";
        // The admin row has a null password, so any typed text must fail.
        QTest::newRow("password for a null one") << "admin" << "x";
        QTest::newRow("wrong plain") << "doc" << "Secret";
        QTest::newRow("empty for a plain one") << "doc" << "";
        QTest::newRow("wrong for a hashed one") << "hashed" << "pw2";
        // The empty stored text again, this time through the window: the user cannot get in with
        // an empty box.
        QTest::newRow("empty stored text") << "blank" << "";
    }
    void wrongIdOrPasswordEmptiesBoth() {
        QFETCH(QString, user);
        QFETCH(QString, pw);
        // The values are the id, the name, the password and then the eight rights.
        env.sql("insert into \"user\" values ('doc', '医生', 'secret', 1, 1, 0, 0, 0, 0, 0, 0)");
        env.sql("insert into \"user\" values ('blank', 'B', '', 1, 1, 0, 0, 0, 0, 0, 0)");
        // The hash is passed as a parameter, since EncodePassword returns a new text on each call.
        QVERIFY(ExecuteStatement("insert into \"user\" (userid, username, userpassword) values (?, ?, ?)",
                                 {QString("hashed"), QString("H"), EncodePassword("pw")})
                    .ok());
        LoginFixture f;
        f.signIn(user, pw);
        QCOMPARE(env.messages.size(), 1);
        // The text is the same for each row of data, so the message does not tell whether the id
        // or the password was wrong.
        QCOMPARE(env.messages[0].text, QString("用户登录的用户代号或密码错误！"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY(f.id->Text().isEmpty());
        QVERIFY(f.password->Text().isEmpty());
        QCOMPARE(f.w.focusWidget(), f.id);
        QCOMPARE(f.opened, 0);
        QVERIFY(f.w.isVisible());
        // The fixture started with an empty session, so a failed sign-in must not have filled in
        // the id.
        QVERIFY(Mmain().CurrentUserId.isEmpty());
    }

    void nullPasswordSignsInWithEmptyBox() {
        LoginFixture f;
        f.signIn("admin", "");
        QVERIFY(env.messages.isEmpty());
        QVERIFY(f.signedIn());
        QCOMPARE(Mmain().CurrentUserId, QString("admin"));
        QCOMPARE(Mmain().CurrentUserName, QString("管理员"));
        // Rights are numbered from 1 here, while the qx array behind them starts at 0.
        for (int n = 1; n <= 8; ++n) QVERIFY(HasRight(UserRight(n)));
        QVERIFY(storedPassword("admin").isNull());  // nothing to rewrite
    }

    void plainPasswordIsRewrittenHashed() {
        env.sql("insert into \"user\" values ('doc', '医生', 'secret', 1, 1, 0, 0, 0, 0, 0, 0)");
        {
            // Each sign-in has its own block, so the window is destroyed and the session reset
            // before the next one.
            LoginFixture f;
            f.signIn("doc", "secret");
            QVERIFY(f.signedIn());
        }
        const QString stored = storedPassword("doc").toString();
        QVERIFY2(stored.startsWith("$argon2id$"), qPrintable(stored));
        {
            LoginFixture f;
            f.signIn("doc", "secret");
            QVERIFY(f.signedIn());
            // A new hash would have a new salt and therefore a different text, so equality shows
            // that the row was not rewritten.
            QCOMPARE(storedPassword("doc").toString(), stored);  // a hash is left as it is
        }
        {
            LoginFixture f;
            f.signIn("doc", stored);  // the stored text no longer works as a password
            QCOMPARE(f.opened, 0);
            QCOMPARE(env.lastMessage(), QString("用户登录的用户代号或密码错误！"));
        }
    }

    void failedRewriteStillSignsIn() {
        env.sql("insert into \"user\" values ('doc', '医生', 'secret', 1, 0, 0, 0, 0, 0, 0, 0)");
        // The trigger makes any update of the table fail while reading still works. Only the
        // rewrite of the plain password is hit.
        env.sql("create trigger keep before update on \"user\" begin select raise(abort, 'read only'); end");
        LoginFixture f;
        f.signIn("doc", "secret");
        // The failed rewrite is silent: the user is signed in, and the plain text stays in the
        // row.
        QVERIFY(env.messages.isEmpty());
        QVERIFY(f.signedIn());
        QCOMPARE(storedPassword("doc").toString(), QString("secret"));
    }

    void idInOtherCaseTakesTheStoredOne() {
        env.sql("insert into \"user\" values ('DrWang', '', 'pw', 0, 1, NULL, 0, 0, 0, 0, 1)");
        LoginFixture f;
        // The id is found whatever its case, but the session takes the spelling in the table. Code
        // that later uses CurrentUserId sees one form per user.
        f.signIn("drwANG", "pw");
        QVERIFY(f.signedIn());
        QCOMPARE(Mmain().CurrentUserId, QString("DrWang"));
        QCOMPARE(Mmain().CurrentUserName, QString(""));
        // qx1 0, qx2 1, qx3 Null (empty), ..., qx8 1.
        const QList<bool> expected{false, true, false, false, false, false, false, true};
        // Element k holds right k + 1, so the 1 in the second right gives qx[1] true. The null
        // third right reads as false.
        for (int k = 0; k < 8; ++k) QCOMPARE(Mmain().UserRights.qx[k], expected[k]);
    }

    // A row without a user name signs in with an empty name; a later failed
    // sign-in leaves the signed-in state as it was.
    void nullNameAndFailedSignInKeepsTheState() {
        // Both the name and the password are null, so an empty box signs this user in.
        env.sql("insert into \"user\" values ('nn', NULL, NULL, 1, 0, 0, 0, 0, 0, 0, 0)");
        {
            LoginFixture f;
            f.signIn("nn", "");
            QVERIFY(f.signedIn());
        }
        QCOMPARE(Mmain().CurrentUserId, QString("nn"));
        QCOMPARE(Mmain().CurrentUserName, QString(""));
        // A copy is needed because Mmain() is the live state that the next sign-in could change.
        const MainState before = Mmain();
        Login again;  // no reset of the state in between
        again.findChild<Ctltext*>("Text1")->SetText("admin");
        again.findChild<Ctltext*>("Text2")->SetText("wrong");
        // SignIn is called directly; this window is never shown, so there is no button to click.
        again.SignIn();
        QCOMPARE(env.lastMessage(), QString("用户登录的用户代号或密码错误！"));
        QCOMPARE(Mmain().CurrentUserId, before.CurrentUserId);
        QCOMPARE(Mmain().CurrentUserName, before.CurrentUserName);
        QCOMPARE(Mmain().UserRights.qx, before.UserRights.qx);
    }

    void queryFailureShowsItsText() {
        // With the table renamed, the query itself fails, which is a different path from finding
        // no matching row.
        env.sql("alter table \"user\" rename to users_old");
        LoginFixture f;
        f.signIn("admin", "x");
        QCOMPARE(env.messages.size(), 1);
        // The title sets a database failure apart from a wrong password, and the text comes from
        // the database error, which names the missing table.
        QCOMPARE(env.messages[0].title, QString("系统错误"));
        QVERIFY2(env.messages[0].text.contains("user"), qPrintable(env.messages[0].text));
        QVERIFY(f.id->Text().isEmpty());
        QVERIFY(f.password->Text().isEmpty());
        QCOMPARE(f.opened, 0);
    }

    void enterKeys() {
        LoginFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.w));
        f.id->setFocus();
        QTest::keyClicks(f.id, "admin");
        // Enter in the id box only moves on to the password box. It must neither sign in nor show
        // a message, although an empty password would be right for admin.
        QTest::keyClick(f.id, Qt::Key_Return);
        QCOMPARE(f.opened, 0);
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(f.w.focusWidget(), f.password);
        QCOMPARE(f.id->Text(), QString("admin"));
        // Key_Enter is the keypad key and Key_Return, used above, the main one, so both get tried.
        QTest::keyClick(f.password, Qt::Key_Enter);
        QVERIFY(f.signedIn());
    }

    void quitClosesTheWindow() {
        LoginFixture f;
        QTest::mouseClick(f.w.findChild<Qvbotton*>("buttonquit"), Qt::LeftButton);
        QVERIFY(!f.w.isVisible());
        QCOMPARE(f.opened, 0);
    }

    // Until the main window is connected, a placeholder named FrmMain opens.
    void placeholderMainWindow() {
        Mmain() = MainState{};
        // The fixture is not used here because it would replace the opening of the main window,
        // which is the thing under test.
        Login* w = ShowLogin();
        QPointer<Login> guard(w);
        // Centred on the screen as a window of 4605 x 3120 twips with its frame.
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // At 15 twips to the pixel, 4605 x 3120 twips are 307 x 208 pixels. Integer division puts
        // the corner 153 left of and 104 above the centre.
        QCOMPARE(w->pos(), centre - QPoint(307 / 2, 208 / 2));
        w->findChild<Ctltext*>("Text1")->SetText("admin");
        QTest::mouseClick(w->findChild<Qvbotton*>("buttonlogin"), Qt::LeftButton);
        // The window is not deleted inside the click, so this runs the event loop until the
        // guarded pointer turns null.
        QTRY_VERIFY(guard.isNull());  // closed and deleted
        QMainWindow* main = nullptr;
        // The main window is not handed back to the caller, so it is looked up by name among the
        // top-level widgets. Hidden ones are skipped.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "FrmMain" && top->isVisible()) main = qobject_cast<QMainWindow*>(top);
        QVERIFY(main);
        QCOMPARE(main->windowTitle(), QString("Sonvara"));
        QCOMPARE(main->findChild<QLabel*>("LabelUser")->text(), QString("管理员"));
        main->close();
    }
};

QTEST_MAIN(TestLogin)
#include "test_login.moc"
