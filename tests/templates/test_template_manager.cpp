// The template manager in its three uses: the tree of parts and categories,
// the template list of a node, a shown template choosing its own part and
// category, the hand-over into the editor, a new template from the editor's
// texts, Save's checks in order, Delete, the qx6 right, a failed read showing
// no template, the item captions and the title band.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "core/data/database.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "editor/datarecord.h"
#include "platform/combobox.h"
#include "platform/textbox.h"
#include "platform/treeview.h"
#include "templates/frmmbmanager.h"
#include "tests/support/cataloguesupport.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"

using namespace cataloguetest;
using platform::ComboBox;
using platform::MsgAnswer;
using platform::MsgIcon;
using templates::FrmMBmanager;

namespace {
// Setting the index alone does not emit activated, so the signal is sent by hand; the category
// tests below rely on the Tag that such a pick leaves behind.
void pick(ComboBox* box, int index) {
    static_cast<QComboBox*>(box)->showPopup();
    box->setCurrentIndex(index);
    emit box->activated(index);
    static_cast<QComboBox*>(box)->hidePopup();
}
// Leaves out the heading in row 0 and joins the cells of each other row by '|'.
QStringList gridRows(QWidget* w) {
    QStringList rows;
    for (int r = 1; r < grid(w)->Rows(); ++r) rows << platform::ListGridRow(*grid(w), r).join('|');
    return rows;
}
// A click on a tree node, as the user gives it.
void clickNode(FrmMBmanager& w, const QString& key) {
    QTreeWidgetItem* node = w.TreeView1->Node(key);
    // In a helper, a failed check returns only from the helper. The test is marked as failed, but
    // the caller runs on.
    QVERIFY2(node, qPrintable(key));
    // Brings the node into view, opening a closed parent if needed. The rectangle has to be read
    // afterwards, because scrolling moves it and a hidden node has none.
    w.TreeView1->scrollToItem(node);
    const QRect r = w.TreeView1->visualItemRect(node);
    QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {}, r.center());
}
// One digit each for New, Update, Delete, Save and Load, 1 meaning enabled. "11101" is a template
// being viewed, "00010" an entry in progress. The last digit says nothing about visibility: in
// browsing it can be 1 while the button is hidden.
QString buttons(FrmMBmanager& w) {
    QString s;
    for (auto* b : {w.ButtnNew, w.ButtnUpdate, w.ButtnDel, w.ButtnSave, w.ButtnLoad}) s += b->isEnabled() ? '1' : '0';
    return s;
}
// Viewing means that all five fields refuse input; the dark grey text is checked on Text2 alone.
bool viewLook(FrmMBmanager& w) {
    return w.Text1->isReadOnly() && w.Text2->Locked() && w.Text3->Locked() && w.Combopart->Locked() &&
           w.Comboassort->Locked() && w.Text2->palette().color(QPalette::Text) == QColor(0x40, 0x40, 0x40);
}
}  // namespace

// The manager is loaded first, then prepared for one of its uses, and only then shown. CurrentKey
// is the mbid of the shown template, or 0 for none, and Savebj names the running entry, "insert"
// or "update". Where the editor opens the manager, the steps inside it are handed to OnModal()
// before the click that opens it, because that click does not return until the manager is closed.
class TestTemplateManager : public SessionTest {
    Q_OBJECT

