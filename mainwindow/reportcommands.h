#pragma once
#include <QDate>
#include <Qt>
#include <QPoint>

class QMenu;
class QWidget;
namespace platform {
class DTPicker;
class MSHFlexGrid;
}  // namespace platform

namespace mainwindow {

// The report commands of the main window on its day list, run from its menu
// entries, popup entries and tool buttons. The main window is built on them
// and attaches its grid MSHFlexGrid1, its date picker DTPicker1 and its
// hidden popup menu popupmenut once it has made them.
class DayListCommands {
public:
    // Fills the list for a date.
    void LoadDayList(const QDate& date);

    void NewReport_Click();     // 新建报告
    void ViewReport_Click();    // 查看报告
    void ModifyReport_Click();  // 修改报告
    void DeleteReport_Click();  // 删除报告
    void PrintReport_Click();   // 打印报告
    void QueryReport_Click();   // 查询报告
    void StatsReport_Click();   // 统计报告

    // The popup menu the right button opens over a report row.
    QMenu* PopupMenu() const { return popup_; }

    // Mouse button released over the grid, at a point in the grid's pixels.
    void GridMouseUp(Qt::MouseButton button, QPoint position);

    platform::MSHFlexGrid* Grid() const { return grid_; }
    platform::DTPicker* Picker() const { return picker_; }

protected:
    DayListCommands() = default;
    ~DayListCommands() = default;
    // The window whose messages and windows the commands open over, and the
    // day list's controls; the grid's mouse is followed from here on.
    void AttachDayList(QWidget* window, platform::MSHFlexGrid* grid, platform::DTPicker* picker, QMenu* popup);

private:
    bool RequireRows(const QString& operation);
    bool MayChangeSelected(const QString& refusal);

    QWidget* window_ = nullptr;
    platform::MSHFlexGrid* grid_ = nullptr;
    platform::DTPicker* picker_ = nullptr;
    QMenu* popup_ = nullptr;
};

}  // namespace mainwindow
