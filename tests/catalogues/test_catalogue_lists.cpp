// The clinical diagnoses, requesting physicians and report item names
// windows: their message tables, numbers kept as typed, CR LF phrases, the
// physicians' departments chosen by number (also with two departments of one
// name), physicians without a department listed, renamed items, and what the
// report editor shows at its next opening.
#include <QLabel>
#include <QtTest>

#include "catalogues/frmbgxm.h"
#include "catalogues/frmjcbgdc.h"
#include "catalogues/frmjcsmjs.h"
#include "core/data/database.h"
#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "platform/combobox.h"
#include "platform/textbox.h"
#include "tests/support/cataloguesupport.h"
#include "tests/support/editorsupport.h"
#include "tests/support/sessiontest.h"

using namespace cataloguetest;
using platform::ComboBox;
using platform::MsgAnswer;
using platform::MsgIcon;

// Lets a MsgIcon travel in a QVariant, which the data columns of a test need. It has to stand
// outside every namespace.
Q_DECLARE_METATYPE(platform::MsgIcon)

namespace {
// The entries in list order, so a comparison checks their order as well as their texts.
QStringList items(const ComboBox* box) {
    QStringList l;
    for (int i = 0; i < box->ListCount(); ++i) l << box->List(i);
    return l;
}
// Types text into a combo box's edit area as the keyboard does.
void typeInto(ComboBox* box, const QString& text) {
    // A single key press carries the whole text. It goes to the inner line edit, so the text
    // arrives as typed input and not as a choice from the list.
    box->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box->lineEdit(), &press);
}
platform::TextBox* textBox(QWidget* w, const char* name) { return w->findChild<platform::TextBox*>(name); }
ComboBox* combo(QWidget* w, const char* name) { return w->findChild<ComboBox*>(name); }
// Picks an entry from the list as the user does.
void pick(ComboBox* box, int index) {
    // Setting the index from code does not emit activated, which Qt keeps for choices by the user.
    // It is therefore emitted by hand, after the index is set, so that handlers see the new entry.
    static_cast<QComboBox*>(box)->showPopup();
    box->setCurrentIndex(index);
    emit box->activated(index);
    static_cast<QComboBox*>(box)->hidePopup();
}
}  // namespace

class TestCatalogueLists : public SessionTest {
    Q_OBJECT

private slots:
    // --- clinical diagnoses ------------------------------------------------------