    // Parts 1 肝脏 and 2 胆囊 (stored in reverse), categories 甲 and 乙 of
    // 肝脏 and 丙 of 胆囊, one category of a part that is gone, and five
    // templates of which two are reachable through no tree node.
    void fixture() {
        env.sql("insert into bodypart (partid, partname) values (2, '胆囊'), (1, '肝脏'), (5, '脾')");
        // Category 4 belongs to part 9, which is not in bodypart, so no node can show it.
        env.sql("insert into assortpart (assortid, assortname, partid) values (3, '乙', 1), (1, '甲', 1), (2, '丙', 2),"
                 " (4, '孤', 9)");
        // Template 1 is in category 3 and template 2 in category 1, both of part 1. A list by mbid
        // gives 1, 2, while one by category would give 2, 1. Template 4 hangs on the detached
        // category and template 5 on a category that does not exist.
        env.sql("insert into templet (mbid, assortid, obligate1, checksymptom, checkconclusion) values"
                 " (1, 3, 'T1', '描述一', '意见一'), (2, 1, 'T2', '描述二', '意见二'), (3, 2, 'T3', '描述三', '意见三'),"
                 " (4, 4, 'T4', 'x', 'x'), (5, 99, 'T5', 'x', 'x')");
    }
    void open(FrmMBmanager& w, bool pickUse = false) {
        // Load comes before either Prepare call, which sets up the use on a window already filled.
        w.Load();
        if (pickUse) w.PrepareForPicking(); else w.PrepareForBrowsing();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private slots:
    void treeAndLists() {
        fixture();
        FrmMBmanager w;
        open(w);
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(w.windowTitle(), QString("模板管理"));
        QCOMPARE(w.size(), QSize(790, 570));
        QStringList tree;
        // Flattens the tree into one text per part, with the keys of its categories in brackets,
        // so that nesting and order are compared together.
        for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* part = w.TreeView1->topLevelItem(i);
            QStringList children;
            for (int c = 0; c < part->childCount(); ++c) children << w.TreeView1->KeyOf(part->child(c));
            tree << w.TreeView1->KeyOf(part) + "(" + children.join(',') + ")";
        }
        // A node's key is "ro" with the partid or "xu" with the assortid. Part 5 appears although
        // it has no category; category 4 does not appear at all.
        QCOMPARE(tree, (QStringList{"ro1(xu1,xu3)", "ro2(xu2)", "ro5()"}));
        // Until a template is shown, New is the only button enabled.
        QCOMPARE(buttons(w), QString("10000"));
        QVERIFY(emptyLook(&w));
        // A part lists the templates of all its categories, by mbid.
        clickNode(w, "ro1");
        QCOMPARE(gridRows(&w), (QStringList{"1|T1", "2|T2"}));
        // Choosing a node also shows the first template of its list, without a click in the grid.
        QCOMPARE(w.CurrentKey, 1);
        QCOMPARE(w.Text1->text(), QString("T1"));
        QCOMPARE(w.Combopart->Text(), QString("肝脏"));
        QCOMPARE(w.Comboassort->Text(), QString("乙"));
        // The category comes from the template itself: the node clicked was the part, whose first
        // category is 甲, not 乙.
        QCOMPARE(w.Comboassort->Tag, QString("3"));
        QCOMPARE(w.Text2->Text(), QString("描述一"));
        QCOMPARE(w.Text3->Text(), QString("意见一"));
        QVERIFY(viewLook(w));
        QCOMPARE(buttons(w), QString("11101"));
        clickCell(&w, 2, 1);
        QCOMPARE(w.Comboassort->Text(), QString("甲"));
        QCOMPARE(w.Text1->text(), QString("T2"));
        // A category lists its own.
        clickNode(w, "xu2");
        QCOMPARE(gridRows(&w), QStringList{"3|T3"});
        QCOMPARE(w.Combopart->Tag, QString("2"));
        // A part without templates clears the fields and disables 载入模板.
        clickNode(w, "ro5");
        QVERIFY(emptyLook(&w));
        QCOMPARE(w.CurrentKey, 0);
        QCOMPARE(w.Text1->text(), QString());
        QCOMPARE(w.Text2->Text(), QString());
        QCOMPARE(buttons(w), QString("10000"));
        // Clicking the placeholder row does nothing.
        clickCell(&w, 1, 1);
        // The placeholder row carries no mbid, so the click must neither read a template nor raise
        // a message.
        QCOMPARE(w.CurrentKey, 0);
        QVERIFY(env.messages.isEmpty());
    }

    void pickHandsOverAndAppends() {
        fixture();
        editor::DataRecord editor;
        editor.Load();
        editor.ApplyState(editor::EditorState::New);
        // The part and opinion fields start filled and Text15 starts empty, so both ways of
        // appending are covered.
        editor.SetFieldText("Combopart", "胆囊");
        editor.SetFieldText("Text16", "旧意见");
        // The second round loads the same template again, to show that a repeat is appended and
        // not dropped.
        for (int round = 0; round < 2; ++round) {
            OnModal("FrmMBmanager", [](QWidget* modal) {
                auto* w = static_cast<FrmMBmanager*>(modal);
                QVERIFY(w->ButtnLoad->isVisible());
                // Load stays disabled until a template is shown; the click on the part node shows
                // template 1 and enables it.
                QVERIFY(!w->ButtnLoad->isEnabled());
                clickNode(*w, "ro1");
                QVERIFY(w->ButtnLoad->isEnabled());
                click(w, "ButtnLoad");
            });
            editor.Buttnmbzr_Click();
        }
        // Parts are joined by a comma, and 肝脏 is added again although it is already in the field.
        QCOMPARE(editor.FieldText("Combopart"), QString("胆囊,肝脏,肝脏"));
        // Descriptions are separated by an empty line, opinions by a single line break. The first
        // description goes into an empty field and so gets no separator before it.
        QCOMPARE(editor.FieldText("Text15"), QString("描述一\r\n\r\n描述一"));
        QCOMPARE(editor.FieldText("Text16"), QString("旧意见\r\n意见一\r\n意见一"));
        // Closed otherwise, nothing is handed over.
        OnModal("FrmMBmanager", [](QWidget* modal) { click(modal, "ButtnQuit"); });
        editor.Buttnmbzr_Click();
        QCOMPARE(editor.FieldText("Text16"), QString("旧意见\r\n意见一\r\n意见一"));
        // Browsing never shows 载入模板.
        FrmMBmanager w;
        open(w);
        QVERIFY(!w.ButtnLoad->isVisible());
    }

