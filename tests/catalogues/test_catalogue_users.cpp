// The catalogue window on its reference member, the departments window, and
// the users window with its rights: empty and list looks, the placeholder
// row, Save's checks in order, the grid patched in place, the delete question,
// refused duplicates keeping the entry open, the "admin" protection, a failed
// re-read showing no user, and a new user's defaults and empty password.
#include <QCheckBox>
#include <QLabel>
#include <QtTest>

#include "catalogues/frmjcdoctor.h"
#include "catalogues/frmjcsection.h"
#include "core/data/database.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/startup/login.h"
#include "core/data/password.h"
#include "core/tables/section.h"
#include "platform/ctltext.h"
#include "tests/support/cataloguesupport.h"
#include "tests/support/sessiontest.h"

using namespace cataloguetest;
using platform::MsgAnswer;
using platform::MsgIcon;

// Registers MsgIcon as a Qt meta type so that usersMessages can keep it in a test data column and
// fetch it back. The macro specialises a Qt template, so it has to stand at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(platform::MsgIcon)

namespace {

// Finds a rights check box by object name, Checkqx1 to Checkqx8. findChild gives null for any
// other name, and the callers use the result without testing it.
QCheckBox* right(QWidget* w, int n) { return w->findChild<QCheckBox*>(QStringLiteral("Checkqx%1").arg(n)); }

// Packs the eight rights into one string, right 1 first, so a single comparison covers them all:
// "11010110" means 1, 2, 4, 6 and 7 are ticked and 3, 5 and 8 are not.
QString ticks(QWidget* w) {
    QString s;
    for (int n = 1; n <= 8; ++n) s += right(w, n)->isChecked() ? '1' : '0';
    return s;
}

// Signs in through the sign-in window; true when it let the user in.
bool signIn(const QString& id, const QString& password) {
    // The result is whether the callback ran: it is the sign-in window's signal that the user was
    // let in. It has to be set before SignIn(), and the flag is captured by reference, so it must
    // outlive the window.
    bool opened = false;
    core::Login login;
    login.SetMainWindowOpen([&opened] { opened = true; });
    login.findChild<platform::Ctltext*>("Text1")->SetText(id);
    login.findChild<platform::Ctltext*>("Text2")->SetText(password);
    login.SignIn();
    return opened;
}
}  // namespace

// A test builds its own window, calls Load() and drives it by button and cell clicks, then
// compares three views of the result: the widgets, the messages collected in env.messages and the
// rows that stored() reads from the database. Rows a test needs are inserted before Load(), which
// fills the grid from them. An answer pushed into env.answers is given to the next question; with
// none waiting, the delete question counts as confirmed.
class TestCatalogueUsers : public SessionTest {
    Q_OBJECT

public:
    // No user is signed in beforehand, because the tests that need one go through the sign-in
    // window with signIn(). The skin is asked for because departmentsLayout compares painted
    // pixels with its colours.
    TestCatalogueUsers() : SessionTest({.signIn = false, .skin = true}) {}

private slots:
    // --- departments ---------------------------------------------------------