    void diagnosesMessages_data() {
        // The steps "update", "delete" and "save" leave number and phrase unused; only "new" types
        // them. The two "new" rows each leave out one of the two fields.
        QTest::addColumn<QString>("step");  // what the user does before
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<platform::MsgIcon>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("update without a row") << "update" << "" << "" << MsgIcon::Error << "错误"
                                              << "没有符合条件的数据记录";
        QTest::newRow("delete without a row") << "delete" << "" << "" << MsgIcon::Error << "系统错误"
                                              << "请选择你要删除的记录";
        QTest::newRow("save viewing") << "save" << "" << "" << MsgIcon::Information << "提示" << "数据已经保存";
        QTest::newRow("no number") << "new" << "" << "胆囊炎" << MsgIcon::Information << "提示"
                                   << "编号不能为空,请输入";
        QTest::newRow("no phrase") << "new" << "01" << "" << MsgIcon::Information << "提示"
                                   << "临床诊断不能为空,请输入";
    }
    void diagnosesMessages() {
        QFETCH(QString, step);
        QFETCH(QString, number);
        QFETCH(QString, phrase);
        QFETCH(platform::MsgIcon, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        catalogues::FrmJCsmjs w;
        w.Load();
        w.show();
        clickCell(&w, 1, 1);  // the placeholder row
        // The handlers are called directly, so their own checks are reached even where the button
        // is disabled and would ignore a click.
        if (step == "update") w.ButtnUpdate_Click();
        if (step == "delete") w.ButtnDel_Click();
        if (step == "save") w.ButtnSave_Click();
        if (step == "new") {
            click(&w, "ButtnNew");
            line(&w, "Text1")->setText(number);
            textBox(&w, "Text2")->SetText(phrase);
            click(&w, "ButtnSave");
        }
        expectMessage(env, icon, title, text);
        // Whatever the step was, it must leave the table empty.
        QCOMPARE(stored("select count(*) from checkjs"), QString("0"));
    }

    // One window goes through adding, a refused number, a changed number and a cancelled delete.
    // The steps build on each other: row 2 is the second number added, and the list in the editor
    // depends on the delete having been cancelled.
    void diagnosesKeepWhatIsTyped() {
        catalogues::FrmJCsmjs w;
        w.Load();
        const auto add = [&](const QString& number, const QString& phrase) {
            click(&w, "ButtnNew");
            line(&w, "Text1")->setText(number);
            textBox(&w, "Text2")->SetText(phrase);
            click(&w, "ButtnSave");
        };
        // "01" and "1" are equal as numbers but must stay two keys, because this table keeps the
        // number as text.
        add("01", "胆囊炎");
        // The apostrophe, the quotation marks and the line break have to reach the table
        // unchanged, in the number as well as in the phrase.
        add("1", "肝'囊肿\r\n待查");
        add("it's", "\"引号\"");
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        // Fields are joined by a bar and rows by a semicolon.
        QCOMPARE(stored("select * from checkjs"), QString("01|胆囊炎;1|肝'囊肿\r\n待查;it's|\"引号\""));
        // A number already used is refused and the entry stays.
        add("01", "重复");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        // Emptied by hand, since expectMessage is not used here and the leftover message would
        // disturb the later check.
        env.messages.clear();
        QCOMPARE(w.EditMode(), QString("insert"));
        // Changing the number updates the row found by its old number.
        w.show();
        // Choosing a row abandons the refused entry. Row 2 is number "1", because the refused "01"
        // added no row.
        clickCell(&w, 2, 0);
        QCOMPARE(textBox(&w, "Text2")->Text(), QString("肝'囊肿\r\n待查"));
        click(&w, "ButtnUpdate");
        line(&w, "Text1")->setText("2");
        click(&w, "ButtnSave");
        // Looked up by the phrase, as the number is what has just changed.
        QCOMPARE(stored("select smjsid from checkjs where smjs like '肝%'"), QString("2"));
        QCOMPARE(cell(&w, 2, 0), QString("2"));
        QCOMPARE(w.CurrentKey(), QString("2"));
        // The answer must be queued before the click, because the question is asked while the
        // click is being handled.
        env.answers.push_back(MsgAnswer::Cancel);
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::None, "提示", "你将删除编号为 2 的记录,删除后将不能恢复,请确认是否删除?");
        // The editor offers the phrases, line breaks and all.
        editor::DataRecord editor;
        editor.Load();
        // All three phrases are still offered, which also shows that the cancelled delete removed
        // nothing. 重复 is missing because its number was refused.
        QCOMPARE(items(EditorChild<ComboBox>(editor, "Text14")),
                 (QStringList{"胆囊炎", "肝'囊肿\r\n待查", "\"引号\""}));
    }

    // A single Enter in the phrase box must give CR LF in the text, the same line break the stored
    // phrases use, and must not move the focus to another field.
    void diagnosesEnterStartsALine() {
        catalogues::FrmJCsmjs w;
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        click(&w, "ButtnNew");
        textBox(&w, "Text2")->setFocus();
        QTest::keyClicks(textBox(&w, "Text2"), "a");
        QTest::keyClick(textBox(&w, "Text2"), Qt::Key_Return);
        QTest::keyClicks(textBox(&w, "Text2"), "b");
        QCOMPARE(textBox(&w, "Text2")->Text(), QString("a\r\nb"));
        QCOMPARE(w.focusWidget(), textBox(&w, "Text2"));
    }

