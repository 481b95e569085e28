/*
 * Carries out the report commands on the selected row of the day list. Viewing, modifying and
 * deleting first check that the list has rows, the last two also whether the user may change that
 * report, and then pass on the row's hidden key. The editor gets a DayListPatcher so that the grid
 * follows what it stores, while deleting from here removes the grid row directly. AttachDayList
 * has to run before the other methods, since it sets the pointers they use.
 */
#include "mainwindow/reportcommands.h"

#include <QMenu>
#include <QWidget>

#include "core/data/apperror.h"
#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/session.h"
#include "core/tables/reports.h"
#include "editor/datarecord.h"
#include "mainwindow/daylist.h"
#include "mainwindow/daylistpatch.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/listgrid.h"
#include "platform/messagebox.h"
#include "platform/printers.h"
#include "printing/frmreport.h"
#include "query/frmfind.h"
#include "query/frmtj.h"

namespace mainwindow {

using core::DeleteReportRow;
using core::HasRight;
using core::Mmain;
using core::QueryResult;
using core::ShowQueryError;
using core::UserRight;

namespace {

using platform::kErrorTitle;
using platform::kSystemErrorTitle;
using platform::kNoticeTitle;

}  // namespace


void DayListCommands::AttachDayList(QWidget* window, platform::MSHFlexGrid* grid, platform::DTPicker* picker,
                                    QMenu* popup) {
    window_ = window, grid_ = grid, picker_ = picker, popup_ = popup;
    // The window is the context of the connection, so Qt ends it when the window is destroyed.
    QObject::connect(grid_, &platform::MSHFlexGrid::MouseUp, window_,
                     [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { GridMouseUp(button, pos); });
}

// The qualifier selects the free function, which this member of the same name would otherwise
// hide.
void DayListCommands::LoadDayList(const QDate& date) { mainwindow::LoadDayList(*grid_, date, window_); }

void DayListCommands::GridMouseUp(Qt::MouseButton button, QPoint position) {
    // Dragging can stretch the selection over several rows: pressed on row 3 and released on row
    // 6, Row is 3 and RowSel is 6. Row is then moved to 6, so one report stays selected, the one
    // the commands read through RowSel.
    if (grid_->RowSel() != grid_->Row()) {
        grid_->SetRow(grid_->RowSel());
        grid_->SetColSel(kDayListKey);
    }
    if (button != Qt::RightButton) return;
    // Row 0 is the heading, and an empty list still has a blank row that must not offer report
    // commands.
    if (!DayListHasRows(*grid_) || grid_->Row() == 0) return;
    if (popup_) popup_->popup(grid_->mapToGlobal(position));
}

bool DayListCommands::RequireRows(const QString& operation) {
    if (DayListHasRows(*grid_)) return true;
    platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle,
                          QStringLiteral("当前数据记录为空，不能进行%1操作").arg(operation), platform::MsgButtons::Ok,
                          window_);
    return false;
}

// Shows the refusal itself, so callers just return on false. It reads the selected row and
// therefore comes after RequireRows.
bool DayListCommands::MayChangeSelected(const QString& refusal) {
    if (HasRight(UserRight::EditOthersReports)) return true;
    // Exact, case-sensitive comparison with the report physician of the row.
    if (Mmain().CurrentUserName == SelectedDayListText(*grid_, kDayListDoctor)) return true;
    platform::ShowMessage(platform::MsgIcon::Information, kNoticeTitle, refusal, platform::MsgButtons::Ok, window_);
    return false;
}

void DayListCommands::NewReport_Click() {
    const QDate today = QDate::currentDate();
    // An added report is appended to whatever list is shown, with today's date in its row. The
    // list is switched to today first, or the new report would appear among those of another day.
    if (picker_ && picker_->Value() != today) {
        picker_->SetValue(today);
        LoadDayList(today);
    }
    editor::OpenNewReport(window_, DayListPatcher(*grid_));
}

void DayListCommands::ViewReport_Click() {
    if (!RequireRows(QStringLiteral("查看"))) return;
    editor::OpenReportInEditor(SelectedDayListText(*grid_, kDayListKey), editor::EditorLoadMode::View, true, window_,
                               DayListPatcher(*grid_));
}

void DayListCommands::ModifyReport_Click() {
    if (!RequireRows(QStringLiteral("修改"))) return;
    if (!MayChangeSelected(QStringLiteral("你没有修改其他人所建报告的权限，操作取消"))) return;
    editor::OpenReportInEditor(SelectedDayListText(*grid_, kDayListKey), editor::EditorLoadMode::Modify, true,
                               window_, DayListPatcher(*grid_));
}

void DayListCommands::DeleteReport_Click() {
    if (!RequireRows(QStringLiteral("删除"))) return;
    if (!MayChangeSelected(QStringLiteral("你没有删除其他人所建报告的权限，操作取消"))) return;
    const QString question = QStringLiteral("你将删除检查号为 ") + SelectedDayListText(*grid_, kDayListExamNumber) +
                             QStringLiteral(" 的报告,删除后将不能恢复,请确认是否删除?");
    if (platform::ShowMessage(platform::MsgIcon::None, kNoticeTitle, question, platform::MsgButtons::OkCancel,
                              window_) != platform::MsgAnswer::Ok)
        return;
    // Only the report row: the Study rows that name it stay as they are.
    const QueryResult result = DeleteReportRow(SelectedDayListText(*grid_, kDayListKey));
    // The grid row goes only after the query has succeeded; on failure the list keeps showing the
    // report.
    if (!result.ok()) {
        ShowQueryError(result, window_);
        return;
    }
    // The last report leaves one blank row under the heading and the empty look.
    platform::RemoveListGridRow(*grid_, grid_->RowSel());
}

void DayListCommands::PrintReport_Click() {
    if (platform::InstalledPrinters().isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Information, kNoticeTitle,
                              QStringLiteral("没有安装打印机，请安装后再进行此操作"), platform::MsgButtons::Ok,
                              window_);
        return;
    }
    try {
        // Tested here and not through RequireRows, because printing has its own message for an
        // empty list.
        if (!DayListHasRows(*grid_)) {
            platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle,
                                  QStringLiteral("当前记录集为空，没有需要打印的报告"), platform::MsgButtons::Ok,
                                  window_);
            return;
        }
        printing::OpenReportPreview(window_, printing::PreviewSource::MainWindow,
                                    SelectedDayListText(*grid_, kDayListKey));
    } catch (const core::AppError& e) {
        // A number of zero or more gets a leading space where a negative one has its sign: 53
        // becomes " 53" and -5 stays "-5".
        const QString number = e.number() >= 0 ? QStringLiteral(" %1").arg(e.number()) : QString::number(e.number());
        platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, number + QStringLiteral(": ") + e.description(),
                              platform::MsgButtons::Ok, window_);
    }
}

void DayListCommands::QueryReport_Click() { query::OpenReportQuery(window_); }

void DayListCommands::StatsReport_Click() {
    query::OpenStatistics(window_);
}

}  // namespace mainwindow
