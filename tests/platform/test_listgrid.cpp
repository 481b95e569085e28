// The list look shared by the list windows: the has-rows flag in HighLight and
// the grid-line colour, the placeholder row, appending into it, removing the
// last row back into it, and the drag collapse.
#include <QtTest>

#include "platform/flexgrid.h"
#include "platform/listgrid.h"
#include "platform/twips.h"

using platform::MSHFlexGrid;

namespace {
// Gives the grid two columns and a heading 21 pixels high. The second column is left-aligned so
// that its heading, expected centred, can be told apart from its cells.
void reset(MSHFlexGrid& g) {
    platform::ResetListGrid(g, {{"编号", 1200, MSHFlexGrid::AlignCenterCenter}, {"名称", 2000, MSHFlexGrid::AlignLeftCenter}},
                            21);
}
// An empty list still has two rows, the heading and a blank placeholder at row 1, so a row count
// alone cannot tell it from a list with one entry. A failed QCOMPARE here leaves only this helper;
// the calling test runs on.
void expectEmptyLook(const MSHFlexGrid& g) {
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.HighLight(), MSHFlexGrid::HighLightNever);
    QCOMPARE(g.GridColor(), platform::Rgb(255, 255, 255));
    QVERIFY(!platform::ListGridHasRows(g));
    QCOMPARE(g.TextMatrix(1, 0), QString());
    QCOMPARE(g.TextMatrix(1, 1), QString());
}
}  // namespace

// Each slot builds its own grid, so the tests do not depend on their order.
class TestListGrid : public QObject {
    Q_OBJECT

private slots:
    void resetGivesHeadingAndPlaceholder() {
        MSHFlexGrid g;
        // Leftover rows, text and a set flag, so that the reset has something to clear.
        g.SetRows(5);
        g.SetTextMatrix(3, 1, "old");
        platform::SetListGridHasRows(g, true);
        reset(g);
        expectEmptyLook(g);
        QCOMPARE(g.FixedRows(), 1);
        QCOMPARE(g.TextMatrix(0, 0), QString("编号"));
        QCOMPARE(g.TextMatrix(0, 1), QString("名称"));
        QCOMPARE(g.ColWidth(0), 1200);
        QCOMPARE(g.ColAlignment(1), int(MSHFlexGrid::AlignLeftCenter));
        QCOMPARE(g.ColAlignmentFixed(1), int(MSHFlexGrid::AlignCenterCenter));
        QCOMPARE(g.RowHeight(0), platform::PixelsToTwips(21));
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 0);
    }

    void appendFillsPlaceholderThenAdds() {
        MSHFlexGrid g;
        reset(g);
        // The first append returns 1 and leaves Rows at 2 because it fills the placeholder; the
        // second returns 2 and makes Rows 3.
        QCOMPARE(platform::AppendListGridRow(g, {"1", "甲"}), 1);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.HighLight(), MSHFlexGrid::HighLightAlways);
        QCOMPARE(g.GridColor(), platform::kSysButtonShadow);
        QCOMPARE(platform::AppendListGridRow(g, {"2", "乙"}), 2);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(platform::ListGridRow(g, 2), QStringList({"2", "乙"}));
        // The new row is selected whole.
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.RowSel(), 2);
        QCOMPARE(g.Col(), 0);
        QCOMPARE(g.ColSel(), 1);
    }

    void removeKeepsPlaceNextRowAndLastRowBecomesPlaceholder() {
        MSHFlexGrid g;
        reset(g);
        for (const char* key : {"1", "2", "3"}) platform::AppendListGridRow(g, {key, "x"});
        platform::SelectListGridRow(g, 3);
        // False means that data rows remain. Rows 0 to 3 become 0 to 2, so the selection has to
        // move up to 2.
        QVERIFY(!platform::RemoveListGridRow(g, 3));
        QCOMPARE(g.RowSel(), 2);  // the new last row
        platform::SelectListGridRow(g, 1);
        QVERIFY(!platform::RemoveListGridRow(g, 1));
        QCOMPARE(g.RowSel(), 1);
        QCOMPARE(g.TextMatrix(1, 0), QString("2"));  // the row that took its place
        // Only key "2" is left by now, so this removal returns true and brings the placeholder
        // back.
        QVERIFY(platform::RemoveListGridRow(g, 1));
        expectEmptyLook(g);
    }

    void dragCollapsesToTheEndRow() {
        MSHFlexGrid g;
        reset(g);
        for (const char* key : {"1", "2", "3"}) platform::AppendListGridRow(g, {key, "x"});
        g.SetRow(1);
        g.SetCol(1);
        // Row stays at 1 while RowSel goes to 3, as in a drag down three rows; the collapse must
        // keep the end row, not the start.
        g.SetRowSel(3);
        platform::CollapseListGridDrag(g);
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.RowSel(), 3);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(g.ColSel(), 1);
        // Within one row nothing changes.
        g.SetCol(0);
        platform::CollapseListGridDrag(g);
        QCOMPARE(g.ColSel(), 0);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here for the
// program to link.
QTEST_MAIN(TestListGrid)
#include "test_listgrid.moc"