    // --- requesting physicians ---------------------------------------------------

    void physiciansMessages_data() {
        // When false, no entry is open and Save is tried while only viewing.
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("department");  // "#n" picks entry n, other text is typed
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("viewing") << false << "" << "" << "" << "数据已经保存" << "";
        // Each row leaves out one field and fills the others, so the message and the focus can
        // only come from that field.
        QTest::newRow("no code") << true << "" << "李医生" << "#0" << "医师代号不能为空,请输入" << "Text1";
        QTest::newRow("no name") << true << "d1" << "" << "#0" << "医师姓名不能为空,请输入" << "Text2";
        QTest::newRow("no department") << true << "d1" << "李医生" << "" << "所属科室不能为空,请输入"
                                       << "Comboks";
        // The typed text is the exact name of an existing department and is still refused: an
        // entry has to be chosen from the list, since a name does not settle which number is
        // meant.
        QTest::newRow("typed name") << true << "d1" << "李医生" << "内科" << "所属科室输入不正确" << "Comboks";
    }
    void physiciansMessages() {
        QFETCH(bool, open);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, department);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        env.sql("insert into section values ('1', '内科')");
        catalogues::FrmJCbgdc w;
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (open) click(&w, "ButtnNew");
        line(&w, "Text1")->setText(code);
        line(&w, "Text2")->setText(name);
        ComboBox* ks = combo(&w, "Comboks");
        // "#0" becomes entry 0, here 内科, the only department.
        if (department.startsWith('#')) {
            pick(ks, department.mid(1).toInt());
        } else if (!department.isEmpty()) {
            typeInto(ks, department);
        }
        // While viewing, the handler is called directly so that the test does not depend on the
        // button being enabled.
        if (open) click(&w, "ButtnSave"); else w.ButtnSave_Click();
        expectMessage(env, MsgIcon::Error, "错误", text);
        if (!focus.isEmpty()) QCOMPARE(w.focusWidget()->objectName(), focus);
        QCOMPARE(stored("select count(*) from doctor"), QString("0"));
    }

    // Covers physicians whose department cannot be found, then the number stored for a department
    // whose key has a leading zero.
    void physiciansListAndDepartmentNumbers() {
        env.sql("insert into section values ('05', '内科'), ('2', '外科'), ('K', '体检科')");
        env.sql("insert into doctor values ('d1', '张医生', '2'), ('d2', '王医生', '9'), ('d3', '赵医生', NULL),"
                 " ('d5', '钱医生', 'k')");
        catalogues::FrmJCbgdc w;
        w.Load();
        QVERIFY(env.messages.isEmpty());
        // Key "K" is not a number, so 体检科 is not offered; the other two are.
        QCOMPARE(items(combo(&w, "Comboks")), (QStringList{"内科", "外科"}));
        // One header and four physicians: those without a known department are listed too.
        QCOMPARE(grid(&w)->Rows(), 5);
        QStringList rows;
        for (int r = 1; r < grid(&w)->Rows(); ++r) rows << platform::ListGridRow(*grid(&w), r).join('|');
        // Sorted so that the check does not depend on the grid's row order.
        rows.sort();
        // A department that is gone, a ksid without value and one that names a
        // department only when letter case is ignored: listed with an empty department.
        QCOMPARE(rows, (QStringList{"d1|张医生|外科", "d2|王医生|", "d3|赵医生|", "d5|钱医生|"}));
        // A department keyed "05" stores ksid "5"; the grid shows its name at once.
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText("d4");
        line(&w, "Text2")->setText("李医生");
        // Entry 0 is 内科, whose key is "05".
        pick(combo(&w, "Comboks"), 0);
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(stored("select * from doctor where dcid = 'd4'"), QString("d4|李医生|5"));
        // The new physician comes after the four rows already there; column 2 is the department
        // name.
        QCOMPARE(cell(&w, 5, 2), QString("内科"));
        // The editor finds the physician under that department.
        editor::DataRecord editor;
        editor.Load();
        auto* dept = EditorChild<ComboBox>(editor, "Text6");
        dept->SetListIndex(0);
        // Only d4 was given this department. d1 belongs to 外科, and the other three to no
        // department on offer.
        QCOMPARE(items(EditorChild<ComboBox>(editor, "Text7")), QStringList{"李医生"});
    }

    void physiciansKeepTheirDepartment_data() {
        // Departments that a name or a number does not tell apart: selecting
        // a physician, Update and Save keep the physician's own department.
        QTest::addColumn<QString>("sections");
        QTest::addColumn<QString>("doctors");
        QTest::addColumn<QString>("entries");  // code=the entry chosen for it=the grid's department after the save
        QTest::addColumn<QString>("ksids");
        // Both departments read 内科, so only the entry's position tells them apart: d1 must get
        // entry 0 and d2 entry 1.
        QTest::newRow("two departments of one name")
            << "('1', '内科'), ('2', '内科')" << "('d1', '张医生', '1'), ('d2', '王医生', '2')"
            << "d1=0=内科;d2=1=内科" << "d1|1;d2|2";
        // Both keys have the value 5. The physician's "5" must lead to the key written "5", which
        // is entry 1, 外科, and not to "05" in entry 0.
        QTest::newRow("keys 05 and 5 of one number")
            << "('05', '内科'), ('5', '外科')" << "('d1', '张医生', '5')" << "d1=1=外科" << "d1|5";
    }
    void physiciansKeepTheirDepartment() {
        QFETCH(QString, sections);
        QFETCH(QString, doctors);
        QFETCH(QString, entries);
        QFETCH(QString, ksids);
        env.sql("insert into section values " + sections);
        env.sql("insert into doctor values " + doctors);
        QHash<QString, QStringList> expected;
        // "d1=0=内科" is filed under d1 as the list d1, 0, 内科, so want[1] below is the entry and
        // want[2] the department name.
        for (const QString& e : entries.split(';')) expected.insert(e.section('=', 0, 0), e.split('='));
        catalogues::FrmJCbgdc w;
        w.Load();
        w.show();
        QCOMPARE(grid(&w)->Rows() - 1, expected.size());
        for (int row = 1; row < grid(&w)->Rows(); ++row) {
            // Looked up by the code in the row, so the order of the rows does not matter.
            const QStringList want = expected.value(cell(&w, row, 0));
            QCOMPARE(cell(&w, row, 2), want[2]);
            clickCell(&w, row, 0);
            QCOMPARE(combo(&w, "Comboks")->ListIndex(), want[1].toInt());
            click(&w, "ButtnUpdate");
            // Checked again after Update, because opening the entry must not choose the department
            // anew by its name or number.
            QCOMPARE(combo(&w, "Comboks")->ListIndex(), want[1].toInt());
            QCOMPARE(combo(&w, "Comboks")->Text(), want[2]);
            // A changed name gives the save something to store while the department is left alone.
            line(&w, "Text2")->setText(line(&w, "Text2")->text() + "2");
            click(&w, "ButtnSave");
            QVERIFY(env.messages.isEmpty());
            QCOMPARE(cell(&w, row, 2), want[2]);
        }
        // The proof is in the stored numbers: with two departments of one name the grid would look
        // right even after a mix-up.
        QCOMPARE(stored("select dcid, ksid from doctor order by dcid"), ksids);
    }

    // An empty department cannot be saved back. The user has to pick one that exists, and after
    // that the same open entry saves.
    void physicianOfGoneDepartmentNeedsAPick() {
        env.sql("insert into section values ('1', '内科')");
        env.sql("insert into doctor values ('d1', '张医生', '7')");
        catalogues::FrmJCbgdc w;
        w.Load();
        // No row is clicked first: the only row is already the current one after Load.
        click(&w, "ButtnUpdate");
        QCOMPARE(combo(&w, "Comboks")->Text(), QString());
        // Number 7 matches no department, so nothing is chosen and the box is empty.
        QCOMPARE(combo(&w, "Comboks")->ListIndex(), -1);
        click(&w, "ButtnSave");
        expectMessage(env, MsgIcon::Error, "错误", "所属科室不能为空,请输入");
        pick(combo(&w, "Comboks"), 0);
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(stored("select * from doctor"), QString("d1|张医生|1"));
        QCOMPARE(cell(&w, 1, 2), QString("内科"));
        // No answer is queued this time and the row is deleted, after which the window shows its
        // empty look.
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::None, "提示", "你将删除编号为 d1 的记录,删除后将不能恢复,请确认是否删除?");
        QVERIFY(emptyLook(&w));
        QCOMPARE(combo(&w, "Comboks")->Text(), QString());
    }

    // --- report item names ----------------------------------------------------

    void itemNames() {
        // Items can only be renamed: the window has neither New nor Delete, and an open entry
        // enables the name box alone.
        catalogues::Frmbgxm w;
        w.Load();
        QVERIFY(!button(&w, "ButtnNew"));
        QVERIFY(!button(&w, "ButtnDel"));
        // One header and the 23 items.
        QCOMPARE(grid(&w)->Rows(), 24);
        // Item numbers have two digits, so row 1 reads "01" and row 23 reads "23".
        for (int r = 1; r <= 23; ++r) QCOMPARE(cell(&w, r, 0), QString("%1").arg(r, 2, 10, QChar('0')));
        QCOMPARE(cell(&w, 0, 2), QString("数据类型"));
        // A dash stands for a button the window does not have: New and Delete are missing, Update
        // is enabled, Save is not.
        QCOMPARE(buttonStates(&w), QString("-1-0"));
        w.ButtnSave_Click();
        expectMessage(env, MsgIcon::Error, "错误", "数据已经保存");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Row 17 holds item 17, as the numbers run in step with the rows.
        clickCell(&w, 17, 0);
        click(&w, "ButtnUpdate");
        QVERIFY(line(&w, "Text2")->isEnabled());
        QVERIFY(!line(&w, "Text1")->isEnabled());
        QVERIFY(!line(&w, "Comboks")->isEnabled());
        QCOMPARE(w.focusWidget()->objectName(), QString("Text2"));
        // An empty name is refused and the entry stays open, so the next save continues it without
        // another Update.
        line(&w, "Text2")->clear();
        click(&w, "ButtnSave");
        expectMessage(env, MsgIcon::Information, "提示", "请输入项目名称");
        line(&w, "Text2")->setText("部位");
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(platform::ListGridRow(*grid(&w), 17), (QStringList{"17", "部位", "文本"}));
        // The neighbouring item must be untouched by the renaming.
        QCOMPARE(platform::ListGridRow(*grid(&w), 18), (QStringList{"18", "结   果", "文本"}));
        QCOMPARE(stored("select count(*) from bgxm where xmmc = '部位'"), QString("1"));
        QCOMPARE(buttonStates(&w), QString("-1-0"));
        // The editor's caption of item 17 at its next opening.
        editor::DataRecord editor;
        editor.Load();
        QCOMPARE(EditorChild<QLabel>(editor, "Label18")->text(), QString("部位"));
    }

    void itemNamesEmptyTable() {
        // The session starts with the items filled in, so they are removed to reach the empty
        // case.
        env.sql("delete from bgxm");
        catalogues::Frmbgxm w;
        w.Load();
        QVERIFY(env.messages.isEmpty());
        QVERIFY(emptyLook(&w));
        // With no row to change, Update is disabled as well.
        QCOMPARE(buttonStates(&w), QString("-0-0"));
    }
};

// The application object it creates must exist before any of the windows is built.
QTEST_MAIN(TestCatalogueLists)
#include "test_catalogue_lists.moc"