    void departmentsLayout() {
        catalogues::FrmJCsection w;
        w.Load();
        QCOMPARE(w.objectName(), QString("FrmJCsection"));
        QCOMPARE(w.windowTitle(), QString("科室设置"));
        QCOMPARE(w.size(), QSize(541, 349));
        QCOMPARE(button(&w, "ButtnNew")->Caption(), QString("新 建"));
        QCOMPARE(button(&w, "ButtnQuit")->toolTip(), QString("退出(Q)"));
        QCOMPARE(button(&w, "ButtnDel")->geometry(), QRect(126, 4, 58, 58));
        QCOMPARE(w.findChild<QLabel*>("Label1")->buddy(), line(&w, "Text1"));
        QCOMPARE(w.findChild<QLabel*>("Label2")->text(), QString("科室名称："));
        // Row 0 holds the headings, so records start at row 1 and a grid with one record has two
        // rows. The row counts in the later tests rely on this.
        QCOMPARE(cell(&w, 0, 0), QString("科室编号"));
        QCOMPARE(grid(&w)->ColWidth(1), 2000);
        // The tool bar's bottom rule and the panel's frame.
        const core::SkinPalette& s = core::Skin();
        // grab() paints a widget into an image without the window being shown. The last pixel row
        // has the frame colour and the one above it the tool bar colour, so the rule is exactly
        // one pixel high.
        const QImage tool = w.Pictool->grab().toImage();
        QCOMPARE(tool.pixelColor(10, tool.height() - 1), platform::WinColor(s.FrameColor));
        QCOMPARE(tool.pixelColor(10, tool.height() - 2), platform::WinColor(s.ToolbarBackColor));
        const QImage panel = w.Picdata->grab().toImage();
        // The frame is checked on the left and right edges. The point (100, 200) has to lie on
        // bare panel; a control moved over it would make the last comparison fail.
        QCOMPARE(panel.pixelColor(0, 10), platform::WinColor(s.FrameColor));
        QCOMPARE(panel.pixelColor(panel.width() - 1, 10), platform::WinColor(s.FrameColor));
        QCOMPARE(panel.pixelColor(100, 200), platform::WinColor(s.PanelBackColor));
    }

