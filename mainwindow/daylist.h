#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;
namespace core { struct DayListReport; }
namespace platform { class MSHFlexGrid; }

// The main window's list of the reports of one report date (the grid
// MSHFlexGrid1): a heading row and twelve columns. The editor patches it
// after a save or delete and the print preview reads the selected key, both
// by the column numbers below.
namespace mainwindow {

enum DayListColumn : int {
    kDayListExamNumber = 0,   // 检查号, named by the delete question
    kDayListPatientName = 1,
    kDayListSex = 2,
    kDayListAge = 3,          // age directly followed by its unit: 35岁
    kDayListDepartment = 4,
    kDayListInpatient = 5,
    kDayListOutpatient = 6,
    kDayListRequester = 7,
    kDayListReportDate = 8,   // yyyy-mm-dd
    kDayListDoctor = 9,       // the report physician, compared by the own-report rule
    kDayListConclusion = 10,  // grows with the screen
    kDayListKey = 11,         // ctid as decimal text, hidden
};
constexpr int kDayListColumnCount = 12;

// Headings of the twelve columns.
QStringList DayListHeadings();
// Width of column 10 in twips: 4000 up to a 1024-pixel screen, plus the
// extra screen width beyond that.
int DayListConclusionWidth(int screenWidthPixels);
// Width of a column in twips on a screen of that width.
int DayListColumnWidth(int column, int screenWidthPixels);
// Screen width in pixels of the screen a widget is on.
int ScreenWidthPixels(const QWidget* widget);

// The twelve cell texts of a report, in column order.
QStringList DayListRowTexts(const core::DayListReport& report);

// The empty list: heading row and one blank row, headings, widths and
// alignments, highlight off, white grid lines, heading row BandHeight high.
void SetUpEmptyDayList(platform::MSHFlexGrid& grid, int screenWidthPixels);

// Fills the list with the reports whose report date is that date; a failing
// query is reported ("系统错误") and leaves the empty list.
void LoadDayList(platform::MSHFlexGrid& grid, const QDate& date, QWidget* messageParent = nullptr);

// The has-rows flag: the grid's highlight setting (1 with rows, 0 empty).
bool DayListHasRows(const platform::MSHFlexGrid& grid);
// Sets the flag and the grid-line colour that goes with it.
void SetDayListHasRows(platform::MSHFlexGrid& grid, bool hasRows);
// Writes the twelve cells of a row.
void SetDayListRow(platform::MSHFlexGrid& grid, int row, const QStringList& cells);
// The selected report (the row of the selection end): its key, its exam
// number, its report physician.
QString SelectedDayListText(const platform::MSHFlexGrid& grid, int column);

}  // namespace mainwindow
