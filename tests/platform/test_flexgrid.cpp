// The list grid: cells addressed over all rows with the heading row
// included, sizes in twips, current cell and selection end, rows added and
// removed, and the mouse moving the selection end.
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

#include "platform/flexgrid.h"

using platform::MSHFlexGrid;

// Drives the grid through its own members and checks the results against what the underlying Qt
// table view reports. Each test builds a fresh grid, so no state passes from one to the next. With
// one fixed row, the grid's members count the heading as row 0 while Qt's model and row calls
// start below it, so grid row r is Qt row r - 1; with no fixed rows the two numberings agree.
class TestFlexGrid : public QObject {
    Q_OBJECT

    static void fill(MSHFlexGrid& g, int rows, int cols) {
        // The size comes before the texts because writes outside the grid are ignored. Each text
        // names the cell's starting position, so after rows move a mismatch shows which cell was
        // read instead.
        g.SetRows(rows);
        g.SetCols(cols);
        g.SetFixedRows(1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) g.SetTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
    }

private slots:
    void headingRowCountsAsRowZero() {
        MSHFlexGrid g;
        fill(g, 4, 3);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.TextMatrix(0, 1), QString("0,1"));
        QCOMPARE(g.TextMatrix(3, 2), QString("3,2"));
        // The heading is the header, the rest are the table's rows.
        QCOMPARE(g.model()->rowCount(), 3);
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QString("0,1"));
        QCOMPARE(g.TextMatrix(4, 0), QString());  // outside reads as ""
        g.SetTextMatrix(9, 9, "x");                 // and ignores writes
        QCOMPARE(g.Rows(), 4);
    }

    void fixedRowsMoveTheFirstRow() {
        MSHFlexGrid g;
        fill(g, 3, 2);
        // The heading becomes an ordinary row here and a heading again below. The total stays at
        // 3, and the text of row 0 has to survive both moves.
        g.SetFixedRows(0);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(0, 0), QString("0,0"));
        QCOMPARE(g.TextMatrix(2, 1), QString("2,1"));
        QVERIFY(g.horizontalHeader()->isHidden());
        g.SetFixedRows(1);
        QCOMPARE(g.TextMatrix(0, 0), QString("0,0"));
        QCOMPARE(g.TextMatrix(1, 0), QString("1,0"));
    }

    void clearToNothingAndSetUpAgain() {
        MSHFlexGrid g;
        fill(g, 5, 4);
        g.Clear();
        g.SetFixedRows(0);
        g.SetRows(0);
        QCOMPARE(g.Rows(), 0);
        g.SetRows(2);
        g.SetFixedRows(1);
        g.SetCols(12);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.FixedRows(), 1);
        QCOMPARE(g.Cols(), 12);
        // Columns 0 to 3 held texts before the Clear, so their blanks show that nothing old comes
        // back; columns 4 to 11 are new.
        for (int c = 0; c < 12; ++c) {
            QCOMPARE(g.TextMatrix(0, c), QString());
            QCOMPARE(g.TextMatrix(1, c), QString());
        }
    }

    void sizesInTwips() {
        MSHFlexGrid g;
        fill(g, 3, 3);
        g.SetColWidth(0, 1100);
        // At 15 twips to the pixel, 1100 / 15 = 73.3, which gives 73 pixels. Reading back from
        // pixels would give 73 * 15 = 1095, so the set value must be remembered. It gives way once
        // Qt's own width changes: 80 * 15 = 1200.
        QCOMPARE(g.columnWidth(0), 73);
        QCOMPARE(g.ColWidth(0), 1100);  // reads back as set
        g.setColumnWidth(0, 80);         // dragged by the user
        QCOMPARE(g.ColWidth(0), 1200);
        g.SetColWidth(2, 0);  // hidden key column
        QVERIFY(g.isColumnHidden(2));
        QCOMPARE(g.ColWidth(2), 0);
        // The height of row 0 belongs to the horizontal header, not to a table row. Grid row 1
        // below is Qt row 0, where 300 / 15 = 20 pixels.
        g.SetRowHeight(0, 21 * 15);
        QCOMPARE(g.horizontalHeader()->height(), 21);
        QCOMPARE(g.RowHeight(0), 315);
        g.SetRowHeight(1, 300);
        QCOMPARE(g.rowHeight(0), 20);
        QCOMPARE(g.RowHeight(1), 300);
        g.AddItem("new", 1);  // the height moves down with its row
        QCOMPARE(g.RowHeight(2), 300);
        QVERIFY(g.RemoveItem(1));
        QCOMPARE(g.RowHeight(1), 300);
    }

    void settingRowCollapsesTheSelection() {
        MSHFlexGrid g;
        fill(g, 6, 4);
        // The current cell is set before the selection end, because setting the row pulls the end
        // back to it. The block is rows 2 to 4 by columns 1 to 3, so (3, 2) is inside and (3, 0)
        // is not.
        g.SetRow(2);
        g.SetCol(1);
        g.SetRowSel(4);
        g.SetColSel(3);
        QVERIFY(g.IsCellSelected(3, 2));
        QVERIFY(!g.IsCellSelected(3, 0));
        QVERIFY(!g.IsCellSelected(0, 2));  // the heading is never selected
        g.SetSelectionMode(MSHFlexGrid::SelectionByRow);
        QVERIFY(g.IsCellSelected(3, 0));
        // Both ends collapse, even in row mode: RowSel follows to 5, and ColSel drops from 3 to
        // the current column 1.
        g.SetRow(5);
        QCOMPARE(g.RowSel(), 5);
        QCOMPARE(g.ColSel(), 1);
        g.SetCol(3);
        QCOMPARE(g.RowSel(), 5);
        QCOMPARE(g.ColSel(), 3);
    }

    void addAndRemoveRows() {
        MSHFlexGrid g;
        fill(g, 3, 2);
        // Tabs split the text into columns, and without an index the row goes to the end.
        g.AddItem("a\tb");
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(3, 0), QString("a"));
        QCOMPARE(g.TextMatrix(3, 1), QString("b"));
        g.AddItem("c", 1);
        QCOMPARE(g.TextMatrix(1, 0), QString("c"));
        QCOMPARE(g.TextMatrix(2, 0), QString("1,0"));
        // Row 4 is the last of five. After one removal the last is 3, so the current row has to
        // drop with it.
        g.SetRow(4);
        QVERIFY(g.RemoveItem(1));
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(1, 0), QString("1,0"));
        QCOMPARE(g.Row(), 3);  // the current row stays inside the grid
        QVERIFY(!g.RemoveItem(0));  // not the heading
        QVERIFY(g.RemoveItem(3));
        QVERIFY(g.RemoveItem(2));
        QCOMPARE(g.Rows(), 2);
        QVERIFY(!g.RemoveItem(1));  // not the last non-fixed row
        QCOMPARE(g.Rows(), 2);
    }

    void growingKeepsCellsAndTopRowScrolls() {
        MSHFlexGrid g;
        g.resize(300, 120);
        fill(g, 3, 2);
        g.SetRows(40);
        QCOMPARE(g.TextMatrix(2, 1), QString("2,1"));
        QCOMPARE(g.TextMatrix(39, 1), QString());
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Forty rows cannot fit in 120 pixels, so there is room to scroll. The heading does not
        // scroll, which makes row 1 the first top row.
        QCOMPARE(g.TopRow(), 1);
        g.SetTopRow(10);
        QCOMPARE(g.TopRow(), 10);
        // Shrinks the grid while it is scrolled past the new end; the rows that remain keep their
        // texts.
        g.SetRows(5);
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.TextMatrix(2, 1), QString("2,1"));
    }

    void mouseSetsTheCurrentCellAndDragMovesTheSelectionEnd() {
        MSHFlexGrid g;
        g.resize(400, 300);
        fill(g, 8, 3);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy up(&g, &MSHFlexGrid::MouseUp);
        // Model index row 1 is grid row 2, and index row 4 is grid row 5. visualRect answers in
        // viewport coordinates, so the mouse events go to the viewport.
        const QPoint p2 = g.visualRect(g.model()->index(1, 1)).center();  // row 2
        const QPoint p5 = g.visualRect(g.model()->index(4, 2)).center();  // row 5
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, p2);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 1);
        // A move has no button of its own; the held left button in the next argument is what marks
        // it as a drag.
        QMouseEvent move(QEvent::MouseMove, p5, g.viewport()->mapToGlobal(p5), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &move);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, p5);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.RowSel(), 5);
        QCOMPARE(g.ColSel(), 2);
        QCOMPARE(g.MouseRow(), 5);
        QCOMPARE(up.count(), 1);
        QCOMPARE(up.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
        // A right click moves the current cell too.
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, p2);
        QCOMPARE(g.Row(), 2);
        // The plain click also collapses the selection, whose end was still at row 5 from the
        // drag.
        QCOMPARE(g.RowSel(), 2);
        QCOMPARE(up.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    }

    void keysMoveTheCurrentCell() {
        MSHFlexGrid g;
        fill(g, 5, 3);
        g.SetRow(1);
        g.SetCol(0);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.Row(), 2);
        QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.RowSel(), 3);
        // Three presses are enough to run into the heading whether the count starts from the
        // current row 2 or the selection end 3.
        QTest::keyClick(&g, Qt::Key_Up);
        QTest::keyClick(&g, Qt::Key_Up);
        QTest::keyClick(&g, Qt::Key_Up);
        QCOMPARE(g.Row(), 1);  // not into the heading
        QTest::keyClick(&g, Qt::Key_End);
        QCOMPARE(g.Col(), 2);
    }

    void alignmentsAndColours() {
        MSHFlexGrid g;
        fill(g, 2, 2);
        QCOMPARE(g.ColAlignment(0), int(MSHFlexGrid::AlignGeneral));
        g.SetColAlignment(0, MSHFlexGrid::AlignLeftCenter);
        g.SetColAlignmentFixed(0, MSHFlexGrid::AlignCenterCenter);
        QCOMPARE(g.ColAlignment(0), 1);
        QCOMPARE(g.ColAlignmentFixed(0), 4);
        // The heading's alignment is separate from the column's and reaches Qt through the
        // header's alignment role, with 4 turned into Qt's centre flags.
        QCOMPARE(Qt::Alignment(g.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt()),
                 Qt::AlignHCenter | Qt::AlignVCenter);
        g.SetGridColor(0xFFFFFF);
        QCOMPARE(g.GridColor(), platform::WinColorValue(0xFFFFFF));
        QVERIFY(g.styleSheet().contains("gridline-color: #ffffff"));
        g.SetHighLight(0);
        QCOMPARE(g.HighLight(), MSHFlexGrid::HighLightNever);
    }

    void paintsTheSelection() {
        MSHFlexGrid g;
        g.resize(300, 150);
        fill(g, 4, 2);
        // 1500 twips are 100 pixels, so both columns fit within the 300 pixel width and the
        // sampled cells are in view.
        g.SetColWidth(0, 1500);
        g.SetColWidth(1, 1500);
        g.SetBackColor(0xFFFFFF);
        g.SetBackColorSel(0x0000FF);  // red
        g.SetRow(2);
        g.SetCol(0);
        g.SetColSel(1);
        g.SetHighLight(1);
        const QImage on = g.grab().toImage();
        // The sample lies a few pixels inside the corner, clear of the cell's edge. It is taken
        // from column 1, which is selected but is not the current cell.
        const QPoint sel = g.CellRect(2, 1).topLeft() + QPoint(3, 3);
        const QPoint other = g.CellRect(3, 1).topLeft() + QPoint(3, 3);
        QCOMPARE(on.pixelColor(sel), QColor(255, 0, 0));
        QCOMPARE(on.pixelColor(other), QColor(255, 255, 255));
        // The selection itself stays set; only its painting is turned off, so the same pixel shows
        // the normal back colour.
        g.SetHighLight(0);
        QCOMPARE(g.grab().toImage().pixelColor(sel), QColor(255, 255, 255));
    }

    // A merged row shows runs of equal, non-empty texts as one cell; empty
    // neighbours stay apart, and the spans follow the texts.
    void mergedRowsAndColumnsShowAsSpans() {
        MSHFlexGrid g;
        g.SetFixedRows(0);
        g.SetRows(4);
        g.SetCols(4);
        for (int c = 0; c < 3; ++c) g.SetTextMatrix(0, c, "title");
        g.SetMergeRow(0, true);
        // Columns 0 to 2 share a text and span 3; column 3 is empty and stays alone. With no fixed
        // rows, Qt's row numbers here are the grid's own.
        QCOMPARE(g.columnSpan(0, 0), 3);
        QCOMPARE(g.columnSpan(0, 3), 1);
        g.SetTextMatrix(0, 1, "other");  // the run breaks
        QCOMPARE(g.columnSpan(0, 0), 1);
        g.SetMergeRow(1, true);            // empty cells never join
        QCOMPARE(g.columnSpan(1, 0), 1);
        g.SetTextMatrix(1, 2, "a");
        g.SetTextMatrix(2, 2, "a");
        g.SetTextMatrix(3, 2, "a");
        g.SetMergeCol(2, true);
        // Rows 1 to 3 of column 2 hold the same text, so the run starts at row 1 and covers three
        // rows. Cutting the grid to two rows later leaves only row 1 of it.
        QCOMPARE(g.rowSpan(1, 2), 3);
        g.SetMergeRow(0, false);
        g.SetRows(2);                      // rows beyond the size lose their flags
        QCOMPARE(g.rowSpan(1, 2), 1);
        g.SetRows(4);
        QVERIFY(!g.MergeRow(3));
    }

    // The cell font and alignment members work on the current cell; a cell
    // without its own reads the grid's font and its column's alignment.
    void cellFontsOfTheCurrentCell() {
        MSHFlexGrid g;
        g.SetFixedRows(0);
        g.SetRows(3);
        g.SetCols(2);
        QFont f(QStringLiteral("宋体"));
        f.setPointSizeF(11.25);
        g.SetFont(f);
        g.SetColAlignment(1, MSHFlexGrid::AlignRightCenter);
        // The cell setters take no address, so the row and column must be set first to choose cell
        // (1, 0).
        g.SetRow(1);
        g.SetCol(0);
        g.SetCellFontSize(18);
        g.SetCellFontItalic(true);
        g.SetCellFontUnderline(true);
        g.SetCellFontStrikeThrough(true);
        g.SetCellFontName("Arial");
        g.SetCellAlignment(4);
        QCOMPARE(g.CellFontSize(), 18.0);
        QCOMPARE(g.CellFontName(), QString("Arial"));
        QVERIFY(g.CellFontItalic() && g.CellFontUnderline() && g.CellFontStrikeThrough());
        QCOMPARE(g.CellAlignment(), 4);
        g.SetCol(1);  // a cell of its own: the grid's font, the column's alignment
        QCOMPARE(g.CellFontSize(), 11.25);
        QCOMPARE(g.CellFontName(), QStringLiteral("宋体"));
        QVERIFY(!g.CellFontItalic());
        QCOMPARE(g.CellAlignment(), int(MSHFlexGrid::AlignRightCenter));
        // CellFont takes an address, so it still reads (1, 0) although the current cell is now (1,
        // 1).
        QCOMPARE(g.CellFont(1, 0).pointSizeF(), 18.0);
        // Clearing reaches cells other than the current one: (1, 0) falls back to the grid's 11.25
        // points and to general alignment, as column 0 has none set.
        g.ClearCellFormatting();
        QCOMPARE(g.CellFont(1, 0).pointSizeF(), 11.25);
        QCOMPARE(g.CellAlignmentAt(1, 0), int(MSHFlexGrid::AlignGeneral));
    }
};

// Widgets need a QApplication, which this macro creates before it runs the private slots as tests.
QTEST_MAIN(TestFlexGrid)
#include "test_flexgrid.moc"
