// The helper panes inside the report editor window.
#include <QtTest>

#include "core/data/database.h"
#include "editor/datarecord.h"
#include "editor/helperpanes/descriptionpane.h"
#include "editor/helperpanes/helperpanes.h"
#include "editor/helperpanes/quickbuttonpane.h"
#include "editor/helperpanes/suggestionpane.h"
#include "platform/textbox.h"
#include "tests/support/editorsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;

class TestHelperPanesEditor : public SessionTest {
    Q_OBJECT

private slots:
    void panesWorkInTheEditor() {
        env.sql("insert into zymc (id, name, fl) values (1, '肝脏', null), (2, '±', 'V'), (3, '℃', 'V')");
        env.sql("update cyms set txtms = '胆囊大小正常' where flid = 2 and \"row\" = 1 and col = 2");
        SetSystemSetting("mrms", "2");
        DataRecord w;
        w.Load();
        QVERIFY(env.messages.isEmpty());
        // One pane of each name, ours.
        QCOMPARE(w.findChildren<QWidget*>("Piczymc").size(), 1);
        QVERIFY(qobject_cast<editor::SuggestionPane*>(EditorChild(w, "Piczymc")));
        QVERIFY(qobject_cast<editor::QuickButtonPane*>(EditorChild(w, "Picts")));
        QVERIFY(qobject_cast<editor::DescriptionPane*>(EditorChild(w, "Picms")));
        QCOMPARE(w.HelperArea()->SuggestionCount(), 50);
        QCOMPARE(w.findChildren<QWidget*>("btnTS").size(), 2);
        QCOMPARE(EditorChild<editor::PhraseGrid>(w, "Gridms")->TextMatrix(1, 2), QString("胆囊大小正常"));
        QCOMPARE(EditorChild<QTreeWidget>(w, "TreeMS")->topLevelItem(1)->text(0), QString("泌尿"));

        // Editing: typing in the description lists the words; a click inserts one.
        w.ApplyState(editor::EditorState::New);
        w.SelectHelperTab(0);
        w.show();
        w.activateWindow();
        auto* text15 = EditorChild<platform::TextBox>(w, "Text15");
        text15->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(w.PaneState().LastFocusedText, QString("Text15"));
        QTest::sendKeyEvent(QTest::Click, text15, Qt::Key_unknown, QString("肝"), Qt::NoModifier);
        auto* words = qobject_cast<editor::SuggestionPane*>(EditorChild(w, "Piczymc"));
        QCOMPARE(words->Caption(0), QString("肝脏"));
        QTest::mouseClick(words->Label(0), Qt::LeftButton);
        QCOMPARE(text15->Text(), QString("肝脏"));
        QVERIFY(w.PaneState().WordInserted);
        // A look-up without matches collapses the pane, and a resize of the window keeps it so.
        QTest::sendKeyEvent(QTest::Click, text15, Qt::Key_unknown, QString("星"), Qt::NoModifier);
        QCOMPARE(words->height(), 0);
        w.resize(w.width() - 40, w.height() - 30);
        QCoreApplication::processEvents();
        QCOMPARE(words->height(), 0);
        QCOMPARE(words->HeightTwips(), 0);

        // The window's tab switch closes an open phrase edit; the category shown goes back to the window.
        w.SelectHelperTab(2);
        auto* tree = EditorChild<QTreeWidget>(w, "TreeMS");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(4)).center());
        QCOMPARE(w.PaneState().DescriptionCategory, 5);
        auto* grid = EditorChild<editor::PhraseGrid>(w, "Gridms");
        QTest::keyClick(grid, Qt::Key_Return);
        auto* edit = EditorChild<QLineEdit>(w, "Textedit");
        QVERIFY(edit->isVisible());
        // Enter in the editor stores the phrase of category 5; the window's keys leave it alone.
        edit->setText(" 肝内胆管不扩张");
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!edit->isVisible());
        core::QueryResult stored =
            core::QueryRecords("select txtms from cyms where flid = 5 and \"row\" = 0 and col = 0");
        QVERIFY(stored.ok());
        QCOMPARE(stored.rs().Text(0), QString("肝内胆管不扩张"));
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(edit->isVisible());
        w.SelectHelperTab(1);
        QVERIFY(!edit->isVisibleTo(EditorChild(w, "Picms")));
        w.hide();
    }

    // A kz other than 0 and 1 lays the stock-phrase grid out as kz 0.
    void oddKzLaysThePhraseGridOutAsZero() {
        const auto layout = [](const char* kz) {
            SetSystemSetting("kz", kz);
            DataRecord w;
            w.Load();
            auto* grid = EditorChild<editor::PhraseGrid>(w, "Gridms");
            QList<int> widths{grid->Rows()};
            for (int c = 0; c < grid->Cols(); ++c) widths << grid->ColWidth(c);
            return widths;
        };
        const QList<int> zero = layout("0");
        QVERIFY(zero.size() > 2);  // rows and several columns
        QCOMPARE(layout("2"), zero);
    }
};

QTEST_MAIN(TestHelperPanesEditor)
#include "test_helperpanes_editor.moc"
