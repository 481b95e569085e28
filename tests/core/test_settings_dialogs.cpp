// The system settings window (hospital name, machine name, editor fit) and
// the password window: their checks in order, what they store, and the
// window staying open when a save fails.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/data/database.h"
#include "core/data/inifile.h"
#include "core/session.h"
#include "core/settings/frmjcpz.h"
#include "core/settings/frmpassword.h"
#include "core/skin/skinpalette.h"
#include "core/startup/login.h"
#include "core/data/password.h"
#include "platform/ctltext.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using core::Mmain;

namespace {
// A file that cannot be opened gives the same empty array as an empty file, so comparing two
// results proves something only if one is known to have content.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString ini(const QString& key) { return core::ReadIniValue("system", key, "<none>", platform::OptionsFile()); }

QVariant storedPassword(const QString& userid) {
    // A Null password is a valid state, so a failed lookup or a missing row returns the text "<no
    // row>" instead. The table name is quoted because USER is a reserved word in SQL.
    const core::QueryResult r = core::QueryRecords("select userpassword from \"user\" where userid = ?", {userid});
    return r.ok() ? r.rs().Value(0) : QVariant(QStringLiteral("<no row>"));
}

// Returns null when the window has no line edit of that name; the callers use the result directly.
QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
// Clicks the button as a user would, so the checks, the writing and the closing run before this
// returns.
void save(QWidget* w) { w->findChild<platform::Qvbotton*>("ButtnSave")->click(); }
}  // namespace

// Drives the settings and the password window through their child widgets, found by object name: a
// test fills the boxes, clicks ButtnSave and then looks at the recorded messages, the window, the
// stored data and Mmain(). A refused save has to leave the stored data as it was and the window
// open, while a successful one closes it. Both windows use names such as Text1 and ButtnSave, so a
// lookup has to start from the right window. Nobody signs in; setUp puts the user and the hospital
// name straight into Mmain().
class TestSettingsDialogs : public SessionTest {
    Q_OBJECT

public:
    TestSettingsDialogs() : SessionTest({.signIn = false, .skin = true}) {}

protected:
    // Mmain() is shared by the whole process and some tests change it, for example to the user
    // "nobody", so the starting values are put back here.
    void setUp() override {
        Mmain().HospitalName = QStringLiteral("第一医院");
        Mmain().CurrentUserId = "admin";
        Mmain().CurrentUserName = QStringLiteral("管理员");
    }
    void tearDown() override {
        // A failing check leaves a test at once, before its own line that clears the hook. The
        // hook would then stay set for the next test, possibly with references to local variables
        // that are gone.
        core::SetIniCommitHook({});
    }

private slots:
    // --- 系统设置 -------------------------------------------------------------

