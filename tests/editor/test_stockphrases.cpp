// Stock phrases: the grid layout, storing a phrase, the category settings.
#include <QScrollBar>
#include <QtTest>

#include "core/data/database.h"
#include "core/data/inifile.h"
#include "editor/helperpanes/caret.h"
#include "editor/helperpanes/descriptionpane.h"
#include "editor/helperpanes/panegeometry.h"
#include "editor/helperpanes/stockphrases.h"
#include "tests/support/helperarea.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace editor;

namespace {
QVector<int> columns(std::initializer_list<std::pair<int, int>> runs) {
    QVector<int> out;
    for (auto [count, width] : runs)
        for (int i = 0; i < count; ++i) out << width;
    return out;
}
QVariant cell(int category, int row, int col) {
    core::QueryResult r = core::QueryRecords("select txtms from cyms where flid = ? and \"row\" = ? and col = ?",
                                             {category, row, col});
    return r.ok() ? r.rs().Value(0) : QVariant(QStringLiteral("<no row>"));
}
// Fills category 1 with "c1 r,c" and category 2 with "c2 r,c" in every installed cell.
void seedTwoCategories(TestEnv& env) {
    env.sql("update cyms set txtms = 'c' || flid || ' ' || \"row\" || ',' || col where flid in (1, 2)");
}

void pressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

QString ini(const TestEnv& env, const QString& key) {
    return core::ReadIniValue("system", key, "", env.path("options.ini"));
}
}  // namespace

class TestStockPhrases : public SessionTest {
    Q_OBJECT

public:
    TestStockPhrases() : SessionTest({.signIn = false}) {}

private slots:
    void gridLayout_data() {
        QTest::addColumn<int>("fit");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QVector<int>>("cols");
        QTest::addColumn<QVector<int>>("rows");
        QTest::newRow("fit 0") << 0 << QSize(1920, 1080) << columns({{3, 1600}, {2, 1740}})
                               << columns({{10, 286}});
        QTest::newRow("fit 1, 1024x768") << 1 << QSize(1024, 768) << columns({{3, 1600}, {2, 1740}})
                                         << columns({{10, 286}});
        QTest::newRow("fit 1, 1920x1080") << 1 << QSize(1920, 1080) << columns({{8, 2160}, {2, 2220}})
                                          << columns({{8, 358}});
        QTest::newRow("fit 1, 1366x768") << 1 << QSize(1366, 768) << columns({{5, 1814}, {2, 2170}})
                                         << columns({{10, 286}});
        QTest::newRow("fit 1, 1280x1024") << 1 << QSize(1280, 1024) << columns({{4, 1760}, {2, 2540}})
                                          << columns({{9, 318}});
        QTest::newRow("fit 1, 800x600") << 1 << QSize(800, 600) << columns({{1, 1460}, {2, 1730}})
                                        << columns({{11, 260}});
        // Too narrow for one column, and a hand-edited kz: still one column and one row.
        QTest::newRow("fit 1, 400x300") << 1 << QSize(400, 300) << columns({{1, 1210}}) << columns({{15, 191}});
        // Any kz other than 1 is laid out as kz 0 (the settings window shows it unticked).
        QTest::newRow("kz 2 as 0") << 2 << QSize(1920, 1080) << columns({{3, 1600}, {2, 1740}})
                                   << columns({{10, 286}});
        QTest::newRow("kz -1 as 0") << -1 << QSize(800, 600) << columns({{3, 1600}, {2, 1740}})
                                    << columns({{10, 286}});
    }
    void gridLayout() {
        QFETCH(int, fit);
        QFETCH(QSize, screen);
        QFETCH(QVector<int>, cols);
        QFETCH(QVector<int>, rows);
        const PhraseGridLayout g = LayoutPhraseGrid(fit, screen);
        QCOMPARE(g.columnWidths, cols);
        QCOMPARE(g.rowHeights, rows);
    }

