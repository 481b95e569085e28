/*
 * Runs a flex grid as a list that keeps a row under its heading even when it is empty. The row
 * count therefore cannot tell an empty list from a list of one, and the highlight setting carries
 * that fact instead. ResetListGrid sets up the empty state; appending the first row and removing
 * the last one switch it.
 */
#include "platform/listgrid.h"

#include "platform/flexgrid.h"
#include "platform/twips.h"

namespace platform {

namespace {
constexpr WinColorValue kWhite = Rgb(255, 255, 255);
}

// Changes only the look and the flag; the callers bring the rows themselves into line.
void SetListGridHasRows(MSHFlexGrid& grid, bool hasRows) {
    grid.SetHighLight(hasRows ? MSHFlexGrid::HighLightAlways : MSHFlexGrid::HighLightNever);
    grid.SetGridColor(hasRows ? kSysButtonShadow : kWhite);
}

bool ListGridHasRows(const MSHFlexGrid& grid) { return grid.HighLight() == MSHFlexGrid::HighLightAlways; }

void ResetListGrid(MSHFlexGrid& grid, std::initializer_list<ListGridColumn> columns, int headingHeightPixels) {
    ResetListGrid(grid, columns.begin(), int(columns.size()), headingHeightPixels);
}

void ResetListGrid(MSHFlexGrid& grid, const ListGridColumn* columns, int count, int headingHeightPixels) {
    // Nothing of an earlier list stays: no rows, then the heading and one row.
    grid.SetFixedRows(0);
    grid.SetRows(0);
    grid.SetRows(2);
    grid.SetFixedRows(1);
    grid.SetCols(count);
    for (int c = 0; c < count; ++c) {
        grid.SetTextMatrix(0, c, QString::fromUtf8(columns[c].heading));
        grid.SetColWidth(c, columns[c].width);
        grid.SetColAlignment(c, columns[c].alignment);
        grid.SetColAlignmentFixed(c, MSHFlexGrid::AlignCenterCenter);
    }
    grid.SetRowHeight(0, PixelsToTwips(headingHeightPixels));
    SetListGridHasRows(grid, false);
    grid.SetRow(1);
    grid.SetCol(0);
}

void SetListGridRow(MSHFlexGrid& grid, int row, const QStringList& cells) {
    // value() yields an empty string past the end, so a short list also clears what the row held
    // before, and surplus cells are ignored.
    for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(row, c, cells.value(c));
}

QStringList ListGridRow(const MSHFlexGrid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(row, c);
    return cells;
}

void SelectListGridRow(MSHFlexGrid& grid, int row) {
    grid.SetRow(row);
    grid.SetCol(0);
    grid.SetRowSel(row);
    grid.SetColSel(grid.Cols() - 1);
}

int AppendListGridRow(MSHFlexGrid& grid, const QStringList& cells) {
    // After a reset there are 2 rows: the first append fills row 1, and the next one grows the
    // grid to 3 and fills row 2.
    if (ListGridHasRows(grid)) {
        grid.SetRows(grid.Rows() + 1);
    } else {
        if (grid.Rows() <= grid.FixedRows()) grid.SetRows(grid.FixedRows() + 1);
        SetListGridHasRows(grid, true);
    }
    const int row = grid.Rows() - 1;
    SetListGridRow(grid, row, cells);
    SelectListGridRow(grid, row);
    return row;
}

bool RemoveListGridRow(MSHFlexGrid& grid, int row) {
    // Nothing is removed for a heading or out-of-range row, but the result still tells whether the
    // list is empty.
    if (row < grid.FixedRows() || row >= grid.Rows()) return !ListGridHasRows(grid);
    if (grid.Rows() - grid.FixedRows() <= 1) {
        // The last row: a fresh empty row takes its place as the placeholder.
        grid.SetRows(grid.Rows() + 1);
        // The spare row was added first, so the grid does not drop to its heading alone: 2 rows
        // become 3, then 2 again, with the blank one at row 1.
        grid.RemoveItem(row);
        SetListGridHasRows(grid, false);
        return true;
    }
    grid.RemoveItem(row);
    return false;
}

void CollapseListGridDrag(MSHFlexGrid& grid) {
    if (grid.RowSel() == grid.Row()) return;
    // RowSel is not written here; the collapse depends on SetRow bringing the selection's end
    // along to the new row.
    grid.SetRow(grid.RowSel());
    grid.SetColSel(grid.Cols() - 1);
}

}  // namespace platform