    void settingsWindowLayout() {
        core::FrmJCpz w;
        QCOMPARE(w.objectName(), QString("FrmJCpz"));
        QCOMPARE(w.windowTitle(), QString("系统设置"));
        QCOMPARE(w.size(), QSize(258, 200));
        QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QString("医院名称："));
        QCOMPARE(w.findChild<QLabel*>("Label1")->buddy(), box(&w, "Text1"));
        QCOMPARE(w.findChild<QLabel*>("Label2")->buddy(), box(&w, "Text2"));
        QCOMPARE(w.findChild<QCheckBox*>("Checkkz")->text(), QString("编辑报告框适应窗口大小"));
        QCOMPARE(w.findChild<platform::Qvbotton*>("ButtnQuit")->Caption(), QString("退 出"));
        QCOMPARE(w.findChild<platform::Qvbotton*>("ButtnSave")->Caption(), QString("保 存"));
        QCOMPARE(w.palette().color(QPalette::Window), platform::WinColor(core::Skin().PanelBackColor));
        // The panel is white inside a frame-colour border.
        const QImage panel = w.findChild<QWidget*>("Picdata")->grab().toImage();
        // Two opposite corners touch all four sides of the border; the point (5, 5) lies inside it
        // and shows the fill.
        QCOMPARE(panel.pixelColor(0, 0), platform::WinColor(core::Skin().FrameColor));
        QCOMPARE(panel.pixelColor(panel.width() - 1, panel.height() - 1), platform::WinColor(core::Skin().FrameColor));
        QCOMPARE(panel.pixelColor(5, 5), QColor(Qt::white));
    }

    // Just the value "1" ticks the box. Other numbers, plain text, an empty value and a key that
    // is not there load as unticked. "<missing>" is a mark for the test and is not written to the
    // file.
    void settingsLoad_data() {
        QTest::addColumn<QString>("kz");
        QTest::addColumn<bool>("checked");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("text") << "ja" << false;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("missing") << "<missing>" << false;
    }
    void settingsLoad() {
        QFETCH(QString, kz);
        QFETCH(bool, checked);
        core::WriteIniValue("system", "machine", "B超一号", platform::OptionsFile());
        if (kz == "<missing>") {
            QByteArray text = bytes(platform::OptionsFile());
            text.replace("kz=0\r\n", "").replace("kz=0\n", "");
            QFile f(platform::OptionsFile());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
            f.close();
            QCOMPARE(ini("kz"), QString("<none>"));
        } else {
            core::WriteIniValue("system", "kz", kz, platform::OptionsFile());
        }
        core::FrmJCpz w;
        // The hospital name is expected as setUp left it in Mmain(), the machine name as written
        // to the options file above.
        QCOMPARE(box(&w, "Text1")->text(), QString("第一医院"));
        QCOMPARE(box(&w, "Text2")->text(), QString("B超一号"));
        QCOMPARE(w.findChild<QCheckBox*>("Checkkz")->isChecked(), checked);
        // Saving puts an absent key into the file, with "0" for the unticked box.
        if (kz == "<missing>") {
            save(&w);
            QCOMPARE(ini("kz"), QString("0"));
        }
    }

    // The hospital name is checked before the machine name: with both empty, the message is about
    // the hospital. The rows with characters outside GBK show that text which is not empty can
    // still be refused, before anything is written.
    void settingsChecksInOrder_data() {
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty") << "" << "" << "医院名称不能为空";
        QTest::newRow("no hospital") << "" << "M1" << "医院名称不能为空";
        QTest::newRow("no machine") << "第二医院" << "" << "机器名称不能为空";
        // options.ini is GBK: a character it lacks would come back as "?".
        QTest::newRow("hospital beyond GBK") << QString::fromUtf8("第二医院\U0001F3E5") << "M1"
                                             << "医院名称含有设置文件无法保存的字符，请重新输入";
        // "M1" alone could be stored; one character outside GBK is enough for the whole text to be
        // refused.
        QTest::newRow("machine beyond GBK") << "第二医院" << QString::fromUtf8("M1\u2600\uFE0F")
                                            << "机器名称含有设置文件无法保存的字符，请重新输入";
    }
    void settingsChecksInOrder() {
        QFETCH(QString, hospital);
        QFETCH(QString, machine);
        QFETCH(QString, message);
        const QByteArray before = bytes(platform::OptionsFile());
        core::FrmJCpz w;
        w.show();
        box(&w, "Text1")->setText(hospital);
        box(&w, "Text2")->setText(machine);
        save(&w);
        // Checking stops at the first problem, so even two empty boxes give a single message.
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY(w.isVisible());
        QCOMPARE(bytes(platform::OptionsFile()), before);
        // The name in memory has to stay in step with the file, so a refused save may not change
        // it either.
        QCOMPARE(Mmain().HospitalName, QString("第一医院"));
    }

    void settingsSaveWritesAndUpdatesTheName() {
        core::FrmJCpz w;
        w.show();
        // The blank at the end tells the two destinations apart: hname reads back from the file
        // without it, while Mmain() keeps the text as typed.
        box(&w, "Text1")->setText("中心医院 ");
        box(&w, "Text2")->setText("M2");
        w.findChild<QCheckBox*>("Checkkz")->setChecked(true);
        save(&w);
        QVERIFY(env.messages.isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(ini("hname"), QString("中心医院"));
        QCOMPARE(ini("machine"), QString("M2"));
        QCOMPARE(ini("kz"), QString("1"));
        QCOMPARE(Mmain().HospitalName, QString("中心医院 "));
    }

    void settingsWriteFailureKeepsTheWindowOpen() {
        core::FrmJCpz w;
        w.show();
        box(&w, "Text1")->setText("新医院");
        box(&w, "Text2")->setText("M3");
        // The settings file cannot be written: a folder stands in its place.
        QVERIFY(QFile::remove(platform::OptionsFile()));
        QVERIFY(QDir().mkdir(platform::OptionsFile()));
        save(&w);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("设置文件options.ini无法写入，设置未保存"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QVERIFY(w.isVisible());
        // The name in Mmain() changes only once the file has been written; otherwise the program
        // would show a name that is lost at the next start.
        QCOMPARE(Mmain().HospitalName, QString("第一医院"));
    }

    // A save whose write fails (an injected failure, or a real file system
    // with no room left): options.ini keeps every byte, the message is shown
    // and the window stays open with what was typed.
    void settingsSaveOnAFullDiskKeepsTheFile_data() {
        // The first two rows make one step of the save fail through the commit hook; the third
        // uses a real file system with no space left.
        QTest::addColumn<QString>("how");
        QTest::newRow("write fails") << "write";
        QTest::newRow("fails before the replace") << "replace";
        QTest::newRow("full file system") << "tmpfs";
    }
    void settingsSaveOnAFullDiskKeepsTheFile() {
        QFETCH(QString, how);
        QTemporaryDir mount;
        // The destructor unmounts on every way out of the test, including a failing check or a
        // skip. It is declared after the temporary folder and so is destroyed before it: the mount
        // is gone when QTemporaryDir removes the folder. An empty path means that nothing was
        // mounted.
        struct Unmount {
            QString path;
            ~Unmount() {
                if (!path.isEmpty()) QProcess::execute("umount", {path});
            }
        } unmount;
        if (how == "tmpfs") {
            // Mounting usually needs root rights, so a failure here skips the row instead of
            // failing it.
            if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mount.path()}) != 0)
                QSKIP("no tmpfs can be mounted here");
            unmount.path = mount.path();
            // The copy comes before the filler, as there would be no room for it afterwards. It is
            // the file that the save then tries to replace.
            QVERIFY(QFile::copy(platform::OptionsFile(), mount.path() + "/options.ini"));
            // Fill what is left of the file system.
            QFile filler(mount.path() + "/filler");
            // Without a buffer each write reaches the file system at once, so a full disk shows in
            // the return value; a buffered write could still report 512 bytes taken.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            // Ends at the first write that does not take all 512 bytes, whether it was cut short
            // or failed with -1.
            while (filler.write(QByteArray(512, 'f')) == 512) {}
            filler.close();
            // From here on OptionsFile() names the copy on the full file system. The folder is set
            // back below, before the results are compared.
            platform::SetProgramFolder(mount.path());
        } else {
            // The hook is asked at each step and its answer decides whether the save goes on:
            // false for the chosen step makes that one fail, true lets the others through.
            const auto step = how == "write" ? core::IniCommitStep::Write : core::IniCommitStep::Replace;
            core::SetIniCommitHook([step](core::IniCommitStep s) { return s != step; });
        }
        const QByteArray before = bytes(platform::OptionsFile());
        // Guards the later comparison: if the file could not be read, before and after would both
        // be empty and would match.
        QVERIFY(before.size() > 100);
        core::FrmJCpz w;
        w.show();
        box(&w, "Text1")->setText("新医院");
        box(&w, "Text2")->setText("M3");
        save(&w);
        core::SetIniCommitHook({});
        // What is needed from the disk is read before the program folder is set back, and the
        // folder is set back before the comparisons, because a failing one leaves the function
        // immediately.
        const QByteArray after = bytes(platform::OptionsFile());
        const QStringList left = QDir(QFileInfo(platform::OptionsFile()).path()).entryList({"options.ini*"}, QDir::Files);
        platform::SetProgramFolder(env.folder());
        QCOMPARE(after, before);
        QCOMPARE(left, QStringList{"options.ini"});  // no temporary file left
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("设置文件options.ini无法写入，设置未保存"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY(w.isVisible());
        QCOMPARE(box(&w, "Text1")->text(), QString("新医院"));
        QCOMPARE(Mmain().HospitalName, QString("第一医院"));
    }

    // The three keys reach the file in one replace: a save that dies before
    // it leaves all old values, one that gets past it all new ones.
    void settingsSaveIsOneChange() {
        // The starting values differ from those typed later, M1 against M9 and 0 against 1, so old
        // and new content cannot be confused.
        QVERIFY(core::WriteIniValue("system", "machine", "M1", platform::OptionsFile()));
        QVERIFY(core::WriteIniValue("system", "kz", "0", platform::OptionsFile()));
        const QByteArray before = bytes(platform::OptionsFile());
        int replaces = 0;
        QByteArray atReplace;
        // Steps before the replace pass. At the replace the hook counts, takes a copy of the file
        // as it stands and refuses, so the save ends there.
        core::SetIniCommitHook([&](core::IniCommitStep s) {
            if (s != core::IniCommitStep::Replace) return true;
            ++replaces;
            atReplace = bytes(platform::OptionsFile());
            return false;  // the program dies here
        });
        {
            core::FrmJCpz w;
            box(&w, "Text1")->setText("新医院");
            box(&w, "Text2")->setText("M9");
            w.findChild<QCheckBox*>("Checkkz")->setChecked(true);
            save(&w);
        }
        QCOMPARE(replaces, 1);
        // At the moment of the replace the file still has its old bytes, so the new content was
        // not written into it directly.
        QCOMPARE(atReplace, before);
        QCOMPARE(bytes(platform::OptionsFile()), before);
        QCOMPARE(ini("machine"), QString("M1"));
        QCOMPARE(ini("kz"), QString("0"));

        core::SetIniCommitHook([&](core::IniCommitStep s) {
            // The comparison adds 1 for a replace and 0 for another step; this time each step is
            // allowed.
            replaces += s == core::IniCommitStep::Replace;
            return true;
        });
        core::FrmJCpz w;
        box(&w, "Text1")->setText("新医院");
        box(&w, "Text2")->setText("M9");
        w.findChild<QCheckBox*>("Checkkz")->setChecked(true);
        save(&w);
        core::SetIniCommitHook({});
        // One from the refused save and one from this one. Writing the three keys separately would
        // have brought the count to 4.
        QCOMPARE(replaces, 2);
        QCOMPARE(ini("hname"), QString("新医院"));
        QCOMPARE(ini("machine"), QString("M9"));
        QCOMPARE(ini("kz"), QString("1"));
    }

    // Enter in a field moves on along the tab order, in both windows.
    void enterMovesToTheNextField() {
        core::FrmJCpz settings;
        core::FrmPassword password;
        // Each list gives the expected focus order. Four names make three key presses, the last of
        // which must land on the save button.
        const QList<QPair<QDialog*, QStringList>> windows = {
            {&settings, {"Text1", "Text2", "Checkkz", "ButtnSave"}},
            {&password, {"Text1", "Text2", "Text3", "ButtnSave"}},
        };
        for (const auto& [w, order] : windows) {
            w->show();
            QApplication::setActiveWindow(w);
            box(w, "Text1")->setFocus();
            for (int i = 0; i + 1 < order.size(); ++i) {
                QCOMPARE(w->focusWidget()->objectName(), order[i]);
                // Alternates the two keys: Return on the main block for even steps, Enter on the
                // number pad for odd ones. Both have to move the focus.
                QTest::keyClick(w->focusWidget(), i % 2 ? Qt::Key_Enter : Qt::Key_Return);
            }
            QCOMPARE(w->focusWidget()->objectName(), order.last());
            // Enter may move the focus to the save button but not press it: in either dialog a
            // press would close the window or bring up a message.
            QVERIFY(w->isVisible());
            QVERIFY(env.messages.isEmpty());
            w->hide();
        }
    }

    // Quitting drops the typed text: the result is Rejected, and neither the file nor the name in
    // memory changes.
    void settingsQuitChangesNothing() {
        const QByteArray before = bytes(platform::OptionsFile());
        core::FrmJCpz w;
        w.show();
        box(&w, "Text1")->setText("别的医院");
        w.findChild<platform::Qvbotton*>("ButtnQuit")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(bytes(platform::OptionsFile()), before);
        QCOMPARE(Mmain().HospitalName, QString("第一医院"));
    }

    // --- 密码设置 -------------------------------------------------------------

    void passwordWindowLayout() {
        core::FrmPassword w;
        QCOMPARE(w.objectName(), QString("FrmPassword"));
        QCOMPARE(w.windowTitle(), QString("密码设置"));
        const QStringList captions = {"原密码：", "新密码：", "确认密码："};
        // Labels and boxes are numbered from 1 and the captions from 0, hence i - 1. Each label
        // must have the box of the same number as its buddy.
        for (int i = 1; i <= 3; ++i) {
            auto* label = w.findChild<QLabel*>(QString("Label%1").arg(i));
            QLineEdit* edit = box(&w, qPrintable(QString("Text%1").arg(i)));
            QCOMPARE(label->text(), captions[i - 1]);
            QCOMPARE(label->buddy(), edit);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
        }
    }

    // The two new passwords are compared before the old one is checked: with both wrong, the
    // message is about the mismatch. The last column names the box that must have the focus
    // afterwards.
    void passwordChecksInOrder_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The stored password is "secret".
        QTest::newRow("mismatch and wrong old") << "wrong" << "a" << "b" << "两次输入的新密码不一致，请从新输入"
                                                << "Text2";
        QTest::newRow("mismatch") << "secret" << "a" << "" << "两次输入的新密码不一致，请从新输入" << "Text2";
        QTest::newRow("wrong old") << "wrong" << "a" << "a" << "输入的原密码不正确，请重新输入" << "Text1";
        // An empty old password is refused here because one is stored; for a user without a
        // password it is accepted, as passwordChangeStoresAHashAndEmptyStoresNull shows.
        QTest::newRow("empty old") << "" << "a" << "a" << "输入的原密码不正确，请重新输入" << "Text1";
    }
    void passwordChecksInOrder() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QVERIFY(core::ExecuteStatement("update \"user\" set userpassword = ? where userid = 'admin'",
                                       {core::EncodePassword("secret")})
                    .ok());
        // The stored value itself is kept for comparison, since encoding "secret" again need not
        // give the same hash.
        const QVariant before = storedPassword("admin");
        core::FrmPassword w;
        w.show();
        box(&w, "Text1")->setText(oldText);
        box(&w, "Text2")->setText(newText);
        box(&w, "Text3")->setText(confirm);
        save(&w);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget()->objectName(), focus);
        // After a mismatch both new boxes are emptied, as it is unclear which one was mistyped;
        // after a wrong old password its text stays for correction.
        if (focus == "Text2") {
            QCOMPARE(box(&w, "Text2")->text(), QString());
            QCOMPARE(box(&w, "Text3")->text(), QString());
        } else {
            QCOMPARE(box(&w, "Text1")->text(), oldText);  // the old password box keeps its text
        }
        QCOMPARE(storedPassword("admin"), before);
    }

    void passwordOfAMissingUser() {
        Mmain().CurrentUserId = "nobody";
        core::FrmPassword w;
        w.show();
        // The boxes are all empty, so the new password and its confirmation match and the save
        // gets as far as looking up the user. The title differs from that of the input checks.
        save(&w);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("没有符合条件的数据返回"));
        QCOMPARE(env.messages[0].title, QString("系统错误"));
        QVERIFY(w.isVisible());
    }

    // Goes through the whole cycle for one user: no password, then a hash, then none again. Each
    // step uses a new window, and the second has to give the password set by the first.
    void passwordChangeStoresAHashAndEmptyStoresNull() {
        // admin starts without a password: an empty old password passes.
        QVERIFY(storedPassword("admin").isNull());
        {
            core::FrmPassword w;
            w.show();
            box(&w, "Text2")->setText("新密码1");
            box(&w, "Text3")->setText("新密码1");
            save(&w);
            QVERIFY(env.messages.isEmpty());
            QVERIFY(!w.isVisible());
        }
        const QVariant hashed = storedPassword("admin");
        // Checks the marker of the encoded form only; the rest is not predictable, so
        // VerifyPassword decides whether it belongs to the password.
        QVERIFY(hashed.toString().startsWith("$argon2id$"));
        QVERIFY(core::VerifyPassword("新密码1", hashed));
        {
            core::FrmPassword w;
            w.show();
            box(&w, "Text1")->setText("新密码1");
            // Two empty boxes agree with each other, so the save passes and removes the password:
            // Null is stored instead of a hash of an empty text.
            save(&w);  // new and confirmation both empty
            QVERIFY(env.messages.isEmpty());
        }
        QVERIFY(storedPassword("admin").isNull());
    }

    // A password stored as plain text must still be accepted as the old one, and the change then
    // stores the new one as a hash.
    void plainStoredPasswordIsReplacedByAHash() {
        env.sql("update \"user\" set userpassword = 'abc' where userid = 'admin'");
        core::FrmPassword w;
        w.show();
        box(&w, "Text1")->setText("abc");
        box(&w, "Text2")->setText("xyz");
        box(&w, "Text3")->setText("xyz");
        save(&w);
        QVERIFY(env.messages.isEmpty());
        const QVariant stored = storedPassword("admin");
        QVERIFY(stored.toString().startsWith("$argon2id$"));
        QVERIFY(core::VerifyPassword("xyz", stored));
    }

    void newPasswordSignsInNextTime() {
        {
            core::FrmPassword w;
            w.show();
            // The old password box stays empty, which passes because admin starts without a
            // password.
            box(&w, "Text2")->setText("pw2");
            box(&w, "Text3")->setText("pw2");
            save(&w);
        }
        int opened = 0;
        const auto signIn = [&opened](const QString& password) {
            // The callback given to ShowLogin runs when a sign-in succeeds, so opened counts the
            // successful ones.
            core::Login* login = core::ShowLogin([&opened] { ++opened; });
            login->findChild<platform::Ctltext*>("Text1")->SetText("admin");
            login->findChild<platform::Ctltext*>("Text2")->SetText(password);
            login->SignIn();
            login->close();
            // Objects marked for deletion are freed by the event loop, which does not run here.
            // Handling these events by hand clears them away before the next login window is made.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // The empty password is tried first: it was valid until the change, so a refusal shows
        // that the new password is in force.
        signIn("");
        QCOMPARE(opened, 0);
        signIn("pw2");
        QCOMPARE(opened, 1);
    }
};

QTEST_MAIN(TestSettingsDialogs)
#include "test_settings_dialogs.moc"