    void installedCellsCoverEveryLayout() {
        // Every cell of every layout the grid can get has its row.
        int maxCols = 0, maxRows = 0;
        // The column count tends to 23 on ever wider screens and the row count to 21 on ever lower ones.
        for (QSize s : {QSize(3840, 2160), QSize(1024, 480), QSize(50000, 1)}) {
            const PhraseGridLayout g = LayoutPhraseGrid(1, s);
            maxCols = std::max(maxCols, static_cast<int>(g.columnWidths.size()));
            maxRows = std::max(maxRows, static_cast<int>(g.rowHeights.size()));
        }
        core::QueryResult r = core::QueryRecords(
            "select count(*), max(\"row\"), max(col) from cyms where flid between 1 and 8");
        QVERIFY(r.ok());
        QVERIFY(r.rs().Value(1).toInt() + 1 >= maxRows);
        QVERIFY(r.rs().Value(2).toInt() + 1 >= maxCols);
        QCOMPARE(r.rs().Value(0).toInt(), 8 * (r.rs().Value(1).toInt() + 1) * (r.rs().Value(2).toInt() + 1));
    }

    void storeTrimsAndAddsAMissingRow() {
        QVERIFY(StorePhrase(3, 2, 1, "  肝脏大小正常 ").ok());
        QCOMPARE(cell(3, 2, 1).toString(), QString("肝脏大小正常"));
        QCOMPARE(cell(3, 2, 2), QVariant());  // neighbours untouched
        QVERIFY(StorePhrase(3, 2, 1, "it's").ok());
        QCOMPARE(cell(3, 2, 1).toString(), QString("it's"));
        // A cell without a row keeps its phrase.
        env.sql("delete from cyms where flid = 4 and \"row\" = 0 and col = 0");
        QVERIFY(StorePhrase(4, 0, 0, "胆囊").ok());
        QCOMPARE(cell(4, 0, 0).toString(), QString("胆囊"));
        QVERIFY(StorePhrase(4, 0, 0, "胆囊壁").ok());
        core::QueryResult n = core::QueryRecords("select count(*) from cyms where flid = 4 and \"row\" = 0 and col = 0");
        QCOMPARE(n.rs().Value(0).toInt(), 1);
        QCOMPARE(cell(4, 0, 0).toString(), QString("胆囊壁"));
    }