    void storeTheEditorsTexts() {
        fixture();
        editor::DataRecord editor;
        editor.Load();
        editor.ApplyState(editor::EditorState::New);
        // The line break and the quotation marks must come through the manager and the database
        // unchanged.
        editor.SetFieldText("Text15", "肝脏大小正常,\r\n\"回声\"均匀");
        editor.SetFieldText("Text16", "肝脏未见异常");
        OnModal("FrmMBmanager", [this](QWidget* modal) {
            auto* w = static_cast<FrmMBmanager*>(modal);
            // The manager opens with the entry already running, so Save works without New.
            QCOMPARE(w->Savebj, QString("insert"));
            QCOMPARE(buttons(*w), QString("00010"));
            QVERIFY(!w->Text1->isReadOnly());
            QCOMPARE(w->Text2->Text(), QString("肝脏大小正常,\r\n\"回声\"均匀"));
            w->Text1->setText("正常肝'");
            pick(w->Combopart, 0);  // 肝脏 (the part list in stored order)
            // The part is picked first because the category list holds the categories of the
            // chosen part.
            pick(w->Comboassort, 0);  // 甲
            QCOMPARE(w->Comboassort->Tag, QString("1"));
            click(w, "ButtnSave");
            QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
            // After the save the grid holds just the new template, not the others of category 1;
            // template 2 is in that category but is not listed. The key 6 follows the highest one
            // of the fixture.
            QCOMPARE(gridRows(w), QStringList{"6|正常肝'"});
            QCOMPARE(w->CurrentKey, 6);
            QCOMPARE(buttons(*w), QString("11101"));
            click(w, "ButtnQuit");
        });
        editor.ButtnSwmb_Click();
        QCOMPARE(stored("select mbid, assortid, obligate1, checksymptom, checkconclusion from templet where mbid = 6"),
                 QString("6|1|正常肝'|肝脏大小正常,\r\n\"回声\"均匀|肝脏未见异常"));
        // Storing a template leaves the report's own texts as they were.
        QCOMPARE(editor.FieldText("Text15"), QString("肝脏大小正常,\r\n\"回声\"均匀"));
        QCOMPARE(editor.FieldText("Text16"), QString("肝脏未见异常"));
    }

    void saveChecks_data() {
        QTest::addColumn<QString>("blank");  // the field left empty or unpicked
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // No entry is running in this case, so no field is at fault and the focus is not checked.
        QTest::newRow("viewing") << "viewing" << "数据已经保存" << "";
        QTest::newRow("name") << "Text1" << "模板名称不能为空,请输入" << "Text1";
        QTest::newRow("description") << "Text2" << "超声描述不能为空,请输入" << "Text2";
        QTest::newRow("opinion") << "Text3" << "诊断意见不能为空,请输入" << "Text3";
        // Here the category is left unpicked as well, yet the message names the part: the part is
        // checked before the category.
        QTest::newRow("part") << "Combopart" << "请在部位列表中选择所属检查部位" << "Combopart";
        QTest::newRow("category") << "Comboassort" << "请在分类列表中选择所属二级分类" << "Comboassort";
    }
    void saveChecks() {
        QFETCH(QString, blank);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        fixture();
        FrmMBmanager w;
        open(w);
        if (blank == "viewing") {
            // Called directly, because Save is disabled while no entry is running.
            w.ButtnSave_Click();
        } else {
            click(&w, "ButtnNew");
            QCOMPARE(w.focusWidget(), w.Text2);
            QCOMPARE(buttons(w), QString("00010"));
            if (blank != "Text1") w.Text1->setText("名");
            if (blank != "Text2") w.Text2->SetText("描述");
            if (blank != "Text3") w.Text3->SetText("意见");
            // Index 1 is 胆囊; index 0 of its category list is then 丙, its only category.
            if (blank != "Combopart") pick(w.Combopart, 1);
            if (blank != "Comboassort" && blank != "Combopart") pick(w.Comboassort, 0);
            click(&w, "ButtnSave");
        }
        expectMessage(env, MsgIcon::Error, "错误", text);
        if (!focus.isEmpty()) QCOMPARE(w.focusWidget()->objectName(), focus);
        // A refused save must not leave a row behind: the five templates of the fixture are still
        // all there are.
        QCOMPARE(stored("select count(*) from templet"), QString("5"));
    }

