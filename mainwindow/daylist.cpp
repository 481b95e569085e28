/*
 * Fills the main window's grid with the reports of one day and answers questions about its columns
 * and selected row. A load empties the grid, reads the reports, sets up the headings with an empty
 * list and then replaces that with one row per report, so a failed read still leaves a usable
 * empty grid. Column numbers tie together the heading table, the row texts and the selection, and
 * the last column holds each report's key at zero width.
 */
#include "mainwindow/daylist.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/skin/skinpalette.h"
#include "core/tables/daylistrows.h"
#include "core/window/windowdesc.h"
#include "platform/flexgrid.h"
#include "platform/listgrid.h"
#include "platform/messagebox.h"
#include "platform/twips.h"

namespace mainwindow {

using core::GridColumn;
using core::SetGridColumns;
using core::ShowQueryError;
using core::Skin;
using core::WinColorValue;

namespace {

// Heading, width in twips (column 10 grows with the screen) and alignment.
constexpr GridColumn kColumns[kDayListColumnCount] = {
    {"检查号", 1100, platform::MSHFlexGrid::AlignCenterCenter},
    {"病人姓名", 1000, platform::MSHFlexGrid::AlignCenterCenter},
    {"性别", 660, platform::MSHFlexGrid::AlignCenterCenter},
    {"年龄", 660, platform::MSHFlexGrid::AlignCenterCenter},
    {"科室", 1400, platform::MSHFlexGrid::AlignCenterCenter},
    {"住院号", 1400, platform::MSHFlexGrid::AlignCenterCenter},
    {"门诊号", 1400, platform::MSHFlexGrid::AlignCenterCenter},
    {"申请医师", 1200, platform::MSHFlexGrid::AlignCenterCenter},
    {"报告日期", 1310, platform::MSHFlexGrid::AlignCenterCenter},
    {"检查医师", 1200, platform::MSHFlexGrid::AlignCenterCenter},
    {"诊断意见", 4000, platform::MSHFlexGrid::AlignLeftCenter},
    {"序号", 0, platform::MSHFlexGrid::AlignCenterCenter},
};

// The screen width at which the conclusion column has exactly its table width, and the fallback
// when no screen is found.
constexpr int kReferenceScreenWidth = 1024;
constexpr WinColorValue kWhite = 0xFFFFFF;

}  // namespace

QStringList DayListHeadings() {
    QStringList headings;
    for (const GridColumn& c : kColumns) headings << QString::fromUtf8(c.caption);
    return headings;
}

// Pixels beyond 1024 all go to this column: a 1280-pixel screen has 256 extra, or 3840 twips at 15
// per pixel, giving 7840. Narrower screens keep 4000, so the column never shrinks.
int DayListConclusionWidth(int screenWidthPixels) {
    const int extra = screenWidthPixels - kReferenceScreenWidth;
    if (extra <= 0) return kColumns[kDayListConclusion].width;
    return kColumns[kDayListConclusion].width +
           static_cast<int>(std::lround(static_cast<double>(extra) * platform::kTwipsPerPixel));
}

int DayListColumnWidth(int column, int screenWidthPixels) {
    // Out-of-range columns give 0, the same width as the key column, so 0 does not prove that a
    // column is invalid.
    if (column < 0 || column >= kDayListColumnCount) return 0;
    if (column == kDayListConclusion) return DayListConclusionWidth(screenWidthPixels);
    return kColumns[column].width;
}

int ScreenWidthPixels(const QWidget* widget) {
    QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : kReferenceScreenWidth;
}

// The order must match kColumns, because cells are placed by position alone.
QStringList DayListRowTexts(const core::DayListReport& r) {
    return {r.examNumber,
            r.patientName,
            r.sex,
            r.age,
            r.department,
            r.inpatientNumber,
            r.outpatientNumber,
            r.requestingPhysician,
            r.reportDate,
            r.reportPhysician,
            r.conclusion,
            r.key};
}

// The list-grid look of every list window (platform/listgrid.h).
void SetDayListHasRows(platform::MSHFlexGrid& grid, bool hasRows) { platform::SetListGridHasRows(grid, hasRows); }

bool DayListHasRows(const platform::MSHFlexGrid& grid) { return platform::ListGridHasRows(grid); }

void SetDayListRow(platform::MSHFlexGrid& grid, int row, const QStringList& cells) {
    // value(c) yields an empty string past the end, so a short list blanks the remaining cells and
    // extra entries are ignored.
    for (int c = 0; c < kDayListColumnCount; ++c) grid.SetTextMatrix(row, c, cells.value(c));
}

// Works for the zero-width key column as well, which is how a selected row can be traced back to
// its report.
QString SelectedDayListText(const platform::MSHFlexGrid& grid, int column) {
    return grid.TextMatrix(grid.RowSel(), column);
}

void SetUpEmptyDayList(platform::MSHFlexGrid& grid, int screenWidthPixels) {
    // One heading row plus one blank row, so the grid has a body row even with no reports.
    grid.SetRows(2);
    grid.SetFixedRows(1);
    SetGridColumns(&grid, kColumns);
    // Has to follow SetGridColumns, which is given the table's fixed width for this column.
    grid.SetColWidth(kDayListConclusion, DayListConclusionWidth(screenWidthPixels));
    for (int c = 0; c < kDayListColumnCount; ++c) grid.SetColAlignmentFixed(c, platform::MSHFlexGrid::AlignCenterCenter);
    SetDayListHasRows(grid, false);
    grid.SetRowHeight(0, platform::PixelsToTwips(Skin().BandHeight));
    grid.SetCol(kDayListKey);
    grid.SetColSel(kDayListKey);
}

void LoadDayList(platform::MSHFlexGrid& grid, const QDate& date, QWidget* messageParent) {
    // 1. No fixed rows, no rows.
    grid.SetFixedRows(0);
    grid.SetRows(0);
    // 2. The reports of that report date.
    const auto result = core::ReadDayListReports(date);
    // 3. The empty list.
    SetUpEmptyDayList(grid, ScreenWidthPixels(&grid));
    // 4. The rows, or the message of a failure.
    if (result.ok()) {
        const int count = int(result.value.size());
        // The extra row is the heading: five reports need six rows, and grid row i shows report i
        // - 1.
        grid.SetRows(count + 1);
        SetDayListHasRows(grid, true);
        for (int i = 1; i <= count; ++i) SetDayListRow(grid, i, DayListRowTexts(result.value[std::size_t(i - 1)]));
        // The commands act on the row of the selection end: after a fill that
        // is the first report, as if the user had clicked it (not the heading).
        grid.SetRow(1);
        grid.SetRowSel(1);
        grid.SetColSel(kDayListKey);
    } else if (!result.noRows()) {
        // A day without reports is no error: it skips this message and keeps the empty list.
        ShowQueryError(result, messageParent);
    }
}

}  // namespace mainwindow