    void departmentsEmptyTable() {
        catalogues::FrmJCsection w;
        w.Load();
        QVERIFY(env.messages.isEmpty());
        QVERIFY(emptyLook(&w));
        // The digits start with New and end with Save: "1000" leaves only New, "1110" adds Update
        // and Delete for a selected row, and "0001" leaves only Save while an entry is open.
        QCOMPARE(buttonStates(&w), QString("1000"));
        QVERIFY(!line(&w, "Text1")->isEnabled());
        // The placeholder row selected: Update and Delete answer with their no-key messages.
        w.show();
        // In this window a click on the placeholder row does enable Update and Delete, so both
        // handlers must cope with a selection that has no key. The users window keeps them
        // disabled after the same click, as placeholderKeepsNewEntryOpen shows.
        clickCell(&w, 1, 1);
        QCOMPARE(buttonStates(&w), QString("1110"));
        click(&w, "ButtnUpdate");
        expectMessage(env, MsgIcon::Information, "提示", "没有符合条件的数据记录");
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::Error, "系统错误", "请选择你要删除的记录");
    }

    // The rows follow the order of Save's checks: nothing open, key missing, key malformed, name
    // missing. The malformed keys come with a good name and the missing name with a good key, so
    // one check alone can explain each message. An empty focus means that the focus is not looked
    // at.
    void departmentsSaveChecks_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("viewing") << false << "" << "" << "数据已经保存" << "";
        QTest::newRow("no key") << true << "" << "内科" << "科室编号不能为空,请输入" << "Text1";
        QTest::newRow("letters") << true << "A1" << "内科" << "科室编号必须为数字,请重新输入" << "Text1";
        // "1.5" and the "1e3" below are numbers to a general number parser, so a check that only
        // asks whether the text is numeric would let them through.
        QTest::newRow("fraction") << true << "1.5" << "内科" << "科室编号必须为数字,请重新输入" << "Text1";
        QTest::newRow("exponent") << true << "1e3" << "内科" << "科室编号必须为数字,请重新输入" << "Text1";
        QTest::newRow("blank") << true << " 1" << "内科" << "科室编号必须为数字,请重新输入" << "Text1";
        QTest::newRow("plus") << true << "+1" << "内科" << "科室编号必须为数字,请重新输入" << "Text1";
        // One more than 2147483647, the largest qint32, which departmentsKeysThatPass expects to
        // be accepted.
        QTest::newRow("too large") << true << "2147483648" << "内科" << "科室编号必须为数字,请重新输入" << "Text1";
        // A number has one written form: "05" would share its number with "5".
        QTest::newRow("leading zero") << true << "05" << "内科" << "科室编号必须为数字,请重新输入" << "Text1";
        // The value is only 12, well within range, so it is the leading zeros that get it refused
        // and not its size.
        QTest::newRow("many zeros") << true << "000000000000012" << "内科" << "科室编号必须为数字,请重新输入"
                                    << "Text1";
        // -3 fits into a qint32, so this refusal is about the sign.
        QTest::newRow("negative") << true << "-3" << "内科" << "科室编号必须为数字,请重新输入" << "Text1";
        QTest::newRow("no name") << true << "5" << "" << "科室名称名称不能为空,请输入" << "Text2";
    }
    void departmentsSaveChecks() {
        QFETCH(bool, open);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        catalogues::FrmJCsection w;
        w.Load();
        w.show();
        // Qt gives the keyboard focus only within an active window, so the test waits for that
        // before Save moves the focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (open) click(&w, "ButtnNew");
        // setText() works on a disabled line edit too, so the fields can be filled in the same way
        // in the "viewing" case.
        line(&w, "Text1")->setText(key);
        line(&w, "Text2")->setText(name);
        w.ButtnSave_Click();  // while viewing the button itself is disabled
        expectMessage(env, MsgIcon::Information, "提示", text);
        if (!focus.isEmpty()) QCOMPARE(w.focusWidget()->objectName(), focus);
        // A malformed key is selected as a whole, so the next keystroke replaces it. Comparing
        // with the typed key also shows that it was not trimmed: " 1" keeps its blank.
        if (text.contains("必须为数字")) QCOMPARE(line(&w, "Text1")->selectedText(), key);
        QCOMPARE(stored("select * from section"), QString("<none>"));
        // A refused Save leaves the entry open in "insert" mode; without an entry the mode is
        // empty before and after.
        QCOMPARE(w.EditMode(), open ? QString("insert") : QString());
    }

    // Both ends of the accepted range, 0 and 2147483647, and one ordinary key between them.
    void departmentsKeysThatPass_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("number");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("largest") << "2147483647" << 2147483647;
    }
    void departmentsKeysThatPass() {
        QFETCH(QString, key);
        QFETCH(int, number);
        catalogues::FrmJCsection w;
        w.Load();
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText(key);
        line(&w, "Text2")->setText("内科");
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        // The key is stored exactly as typed. DepartmentNumber() then has to accept that same text
        // and write its number through the pointer.
        QCOMPARE(stored("select ksid from section"), key);
        qint32 n = 0;
        QVERIFY(core::DepartmentNumber(key, &n));
        QCOMPARE(n, number);
    }

    // One run in which each step builds on the rows of the step before: insert 1, insert 2, change
    // 2 into 20, cancel and then confirm the deletion of 20, delete 1. A step added in the middle
    // changes what the later ones find.
    void departmentsInsertUpdateDelete() {
        catalogues::FrmJCsection w;
        w.Load();
        // The first insert fills the placeholder row and turns to the list look.
        click(&w, "ButtnNew");
        QCOMPARE(buttonStates(&w), QString("0001"));
        line(&w, "Text1")->setText("1");
        line(&w, "Text2")->setText("内科");
        click(&w, "ButtnSave");
        QVERIFY(listLook(&w));
        // Still the heading row and one more: the new department took over the placeholder row and
        // was not added below it.
        QCOMPARE(grid(&w)->Rows(), 2);
        QCOMPARE(cell(&w, 1, 1), QString("内科"));
        // Save leaves the new record selected, so Update and Delete are enabled at once and
        // CurrentKey() names it.
        QCOMPARE(buttonStates(&w), QString("1110"));
        QCOMPARE(w.CurrentKey(), QString("1"));
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText("2");
        line(&w, "Text2")->setText("外科");
        click(&w, "ButtnSave");
        QCOMPARE(grid(&w)->Rows(), 3);
        // The second record is appended as row 2 and selected, which is why the Update below acts
        // on department 2 without a click in the grid.
        QCOMPARE(grid(&w)->RowSel(), 2);
        // An update of the key rewrites the row found by its old key.
        click(&w, "ButtnUpdate");
        QCOMPARE(w.EditMode(), QString("update"));
        line(&w, "Text1")->setText("20");
        line(&w, "Text2")->setText("外科二");
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        // stored() joins fields with "|" and records with ";". Two records remain, so key 2 was
        // changed to 20 and no third department was added.
        QCOMPARE(stored("select * from section"), QString("1|内科;20|外科二"));
        QCOMPARE(cell(&w, 2, 0), QString("20"));
        QCOMPARE(w.CurrentKey(), QString("20"));
        // Delete asks; Cancel changes nothing.
        env.answers.push_back(MsgAnswer::Cancel);
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::None, "提示", "你将删除科室编号为 20 的科室,删除后将不能恢复,请确认是否删除?");
        QCOMPARE(grid(&w)->Rows(), 3);
        QCOMPARE(stored("select count(*) from section"), QString("2"));
        // No answer is waiting this time, so the question is taken as confirmed and the record
        // goes.
        click(&w, "ButtnDel");
        // Throws away the question just asked; its text was already checked before the cancelled
        // attempt.
        env.messages.clear();
        QCOMPARE(stored("select * from section"), QString("1|内科"));
        QCOMPARE(grid(&w)->Rows(), 2);
        QCOMPARE(line(&w, "Text1")->text(), QString("1"));  // the row that took its place
        QCOMPARE(w.CurrentKey(), QString("1"));
        // Deleting the last row restores the empty look.
        click(&w, "ButtnDel");
        env.messages.clear();
        QVERIFY(emptyLook(&w));
        QCOMPARE(buttonStates(&w), QString("1000"));
        QCOMPARE(line(&w, "Text1")->text(), QString());
        QCOMPARE(stored("select count(*) from section"), QString("0"));
    }

    // The table already holds key 7, so the database itself refuses the insert after Save's own
    // checks have passed. The typed entry has to survive this so that the user can correct the
    // key.
    void departmentsFailedSaveKeepsEntry() {
        env.sql("insert into section values ('7', '内科')");
        catalogues::FrmJCsection w;
        w.Load();
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText("7");
        line(&w, "Text2")->setText("外科");
        click(&w, "ButtnSave");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(int(env.messages[0].icon), int(MsgIcon::Error));
        // Only the presence of a text is checked here, not its wording.
        QVERIFY(!env.messages[0].text.isEmpty());
        QCOMPARE(w.EditMode(), QString("insert"));
        QVERIFY(line(&w, "Text1")->isEnabled());
        QCOMPARE(line(&w, "Text2")->text(), QString("外科"));
        QCOMPARE(buttonStates(&w), QString("0001"));
        // The heading row and department 7: the refused record must not show up in the grid.
        QCOMPARE(grid(&w)->Rows(), 2);
    }

    // Selecting another row during an update gives up the entry without a question and without
    // saving; the window goes back to viewing the row that was clicked.
    void departmentsSelectionDropsEntry() {
        env.sql("insert into section values ('1', '内科'), ('2', '外科')");
        catalogues::FrmJCsection w;
        w.Load();
        w.show();
        // Load() selects the first record, so Update below works on department 1.
        QCOMPARE(line(&w, "Text2")->text(), QString("内科"));
        click(&w, "ButtnUpdate");
        line(&w, "Text2")->setText("changed");
        clickCell(&w, 2, 0);
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(w.EditMode(), QString());
        QCOMPARE(line(&w, "Text2")->text(), QString("外科"));
        QVERIFY(!line(&w, "Text2")->isEnabled());
        QCOMPARE(w.CurrentKey(), QString("2"));
        // The text "changed" was only in the field and never reached the table.
        QCOMPARE(stored("select ksname from section where ksid = '1'"), QString("内科"));
    }

    // --- users -----------------------------------------------------------------

    void usersLayout() {
        catalogues::FrmJCdoctor w;
        w.Load();
        QCOMPARE(w.windowTitle(), QString("用户管理"));
        QCOMPARE(cell(&w, 0, 1), QString("用户姓名"));
        // The test database starts with the built-in user "admin", who holds all eight rights and
        // is selected by Load().
        QCOMPARE(cell(&w, 1, 0), QString("admin"));
        QCOMPARE(line(&w, "Text2")->text(), QString("管理员"));
        QCOMPARE(ticks(&w), QString("11111111"));
        // The rights cannot be changed while viewing; newUserDefaultsAndEmptyPassword checks that
        // New enables them.
        QVERIFY(!w.findChild<QWidget*>("Picqx")->isEnabled());
        QCOMPARE(right(&w, 5)->toolTip(), QString("可以编辑包括用户、科室、医师、部位分类、二级分类等的基本设置"));
        QCOMPARE(right(&w, 4)->toolTip(), QString());
        QCOMPARE(w.findChild<QLabel*>("Label3")->text(), QString("管理员权限："));
        QCOMPARE(right(&w, 6)->text(), QString("编辑模板词库权限"));
        QCOMPARE(right(&w, 6)->y(), 48);
    }

    // Unlike the departments window, this one reports its refusals with the error icon and the
    // title 错误, even when there is nothing to save. An id may contain letters, so there is no
    // number check here.
    void usersSaveChecks_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("viewing") << false << "" << "" << "数据已经保存" << "";
        QTest::newRow("no id") << true << "" << "张医生" << "用户代号不能为空,请输入" << "Text1";
        QTest::newRow("no name") << true << "u1" << "" << "用户名称不能为空,请输入" << "Text2";
    }
    void usersSaveChecks() {
        QFETCH(bool, open);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        catalogues::FrmJCdoctor w;
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (open) click(&w, "ButtnNew");
        line(&w, "Text1")->setText(id);
        line(&w, "Text2")->setText(name);
        w.ButtnSave_Click();  // while viewing the button itself is disabled
        expectMessage(env, MsgIcon::Error, "错误", text);
        if (!focus.isEmpty()) QCOMPARE(w.focusWidget()->objectName(), focus);
        // The one user counted is the built-in "admin"; a refused Save adds nobody.
        QCOMPARE(stored("select count(*) from \"user\""), QString("1"));
    }

    void usersMessages_data() {
        // Update and Delete on the built-in user and without a user.
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<platform::MsgIcon>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("update admin") << "ButtnUpdate" << MsgIcon::Information << "提示"
                                      << "不能修改管理员用户信息";
        QTest::newRow("delete admin") << "ButtnDel" << MsgIcon::Information << "提示"
                                      << "不能删除管理员用户信息";
    }
    // Load() has already selected "admin", so the button is clicked without choosing a row first.
    // The buttons are enabled for this user and the refusal comes from their handlers.
    void usersMessages() {
        QFETCH(QString, buttonName);
        QFETCH(platform::MsgIcon, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        catalogues::FrmJCdoctor w;
        w.Load();
        // The array from toLatin1() is a temporary that lives until the end of this statement, so
        // the pointer stays valid for the whole call.
        click(&w, buttonName.toLatin1().constData());
        expectMessage(env, icon, title, text);
        QCOMPARE(w.EditMode(), QString());
        QCOMPARE(stored("select userid, username from \"user\""), QString("admin|管理员"));
    }

    void newUserDefaultsAndEmptyPassword() {
        catalogues::FrmJCdoctor w;
        w.Load();
        click(&w, "ButtnNew");
        // A new user starts with rights 1, 2, 4, 6 and 7; rights 3, 5 and 8 have to be given by
        // hand.
        QCOMPARE(ticks(&w), QString("11010110"));
        QVERIFY(w.findChild<QWidget*>("Picqx")->isEnabled());
        line(&w, "Text1")->setText("u1");
        line(&w, "Text2")->setText("张医生");
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        // The columns are id, name, password and then rights 1 to 8. The rights match the ticks
        // "11010110", and the password stays NULL because this window does not set one.
        QCOMPARE(stored("select * from \"user\" where userid = 'u1'"), QString("u1|张医生|<null>|1|1|0|1|0|1|1|0"));
        QCOMPARE(cell(&w, 2, 0), QString("u1"));
        QCOMPARE(w.CurrentKey(), QString("u1"));
        QVERIFY(!w.findChild<QWidget*>("Picqx")->isEnabled());
        // A NULL password lets the user in when the password field is left empty.
        QVERIFY(signIn("u1", ""));
        // The sign-in copies the stored rights into the session; index 0 of the array is right 1,
        // so the values follow the order of ticks().
        QCOMPARE(core::Mmain().UserRights.qx, (std::array<bool, 8>{true, true, false, true, false, true, true, false}));
    }

    void updateKeepsPasswordAndRightsApplyAtNextSignIn() {
        env.sql("insert into \"user\" values ('u2', '李医生', NULL, 1, 1, 0, 1, 0, 1, 1, 0)");
        // The encoded password is computed at run time, so it is bound as a parameter and not
        // written into the SQL text.
        core::ExecuteStatement("update \"user\" set userpassword = ? where userid = 'u2'",
                               {core::EncodePassword("pw")});
        QVERIFY(signIn("u2", "pw"));
        // BaseData is right 5, the fifth digit of "11010110", and therefore off.
        QVERIFY(!core::Mmain().UserRights.Right(core::UserRight::BaseData));
        catalogues::FrmJCdoctor w;
        w.Load();
        w.show();
        clickCell(&w, 2, 0);
        QCOMPARE(ticks(&w), QString("11010110"));
        click(&w, "ButtnUpdate");
        // Update selects the whole id, so typing replaces it.
        QCOMPARE(line(&w, "Text1")->selectedText(), QString("u2"));
        // The id and right 5 change in the same Save, so the record must be found by its old id,
        // u2, while u3 is being written.
        line(&w, "Text1")->setText("u3");
        right(&w, 5)->setChecked(true);
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(cell(&w, 2, 0), QString("u3"));
        QCOMPARE(w.CurrentKey(), QString("u3"));
        // The running sign-in keeps its rights; the next one takes the new ones
        // with the old password.
        QVERIFY(!core::Mmain().UserRights.Right(core::UserRight::BaseData));
        QVERIFY(signIn("u3", "pw"));
        QVERIFY(core::Mmain().UserRights.Right(core::UserRight::BaseData));
        // An empty password must fail. Had Save reset the password to NULL, this sign-in would
        // succeed, as it does for the new user u1.
        QVERIFY(!signIn("u3", ""));
    }

    void deleteAsksAndDuplicateIdStaysOpen() {
        env.sql("insert into \"user\" values ('u2', '李医生', NULL, 1, 1, 0, 1, 0, 1, 1, 0)");
        catalogues::FrmJCdoctor w;
        w.Load();
        w.show();
        // A duplicate id (letter case aside) is refused by the table and the entry stays.
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText("U2");
        line(&w, "Text2")->setText("王医生");
        click(&w, "ButtnSave");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        env.messages.clear();
        QCOMPARE(w.EditMode(), QString("insert"));
        QCOMPARE(line(&w, "Text2")->text(), QString("王医生"));
        // Still only "admin" and u2: "U2" counted as the same id.
        QCOMPARE(stored("select count(*) from \"user\""), QString("2"));
        // Delete of u2: the question, then the row goes and admin is shown again.
        clickCell(&w, 2, 1);
        // This covers one question only. The second click on Delete finds no answer waiting and
        // goes through.
        env.answers.push_back(MsgAnswer::Cancel);
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::None, "提示", "你将删除用户代号为 u2 的用户,删除后将不能恢复,请确认是否删除?");
        QCOMPARE(stored("select count(*) from \"user\""), QString("2"));
        click(&w, "ButtnDel");
        env.messages.clear();
        QCOMPARE(stored("select userid from \"user\""), QString("admin"));
        // With u2 gone the selection moves to row 1, and both the id and the rights shown have to
        // be those of "admin".
        QCOMPARE(line(&w, "Text1")->text(), QString("admin"));
        QCOMPARE(ticks(&w), QString("11111111"));
    }

    void failedReReadShowsNoUser() {
        env.sql("insert into \"user\" values ('u2', '李医生', NULL, 1, 1, 0, 1, 0, 1, 1, 0)");
        catalogues::FrmJCdoctor w;
        w.Load();
        w.show();
        QCOMPARE(line(&w, "Text1")->text(), QString("admin"));
        // The row went away behind the window: selecting it shows no user, so
        // neither admin's rights nor admin itself can be acted on under its key.
        env.sql("delete from \"user\" where userid = 'u2'");
        // The grid was filled by Load() and still lists u2 in row 2, but the record is read again
        // on selection and is not found.
        clickCell(&w, 2, 0);
        QCOMPARE(line(&w, "Text1")->text(), QString());
        QCOMPARE(ticks(&w), QString("00000000"));
        QCOMPARE(w.CurrentKey(), QString());
        // The same state as with an empty table: only New is left.
        QCOMPARE(buttonStates(&w), QString("1000"));
        // Both handlers are called directly because their buttons are disabled. They have to check
        // for a missing key themselves, or they would act on whatever was shown before.
        w.ButtnDel_Click();
        expectMessage(env, MsgIcon::Error, "系统错误", "请选择你要删除的记录");
        w.ButtnUpdate_Click();
        expectMessage(env, MsgIcon::Error, "错误", "没有符合条件的数据记录");
        QCOMPARE(stored("select userid from \"user\""), QString("admin"));
        // Selecting admin again reads it again.
        clickCell(&w, 1, 1);
        QCOMPARE(line(&w, "Text1")->text(), QString("admin"));
        QCOMPARE(buttonStates(&w), QString("1110"));
    }

    void placeholderKeepsNewEntryOpen() {
        // Removes even the built-in user, so that the window starts with the placeholder row.
        env.sql("delete from \"user\"");
        catalogues::FrmJCdoctor w;
        w.Load();
        w.show();
        QVERIFY(emptyLook(&w));
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText("u1");
        // The placeholder row has no record to show, so clicking it must not drop the open entry.
        // Clicking a real row does, as in departmentsSelectionDropsEntry.
        clickCell(&w, 1, 1);
        QCOMPARE(w.EditMode(), QString("insert"));
        QCOMPARE(line(&w, "Text1")->text(), QString("u1"));
        QCOMPARE(buttonStates(&w), QString("0001"));
        line(&w, "Text2")->setText("张医生");
        click(&w, "ButtnSave");
        QVERIFY(listLook(&w));
        // As with departments, the first user takes over the placeholder row, leaving the heading
        // and one record.
        QCOMPARE(grid(&w)->Rows(), 2);
        // Deleting the only user clears the rights and leaves only New.
        click(&w, "ButtnDel");
        env.messages.clear();
        QVERIFY(emptyLook(&w));
        QCOMPARE(ticks(&w), QString("00000000"));
        QCOMPARE(buttonStates(&w), QString("1000"));
        clickCell(&w, 1, 1);
        // Clicking the placeholder row selects no user, so Update and Delete stay disabled.
        QCOMPARE(buttonStates(&w), QString("1000"));
    }
};

// Generates main() with an application object and runs the private slots in order of declaration.
// The .moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCatalogueUsers)
#include "test_catalogue_users.moc"
