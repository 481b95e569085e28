// The body parts, part categories and vocabulary windows: their message
// tables, keys from the database read back by the key of the row just
// inserted (also when names repeat), deleted parts leaving their categories
// stored but unlisted, categories keeping their own part among parts of one
// name, and the vocabulary's Null keyword and quick buttons in the editor.
#include <QtTest>

#include "core/data/database.h"
#include "editor/datarecord.h"
#include "platform/combobox.h"
#include "templates/frmck.h"
#include "templates/frmmbassort.h"
#include "templates/frmmbpart.h"
#include "tests/support/cataloguesupport.h"
#include "tests/support/editorsupport.h"
#include "tests/support/sessiontest.h"

using namespace cataloguetest;
using platform::ComboBox;
using platform::MsgAnswer;
using platform::MsgIcon;

// The icon column of messages_data() travels through QTest::addColumn and QFETCH as a metatype.
// The declaration has to stand at global scope, ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(platform::MsgIcon)

namespace {
// Gives null when the window has no ComboBox of that object name; the callers use the result
// unchecked.
ComboBox* combo(QWidget* w, const char* name) { return w->findChild<ComboBox*>(name); }
// Picks as a user would. QComboBox emits activated only for user action, so setCurrentIndex alone
// would leave the window's handler for a pick unrun; the signal is therefore emitted by hand,
// after the index is set and while the popup is open.
void pick(ComboBox* box, int index) {
    static_cast<QComboBox*>(box)->showPopup();
    box->setCurrentIndex(index);
    emit box->activated(index);
    static_cast<QComboBox*>(box)->hidePopup();
}
// Sends the whole text as one key press to the inner line edit, which inserts it without a list
// entry being picked. The box must be editable, since lineEdit() is null otherwise.
void typeInto(ComboBox* box, const QString& text) {
    box->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box->lineEdit(), &press);
}
// Row 0 is the heading and is skipped. Cells are joined by '|', so an empty three-column
// placeholder row reads "||".
QStringList gridRows(QWidget* w) {
    QStringList rows;
    for (int r = 1; r < grid(w)->Rows(); ++r) rows << platform::ListGridRow(*grid(w), r).join('|');
    return rows;
}
}  // namespace

// Each test drives a window through its buttons, then compares three things: the grid, the table
// behind it and the window's CurrentId. Messages collect in env.messages, and expectMessage()
// takes the one it checks, which is why later isEmpty() checks hold without a clear. Answers to a
// question are queued in env.answers before the click that asks it; with none queued the deletion
// goes ahead.
class TestTemplateCatalogues : public SessionTest {
    Q_OBJECT

    void addPart(templates::FrmMBpart& w, const QString& name) {
        // New has to come first: Save outside an entry only reports that the data is already
        // saved.
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText(name);
        click(&w, "ButtnSave");
    }

private slots:
    // --- the message tables ---------------------------------------------------------