    void paneLaysTheGridOutAndShowsTheRememberedCategory() {
        seedTwoCategories(env);
        core::WriteIniValue("system", "mrms", "2", env.path("options.ini"));
        editor::HelperPaneState state;
        HelperArea a(&state);
        a.window.show();
        QVERIFY(a.load(0, QSize(1920, 1080)));
        auto* grid = a.find<PhraseGrid>("Gridms");
        auto* tree = a.find<QTreeWidget>("TreeMS");
        QVERIFY(grid && tree && a.find<QLineEdit>("Textedit"));
        QCOMPARE(grid->Cols(), 5);
        QCOMPARE(grid->Rows(), 10);
        for (int c = 0; c < 5; ++c) QCOMPARE(grid->LaidOutColWidth(c), c < 3 ? 1600 : 1740);
        QCOMPARE(grid->LaidOutRowHeight(9), 286);
        QCOMPARE(state.DescriptionCategory, 2);
        QCOMPARE(grid->TextMatrix(0, 0), QString("c2 0,0"));
        QCOMPARE(grid->TextMatrix(9, 4), QString("c2 9,4"));
        // The tree: eight nodes keyed ms1 to ms8, captioned from the settings.
        QCOMPARE(tree->topLevelItemCount(), 8);
        QCOMPARE(tree->topLevelItem(0)->text(0), ini(env, "ms1"));
        QCOMPARE(tree->topLevelItem(7)->data(0, Qt::UserRole).toString(), QString("ms8"));

        // The pane: tree on the left, grid from 1260 twips, both as high as the pane.
        a.panes->ShowTab(a.btnMS);
        auto* pane = a.find<QWidget>("Picms");
        QCOMPARE(grid->x(), 84);
        QCOMPARE(grid->width(), pane->width() - 84);
        QCOMPARE(grid->height(), pane->height());
        QCOMPARE(tree->height(), pane->height());
        // The captions fit: no sideways scroll bar.
        QCoreApplication::processEvents();
        QVERIFY(!tree->horizontalScrollBar()->isVisible());

        // Clicking a node loads its category; cells without a row keep their text.
        env.sql("delete from cyms where flid = 1 and \"row\" = 0 and col = 1");
        const QRect node = tree->visualItemRect(tree->topLevelItem(0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node.center());
        QCOMPARE(state.DescriptionCategory, 1);
        QCOMPARE(grid->TextMatrix(0, 0), QString("c1 0,0"));
        QCOMPARE(grid->TextMatrix(0, 1), QString("c2 0,1"));
        a.panes->WriteClosingSettings();
        QCOMPARE(ini(env, "mrms"), QString("1"));

        // The next opening shows category 1 again.
        editor::HelperPaneState next;
        HelperArea b(&next);
        QVERIFY(b.load(1, QSize(1920, 1080)));
        QCOMPARE(next.DescriptionCategory, 1);
        auto* grid2 = b.find<PhraseGrid>("Gridms");
        QCOMPARE(grid2->Cols(), 10);
        QCOMPARE(grid2->Rows(), 8);
        QCOMPARE(grid2->LaidOutColWidth(7), 2160);
        QCOMPARE(grid2->LaidOutColWidth(8), 2220);
        QCOMPARE(grid2->LaidOutRowHeight(0), 358);
        QCOMPARE(grid2->TextMatrix(7, 9), QString("c1 7,9"));
    }

    // Rows of a category that name no cell of the grid fill nothing; the others
    // fill their cell, a Null phrase as an empty one.
    void rowsWithoutAGridCellAreLeftOut() {
        seedTwoCategories(env);
        env.sql("insert into cyms (flid, \"row\", col, txtms) values (1, null, 0, 'no row'), (1, 0, null, 'no col'),"
                " (1, -1, 0, 'above'), (1, 0, 99, 'right')");
        env.sql("update cyms set txtms = null where flid = 1 and \"row\" = 1 and col = 1");
        editor::HelperPaneState state;
        HelperArea a(&state);
        QVERIFY(a.load());  // mrms = 1 from the default settings
        auto* grid = a.find<PhraseGrid>("Gridms");
        QCOMPARE(grid->TextMatrix(0, 0), QString("c1 0,0"));
        QCOMPARE(grid->TextMatrix(1, 1), QString());
        QCOMPARE(grid->TextMatrix(1, 2), QString("c1 1,2"));
        QVERIFY(env.messages.isEmpty());
    }

    void missingMrmsShowsAnEmptyGridWithoutAMessage() {
        seedTwoCategories(env);
        core::WriteIniValue("system", "mrms", "", env.path("options.ini"));
        editor::HelperPaneState state;
        HelperArea a(&state);
        QVERIFY(a.load());
        QCOMPARE(state.DescriptionCategory, 0);
        QCOMPARE(a.find<PhraseGrid>("Gridms")->TextMatrix(0, 0), QString());
        QVERIFY(env.messages.isEmpty());
        // A failing query shows its text under "系统错误".
        env.sql("drop table cyms");
        a.panes->PhrasePane()->LoadDescriptionGrid(1);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("系统错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
    }

    void enterEditEnterStoresTheTrimmedText() {
        seedTwoCategories(env);
        editor::HelperPaneState state;
        HelperArea a(&state);
        a.window.show();
        QVERIFY(a.load());  // mrms = 1 from the default settings
        a.panes->ShowTab(a.btnMS);
        auto* grid = a.find<PhraseGrid>("Gridms");
        auto* edit = a.find<QLineEdit>("Textedit");
        grid->SetRow(2);
        grid->SetCol(3);
        pressEnter(grid);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->text(), QString("c1 2,3"));
        QCOMPARE(edit->selectedText(), QString("c1 2,3"));
        // Placed over the cell: left 1260 + 3 columns, top 2 rows, one 10 twips smaller than the cell.
        QCOMPARE(edit->geometry(), QRect(qRound((1260 + 4800) / 15.0), qRound(572 / 15.0), qRound(1730 / 15.0),
                                         qRound(276 / 15.0)));
        QCOMPARE(a.panes->PhrasePane()->EditRow(), 2);
        QCOMPARE(a.panes->PhrasePane()->EditCol(), 3);
        // Escape does nothing: the editor stays open and the window keeps the key.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(edit->isVisible());
        edit->setText(" 肝脏形态正常 ");
        pressEnter(edit);
        QVERIFY(!edit->isVisible());
        QCOMPARE(grid->TextMatrix(2, 3), QString(" 肝脏形态正常 "));
        QCOMPARE(cell(1, 2, 3).toString(), QString("肝脏形态正常"));
        QCOMPARE(cell(2, 2, 3).toString(), QString("c2 2,3"));
        QVERIFY(env.messages.isEmpty());

        // Unchanged text: no statement runs (the table keeps what was put there meanwhile).
        env.sql("update cyms set txtms = 'elsewhere' where flid = 1 and \"row\" = 2 and col = 3");
        pressEnter(grid);
        QVERIFY(edit->isVisible());
        pressEnter(edit);
        QVERIFY(!edit->isVisible());
        QCOMPARE(cell(1, 2, 3).toString(), QString("elsewhere"));

        // A click on the grid ends an open edit without storing.
        grid->SetRow(0);
        grid->SetCol(0);
        pressEnter(grid);
        edit->setText("not stored");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 1).center());
        QVERIFY(!edit->isVisible());
        QCOMPARE(cell(1, 0, 0).toString(), QString("c1 0,0"));
        // Enter in the hidden editor does nothing.
        a.panes->PhrasePane()->CommitDescriptionEdit();
        QCOMPARE(cell(1, 0, 0).toString(), QString("c1 0,0"));
    }

    void editStoresToTheCellItOpenedOn() {
        seedTwoCategories(env);
        editor::HelperPaneState state;
        HelperArea a(&state);
        QVERIFY(a.showOnTab(a.btnMS));
        auto* grid = a.find<PhraseGrid>("Gridms");
        auto* edit = a.find<QLineEdit>("Textedit");
        grid->SetRow(2);
        grid->SetCol(3);
        pressEnter(grid);
        QVERIFY(edit->isVisible());
        // Another cell and another category become current while the editor is open.
        grid->SetRow(4);
        grid->SetCol(1);
        state.DescriptionCategory = 2;
        edit->setText("胆囊");
        pressEnter(edit);
        QVERIFY(!edit->isVisible());
        QCOMPARE(cell(1, 2, 3).toString(), QString("胆囊"));
        QCOMPARE(grid->TextMatrix(2, 3), QString("胆囊"));
        QCOMPARE(cell(1, 4, 1).toString(), QString("c1 4,1"));
        QCOMPARE(cell(2, 2, 3).toString(), QString("c2 2,3"));
        QCOMPARE(grid->TextMatrix(4, 1), QString("c1 4,1"));
    }

    void editOfACellWithoutARowIsKept() {
        env.sql("delete from cyms where flid = 1 and \"row\" = 1 and col = 1");
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnMS));
        auto* grid = a.find<PhraseGrid>("Gridms");
        auto* edit = a.find<QLineEdit>("Textedit");
        grid->SetRow(1);
        grid->SetCol(1);
        pressEnter(grid);
        edit->setText("胆囊壁毛糙");
        pressEnter(edit);
        QVERIFY(!edit->isVisible());
        QCOMPARE(cell(1, 1, 1).toString(), QString("胆囊壁毛糙"));
    }

    void failedStoreKeepsTheEditorOpen() {
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnMS));
        auto* grid = a.find<PhraseGrid>("Gridms");
        auto* edit = a.find<QLineEdit>("Textedit");
        pressEnter(grid);
        env.sql("drop table cyms");
        edit->setText("x");
        pressEnter(edit);
        QVERIFY(edit->isVisible());
        QCOMPARE(grid->TextMatrix(0, 0), QString("x"));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("系统错误"));
    }

    void enterNearTheGridsBottom() {
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnMS));
        auto* grid = a.find<PhraseGrid>("Gridms");
        auto* edit = a.find<QLineEdit>("Textedit");
        // The body is 1935 twips high: row 6 begins at 1716 and is cut off; row 7 begins below.
        QCOMPARE(grid->HeightTwips(), 1935);
        grid->SetRow(7);
        grid->SetTopRow(0);
        pressEnter(grid);
        QVERIFY(!edit->isVisible());
        QCOMPARE(grid->TopRow(), 0);
        grid->SetRow(6);
        grid->SetCol(0);
        grid->SetTopRow(0);
        pressEnter(grid);
        QVERIFY(edit->isVisible());
        QCOMPARE(grid->TopRow(), 1);
        QCOMPARE(edit->y(), qRound((1716 - 276 - 1) / 15.0));
    }

    void doubleClickInsertsThePhraseWhileEditing() {
        seedTwoCategories(env);
        editor::HelperPaneState state;
        HelperArea a(&state);
        QVERIFY(a.showOnTab(a.btnMS));
        auto* grid = a.find<PhraseGrid>("Gridms");
        const QPoint cell11 = grid->CellRect(1, 1).center();
        // No findings box has had the focus yet: nothing goes in.
        a.text16->SetText("结论");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell11);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell11);
        QCOMPARE(a.text16->Text(), QString("结论"));
        a.window.activateWindow();
        a.text16->setFocus();
        QCoreApplication::processEvents();
        editor::SetSelection(a.text16, 2, 2);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell11);
        QCOMPARE(a.text16->Text(), QString("结论c1 1,1"));
        QCOMPARE(editor::GetSelection(a.text16).start, 8);
        // Viewing a report: no insertion.
        a.setEditing(false);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell11);
        QCOMPARE(a.text16->Text(), QString("结论c1 1,1"));
    }

    void renamingACategoryWritesItsCaption() {
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnMS));
        auto* tree = a.find<QTreeWidget>("TreeMS");
        a.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&a.window));
        QTreeWidgetItem* node = tree->topLevelItem(3);
        tree->setCurrentItem(node);
        tree->editItem(node, 0);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QVERIFY(editor->parentWidget() == tree->viewport());
        editor->setText("乳腺");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(node->text(0), QString("乳腺"));
        QCOMPARE(ini(env, "ms4"), QString("乳腺"));
        // An empty caption is written too, and the next opening shows it.
        node->setText(0, "");
        QCOMPARE(ini(env, "ms4"), QString());
        HelperArea b;
        QVERIFY(b.load());
        QCOMPARE(b.find<QTreeWidget>("TreeMS")->topLevelItem(3)->text(0), QString());
        QCOMPARE(b.find<QTreeWidget>("TreeMS")->topLevelItem(0)->text(0), ini(env, "ms1"));
        // A caption wider than the tree lets it scroll sideways.
        QVERIFY(!tree->horizontalScrollBar()->isVisible());
        node->setText(0, "一个比分类树宽得多的分类名称");
        QTRY_VERIFY(tree->horizontalScrollBar()->isVisible());
    }

    void helperTabsEndAnOpenEdit() {
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnMS));
        auto* grid = a.find<PhraseGrid>("Gridms");
        auto* edit = a.find<QLineEdit>("Textedit");
        pressEnter(grid);
        QVERIFY(edit->isVisible());
        // The pre-store tab keeps it (it shows again with the pane).
        a.panes->ShowTab(a.btnYC);
        QVERIFY(edit->isVisibleTo(a.panes->PhrasePane()));
        a.panes->ShowTab(a.btnCK);
        QVERIFY(!edit->isVisibleTo(a.panes->PhrasePane()));
    }

    void trimBlanksRemovesSpacesOnly() {
        QCOMPARE(TrimBlanks("  a b  "), QString("a b"));
        QCOMPARE(TrimBlanks("   "), QString());
        QCOMPARE(TrimBlanks("\ta\t"), QString("\ta\t"));
    }
};

QTEST_MAIN(TestStockPhrases)
#include "test_stockphrases.moc"
