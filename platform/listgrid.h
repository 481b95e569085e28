#pragma once
#include <QStringList>
#include <initializer_list>

namespace platform {

class MSHFlexGrid;

// One column of a list grid: heading, width in twips and the alignment of
// its cells (MSHFlexGrid::Alignment); headings are always centred.
struct ListGridColumn {
    const char* heading;
    int width;
    int alignment;
};

// The list look of every list window: the grid's HighLight setting doubles as
// the flag that tells whether the list has rows. With rows: HighLight 1 (the
// selection always shown) and grid lines in the button-shadow colour; empty:
// HighLight 0, white grid lines and one placeholder row of empty cells.
void SetListGridHasRows(MSHFlexGrid& grid, bool hasRows);
bool ListGridHasRows(const MSHFlexGrid& grid);

// The empty list: one heading row of that height (pixels) with the columns'
// headings, widths and alignments, one empty placeholder row, the empty look,
// the current cell on the placeholder row's first cell.
void ResetListGrid(MSHFlexGrid& grid, std::initializer_list<ListGridColumn> columns, int headingHeightPixels);
void ResetListGrid(MSHFlexGrid& grid, const ListGridColumn* columns, int count, int headingHeightPixels);

// Writes the cells of one row (cells past the list are left empty).
void SetListGridRow(MSHFlexGrid& grid, int row, const QStringList& cells);
QStringList ListGridRow(const MSHFlexGrid& grid, int row);

// Selects a row whole: current row and selection end that row, current
// column 0, selection end the last column.
void SelectListGridRow(MSHFlexGrid& grid, int row);

// Adds a row at the end of the list, or, in the empty look, writes it into
// the placeholder row and turns to the list look; then selects it whole.
// Returns its row.
int AppendListGridRow(MSHFlexGrid& grid, const QStringList& cells);

// Removes a row. The last data row is blanked into the placeholder row and
// the grid takes the empty look; returns true then (the list is empty).
bool RemoveListGridRow(MSHFlexGrid& grid, int row);

// After a drag over several rows, keeps only the row where the drag ended,
// selected from the current column to the last; a selection within one row
// is left as it is.
void CollapseListGridDrag(MSHFlexGrid& grid);

}  // namespace platform