    void messages_data() {
        // The values of each newRow below must follow this column order, as QTest matches them by
        // position and type.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("step");  // update, delete or save on the empty list; or "new" then save
        QTest::addColumn<platform::MsgIcon>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("part update") << "part" << "update" << MsgIcon::Error << "错误" << "没有符合条件的数据记录";
        QTest::newRow("part delete") << "part" << "delete" << MsgIcon::Error << "系统错误"
                                     << "请选择你要删除的检查部位";
        QTest::newRow("part viewing") << "part" << "save" << MsgIcon::Error << "错误" << "数据已经保存";
        QTest::newRow("part no name") << "part" << "new" << MsgIcon::Error << "错误" << "检查部位名称不能为空,请输入";
        QTest::newRow("category update") << "assort" << "update" << MsgIcon::Error << "错误"
                                         << "没有符合条件的数据记录";
        QTest::newRow("category delete") << "assort" << "delete" << MsgIcon::Error << "系统错误"
                                         << "请选择你要删除的记录";
        QTest::newRow("category viewing") << "assort" << "save" << MsgIcon::Error << "错误" << "数据已经保存";
        QTest::newRow("category no name") << "assort" << "new" << MsgIcon::Error << "错误"
                                          << "分类名称不能为空,请输入";
        QTest::newRow("term update") << "term" << "update" << MsgIcon::Error << "错误" << "没有符合条件的数据记录";
        QTest::newRow("term delete") << "term" << "delete" << MsgIcon::Error << "系统错误" << "请选择你要删除的记录";
        QTest::newRow("term viewing") << "term" << "save" << MsgIcon::Error << "错误" << "数据已经保存";
        QTest::newRow("term no name") << "term" << "new" << MsgIcon::Error << "错误" << "专业名词不能为空,请输入";
    }
    // The window name picks the class, and all three are driven through the common CatalogueWindow
    // base. A name outside part, assort and term would leave the pointer null.
    void messages() {
        QFETCH(QString, window);
        QFETCH(QString, step);
        QFETCH(platform::MsgIcon, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        std::unique_ptr<catalogues::CatalogueWindow> w;
        if (window == "part") w = std::make_unique<templates::FrmMBpart>();
        if (window == "assort") w = std::make_unique<templates::FrmMBassort>();
        if (window == "term") w = std::make_unique<templates::Frmck>();
        w->Load();
        w->show();
        QVERIFY(env.messages.isEmpty());
        clickCell(w.get(), 1, 1);  // the placeholder row
        // Clicking the placeholder row enables buttons although it holds no record, so update and
        // delete can reach their own checks for a missing record.
        QCOMPARE(buttonStates(w.get()), QString("1110"));
        if (step == "update") click(w.get(), "ButtnUpdate");
        if (step == "delete") click(w.get(), "ButtnDel");
        // The handler is called directly, so its own check is tested whether or not the button is
        // enabled.
        if (step == "save") w->ButtnSave_Click();
        if (step == "new") {
            click(w.get(), "ButtnNew");
            // The keyword is filled in so that the term is the only text left out.
            if (window == "term") line(w.get(), "Text2")->setText("V");
            click(w.get(), "ButtnSave");
        }
        expectMessage(env, icon, title, text);
        // None of these refusals may leave a record selected; 0 stands for no record.
        QCOMPARE(w->CurrentId(), 0);
    }

    // --- body parts -------------------------------------------------------------------

    void partsOwnKeysAndDelete() {
        templates::FrmMBpart w;
        w.Load();
        QVERIFY(emptyLook(&w));
        // Before any click on the placeholder row the state is "1000", against "1110" after one in
        // messages().
        QCOMPARE(buttonStates(&w), QString("1000"));
        addPart(w, "肝脏");
        QCOMPARE(grid(&w)->Rows(), 2);  // the placeholder row filled
        QVERIFY(listLook(&w));
        addPart(w, "肝脏");             // a second part of one name
        // The apostrophe must reach the table as text and not end the SQL string.
        addPart(w, "胆'囊");
        QVERIFY(env.messages.isEmpty());
        // Both parts named 肝脏 show their own key. Looking up the new row by name could have given
        // 1 or 2 for either of them.
        QCOMPARE(gridRows(&w), (QStringList{"1|肝脏", "2|肝脏", "3|胆'囊"}));
        QCOMPARE(stored("select * from bodypart"), QString("1|肝脏;2|肝脏;3|胆'囊"));
        // Update on the second acts on it.
        w.show();
        clickCell(&w, 2, 1);
        // Row 2 holds the second 肝脏, so the selection has to follow the key in the row. The save
        // below changes key 2 and leaves key 1 with the same old name.
        QCOMPARE(w.CurrentId(), 2);
        click(&w, "ButtnUpdate");
        line(&w, "Text1")->setText("肝");
        click(&w, "ButtnSave");
        QCOMPARE(stored("select * from bodypart"), QString("1|肝脏;2|肝;3|胆'囊"));
        QCOMPARE(gridRows(&w), (QStringList{"1|肝脏", "2|肝", "3|胆'囊"}));
        // Delete asks the two-line question; Cancel changes nothing.
        env.answers.push_back(MsgAnswer::Cancel);
        // The queued Cancel is used up by this click; the next Delete finds no queued answer and
        // is carried out.
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::None, "提示",
                      "你将删除自动编号为 2 的检查部位,删除后将不能恢复.\r\n"
                      "并且这个检查部位所对应的模板将成为不可使用的模板,请确认是否删除?");
        QCOMPARE(stored("select count(*) from bodypart"), QString("3"));
        click(&w, "ButtnDel");
        env.messages.clear();
        QCOMPARE(stored("select partid from bodypart"), QString("1;3"));
        // With key 2 gone, the selection moves on to the record that followed it.
        QCOMPARE(w.CurrentId(), 3);
        // A new part never gets the deleted id back.
        addPart(w, "脾");
        // The rows now hold keys 1, 3 and 4, so the added part stands in row 3.
        QCOMPARE(cell(&w, 3, 0), QString("4"));
    }