    void updateAndDelete() {
        fixture();
        FrmMBmanager w;
        open(w);
        w.ButtnUpdate_Click();  // nothing shown yet (the button itself is disabled)
        expectMessage(env, MsgIcon::Error, "错误", "没有符合条件的数据记录");
        w.ButtnDel_Click();
        expectMessage(env, MsgIcon::Error, "系统错误", "请选择你要删除的模板");
        clickNode(w, "ro1");
        click(&w, "ButtnUpdate");
        QCOMPARE(w.Savebj, QString("update"));
        QVERIFY(!w.Text1->isReadOnly());
        w.Text1->setText("T1改");
        // The list for 肝脏 begins with 甲, key 1, so the template moves from category 3 to 1.
        pick(w.Comboassort, 0);  // 甲, the other category of 肝脏
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(stored("select assortid, obligate1 from templet where mbid = 1"), QString("1|T1改"));
        // The template stays in the list after the move, since both categories belong to the part
        // whose node was clicked.
        QCOMPARE(gridRows(&w), (QStringList{"1|T1改", "2|T2"}));
        QVERIFY(viewLook(w));
        env.answers.push_back(MsgAnswer::Cancel);
        // This click uses the queued Cancel; the second Delete has no queued answer and removes
        // the template.
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::None, "提示", "你将删除自动编号为 1 的模板,删除后将不能恢复.请确认是否删除?");
        QCOMPARE(stored("select count(*) from templet"), QString("5"));
        click(&w, "ButtnDel");
        env.messages.clear();
        QCOMPARE(gridRows(&w), QStringList{"2|T2"});
        // The next template in the list is shown after the deletion. Once the last one is gone,
        // the window returns to its empty state.
        QCOMPARE(w.CurrentKey, 2);
        QCOMPARE(w.Text1->text(), QString("T2"));
        click(&w, "ButtnDel");
        env.messages.clear();
        QVERIFY(emptyLook(&w));
        QCOMPARE(w.CurrentKey, 0);
        QCOMPARE(buttons(w), QString("10000"));
        QCOMPARE(stored("select mbid from templet"), QString("3;4;5"));
    }

    void withoutTheRightNoEditing() {
        fixture();
        // Replaces the default sign-in, under which New was enabled, before the window is made.
        SignInForTest("张医生", {1, 2});
        FrmMBmanager w;
        open(w, true);
        QCOMPARE(buttons(w), QString("00000"));
        clickNode(w, "ro1");
        // Loading a template into a report does not need the editing right: Load is enabled while
        // the other four buttons stay disabled.
        QCOMPARE(buttons(w), QString("00001"));
        clickNode(w, "ro5");
        QCOMPARE(buttons(w), QString("00000"));
    }

    // Part names and category names repeat, so only the keys tell them apart. Template 1 belongs
    // to the second 甲 of part 1, and template 2 to the 甲 of the other 肝脏.
    void categoriesOfOneNameKeepTheTemplatesOwn() {
        env.sql("insert into bodypart (partid, partname) values (1, '肝脏'), (2, '肝脏')");
        env.sql("insert into assortpart (assortid, assortname, partid) values (1, '甲', 1), (2, '甲', 1), (3, '甲', 2)");
        env.sql("insert into templet (mbid, assortid, obligate1, checksymptom, checkconclusion) values"
                 " (1, 2, 'A', 'd', 'c'), (2, 3, 'B', 'd', 'c')");
        FrmMBmanager w;
        open(w);
        clickNode(w, "xu2");
        QCOMPARE(w.Combopart->Tag, QString("1"));
        // The categories of part 1 are 1 and 2 in that order, so key 2 stands at index 1. A search
        // by name would stop at index 0.
        QCOMPARE(w.Comboassort->ListIndex(), 1);
        QCOMPARE(w.Comboassort->Tag, QString("2"));
        click(&w, "ButtnUpdate");
        // Saved without a change, the template must keep category 2; the final query would show 1
        // if the category were found again by name.
        click(&w, "ButtnSave");
        clickNode(w, "xu3");
        QCOMPARE(w.Combopart->Tag, QString("2"));
        QCOMPARE(w.Comboassort->Tag, QString("3"));
        click(&w, "ButtnUpdate");
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(stored("select mbid, assortid from templet"), QString("1|2;2|3"));
    }

    void failedReadShowsNoTemplate() {
        fixture();
        FrmMBmanager w;
        open(w, true);
        clickNode(w, "ro1");
        // The row is deleted behind the window's back, so the grid still lists template 2 but
        // reading it finds nothing.
        env.sql("delete from templet where mbid = 2");
        clickCell(&w, 2, 0);
        // Template 1 was shown until now. If its key or texts stayed, a following Update would
        // change template 1 under a row that names another.
        QCOMPARE(w.CurrentKey, 0);
        QCOMPARE(w.Text1->text(), QString());
        QCOMPARE(w.Text2->Text(), QString());
        QCOMPARE(buttons(w), QString("10000"));
        click(&w, "ButtnUpdate");
        QCOMPARE(env.messages.size(), 0);  // disabled
        QCOMPARE(stored("select obligate1 from templet where mbid = 1"), QString("T1"));
    }

    // The window closes only by 退 出, 载入模板 and the close box: the Escape
    // key leaves an entry in progress open.
    void escapeKeepsTheEntry_data() {
        QTest::addColumn<QString>("field");
        // The three fields are of different widget kinds, and each may treat Escape in its own way
        // before the window sees it.
        QTest::newRow("name") << "Text1";
        QTest::newRow("part") << "Combopart";
        QTest::newRow("description") << "Text2";
    }
    void escapeKeepsTheEntry() {
        QFETCH(QString, field);
        fixture();
        FrmMBmanager w;
        w.Load();
        // Puts the description and opinion into the window and starts an insert entry, which the
        // key press must not end.
        w.PrepareForStoring("描述", "意见");
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Text1->setText("名");
        QWidget* box = w.findChild<QWidget*>(field);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(w.Savebj, QString("insert"));
        QCOMPARE(w.Text1->text(), QString("名"));
        QCOMPARE(w.Text2->Text(), QString("描述"));
    }

    void captionsAndBand() {
        {
            // Each item's name is made from its own number, so a label shows which item its
            // caption was read from: N17 is item 17.
            env.sql("update bgxm set xmmc = 'N' || xmid");
            FrmMBmanager w;
            w.Load();
            QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QString("N17"));
            QCOMPARE(w.findChild<QLabel*>("Label4")->text(), QString("N19"));
            QCOMPARE(w.findChild<QLabel*>("Label5")->text(), QString("N20"));
            QCOMPARE(w.findChild<QLabel*>("Label3")->buddy(), w.Text1);
            const core::SkinPalette& s = core::Skin();
            // grab() paints the band into an image. Rows 0 and 21 and both outer columns must have
            // the frame colour, and row 20 the accent colour.
            const QImage band = w.PicTree->grab().toImage();
            QCOMPARE(band.pixelColor(5, 0), platform::WinColor(s.FrameColor));
            QCOMPARE(band.pixelColor(5, 21), platform::WinColor(s.FrameColor));
            QCOMPARE(band.pixelColor(5, 20), platform::WinColor(s.AccentColor));
            QCOMPARE(band.pixelColor(0, 100), platform::WinColor(s.FrameColor));
            QCOMPARE(band.pixelColor(band.width() - 1, 10), platform::WinColor(s.FrameColor));
        }
        // One missing item is enough. Load reports the error and the labels go back to their
        // built-in captions, Label1 too, although item 17 is still in the table.
        env.sql("delete from bgxm where xmid = '23'");
        FrmMBmanager w;
        w.Load();
        expectMessage(env, MsgIcon::Error, "错误", "打印项目设置错误");
        QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QString("部    位"));
        QCOMPARE(w.findChild<QLabel*>("Label5")->text(), QString("诊断意见"));
    }
};

// Provides main() and the QApplication that the windows need.
QTEST_MAIN(TestTemplateManager)
#include "test_template_manager.moc"