    // A category points to its part by key, not by name. Part 1 is deleted and a new 肝脏 gets key
    // 3, so category 1 still points to the absent part 1 and must not attach itself to the new
    // part of the same name.
    void deletedPartLeavesItsCategoriesDetached() {
        env.sql("insert into bodypart (partid, partname) values (1, '肝脏'), (2, '胆囊')");
        env.sql("insert into assortpart (assortid, assortname, partid) values (1, '肝囊肿', 1), (2, '胆结石', 2)");
        {
            templates::FrmMBpart w;
            w.Load();
            QCOMPARE(w.CurrentId(), 1);
            click(&w, "ButtnDel");
            env.messages.clear();
        }
        // The table still holds both categories; only the window's list, checked at the end,
        // leaves out the one without a part.
        QCOMPARE(stored("select count(*) from assortpart"), QString("2"));
        {
            templates::FrmMBpart w;
            w.Load();
            addPart(w, "肝脏");
            QCOMPARE(cell(&w, 2, 0), QString("3"));
        }
        templates::FrmMBassort categories;
        categories.Load();
        QCOMPARE(gridRows(&categories), QStringList{"2|胆结石|胆囊"});
    }

    void partReadBackFailureListsAgain() {
        // A key that names no row: the grid is listed again rather than showing
        // the new part under another key.
        env.sql("create trigger hide after insert on bodypart begin delete from bodypart where partid = new.partid; end");
        // The trigger removes this row at once but its key 1 stays used, so the next part gets key
        // 2. Row number and key then differ, and one cannot pass for the other.
        env.sql("insert into bodypart (partname) values ('旧')");
        env.sql("drop trigger hide");
        env.sql("insert into bodypart (partname) values ('肝脏')");
        // From here on an insert succeeds but leaves no row to read back.
        env.sql("create trigger hide after insert on bodypart begin delete from bodypart where partid = new.partid; end");
        templates::FrmMBpart w;
        w.Load();
        addPart(w, "胆囊");
        QVERIFY(env.messages.isEmpty());
        // The grid shows what the table really holds: 胆囊 is absent and the one stored part appears
        // under key 2.
        QCOMPARE(gridRows(&w), QStringList{"2|肝脏"});
        // The entry is over even though the read-back failed, and the listed record becomes the
        // current one.
        QCOMPARE(w.EditMode(), QString());
        QCOMPARE(w.CurrentId(), 2);
    }

    // --- part categories -----------------------------------------------------------

    void categoriesNeedAPickedPart() {
        {
            // No body parts: every new category stops at the part request.
            templates::FrmMBassort w;
            w.Load();
            QCOMPARE(combo(&w, "Text2")->ListCount(), 0);
            click(&w, "ButtnNew");
            line(&w, "Text1")->setText("肝囊肿");
            click(&w, "ButtnSave");
            expectMessage(env, MsgIcon::Error, "错误", "请在部位列表中选择所属检查部位");
        }
        // The keys 5 and 7 differ from the list positions 0 and 1, so storing a position instead
        // of a key would show up.
        env.sql("insert into bodypart (partid, partname) values (5, '肝脏'), (7, '胆囊')");
        templates::FrmMBassort w;
        w.Load();
        w.show();
        // Typing and the focus check below depend on keyboard focus, which Qt gives to a widget
        // only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // PartIds runs parallel to the combo box: the entry at index 1 is part 7.
        QCOMPARE(w.PartIds, (QVector<int>{5, 7}));
        click(&w, "ButtnNew");
        line(&w, "Text1")->setText("胆'结石");
        // Typed, even the exact name: refused and the box cleared.
        typeInto(combo(&w, "Text2"), "胆囊");
        click(&w, "ButtnSave");
        expectMessage(env, MsgIcon::Error, "错误", "请在部位列表中选择所属检查部位");
        // A refusal empties the box and puts the focus there, but the entry stays open: the next
        // Save works without another New.
        QCOMPARE(combo(&w, "Text2")->Text(), QString());
        QCOMPARE(w.focusWidget()->objectName(), QString("Text2"));
        pick(combo(&w, "Text2"), 1);
        // The pick leaves the part's key in Tag, and the same 7 is stored below, while the grid
        // shows the part's name.
        QCOMPARE(combo(&w, "Text2")->Tag, QString("7"));
        click(&w, "ButtnSave");
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(stored("select * from assortpart"), QString("1|胆'结石|7"));
        QCOMPARE(gridRows(&w), QStringList{"1|胆'结石|胆囊"});
        QCOMPARE(w.CurrentId(), 1);
        env.answers.push_back(MsgAnswer::Cancel);
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::None, "提示",
                      "你将删除自动编号为 1 的分类名称,删除后将不能恢复.\r\n"
                      "并且这个部位分类所对应的模板将成为不可使用的模板,请确认是否删除?");
        click(&w, "ButtnDel");
        env.messages.clear();
        QVERIFY(emptyLook(&w));
        QCOMPARE(gridRows(&w), QStringList{"||"});
        QCOMPARE(w.CurrentId(), 0);
    }

    // Two parts share a name, so the name cannot tell which one a category belongs to. Saving each
    // category without touching its part must keep partid 1 for the first and 2 for the second; a
    // search by name would give both the same part.
    void categoriesKeepTheirOwnPartOfOneName() {
        env.sql("insert into bodypart (partid, partname) values (1, '肝脏'), (2, '肝脏')");
        env.sql("insert into assortpart (assortid, assortname, partid) values (1, '甲', 1), (2, '乙', 2)");
        templates::FrmMBassort w;
        w.Load();
        w.show();
        QCOMPARE(combo(&w, "Text2")->Tag, QString("1"));
        for (int row : {1, 2}) {
            clickCell(&w, row, 1);
            const int own = cell(&w, row, 0).toInt();
            // Category 1 belongs to part 1 at index 0, category 2 to part 2 at index 1, hence the
            // key less one.
            QCOMPARE(combo(&w, "Text2")->ListIndex(), own - 1);
            click(&w, "ButtnUpdate");
            line(&w, "Text1")->setText(line(&w, "Text1")->text() + "2");
            click(&w, "ButtnSave");
            QVERIFY(env.messages.isEmpty());
        }
        QCOMPARE(stored("select * from assortpart"), QString("1|甲2|1;2|乙2|2"));
        // Changing only the part rewrites the part cell; the key stays.
        click(&w, "ButtnUpdate");
        pick(combo(&w, "Text2"), 0);
        click(&w, "ButtnSave");
        QCOMPARE(stored("select partid from assortpart where assortid = 2"), QString("1"));
        QCOMPARE(cell(&w, 2, 0), QString("2"));
    }

    // --- vocabulary -----------------------------------------------------------------

    void vocabularyNullKeywordAndQuickButtons() {
        templates::Frmck w;
        w.Load();
        QVERIFY(emptyLook(&w));
        // Unlike the part window, this one reports "1110" directly after Load, with no click.
        QCOMPARE(buttonStates(&w), QString("1110"));  // the placeholder row stands selected
        const auto add = [&](const QString& term, const QString& keyword) {
            click(&w, "ButtnNew");
            line(&w, "Text1")->setText(term);
            line(&w, "Text2")->setText(keyword);
            click(&w, "ButtnSave");
        };
        // An empty keyword is stored as Null, which stored() prints as <null>, while the grid
        // shows an empty cell.
        add("回声", "");
        add("无回声", "V");
        add("低回声", "V");
        add("回声", "V");  // one text twice: its own key
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(stored("select * from zymc"), QString("1|回声|<null>;2|无回声|V;3|低回声|V;4|回声|V"));
        QCOMPARE(gridRows(&w), (QStringList{"1|回声|", "2|无回声|V", "3|低回声|V", "4|回声|V"}));
        QCOMPARE(w.CurrentId(), 4);
        // Update keeps the key; an emptied keyword is stored as Null.
        click(&w, "ButtnUpdate");
        line(&w, "Text2")->clear();
        click(&w, "ButtnSave");
        QCOMPARE(stored("select fl from zymc where id = 4"), QString("<null>"));
        QCOMPARE(cell(&w, 4, 0), QString("4"));
        env.answers.push_back(MsgAnswer::Cancel);
        click(&w, "ButtnDel");
        expectMessage(env, MsgIcon::None, "提示", "你将删除编号为 4 的记录,删除后将不能恢复,请确认是否删除?");
        // The editor's quick buttons at its next opening, in id order.
        editor::DataRecord editor;
        editor.Load();
        QStringList captions;
        // findChildren returns the buttons in the order in which they were added to their parent,
        // so the list also checks their sequence.
        for (auto* b : editor.findChildren<platform::Qvbotton*>("btnTS")) captions << b->Caption();
        // Terms 2 and 3 still have keyword V. Term 1 never had one and term 4 lost its own above,
        // so neither gives a button.
        QCOMPARE(captions, (QStringList{"无回声", "低回声"}));
    }
};

// Supplies main() with a QApplication for the windows. The moc output is included after it because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestTemplateCatalogues)
#include "test_template_catalogues.moc"
