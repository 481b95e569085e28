#pragma once
#include <QDate>
#include <QObject>
#include <QPoint>
#include <functional>

class QMenu;
class QWidget;
namespace platform {
class DTPicker;
class MSHFlexGrid;
}  // namespace platform

namespace mainwindow {

// The report commands of the main window on its day list. The main window
// creates one over its grid MSHFlexGrid1, its date picker DTPicker1 and its
// hidden popup menu popupmenut, and runs the members below from its menu
// entries, popup entries and tool buttons.
class DayListCommands : public QObject {
    Q_OBJECT
public:
    DayListCommands(QWidget* window, platform::MSHFlexGrid* grid, platform::DTPicker* picker, QMenu* popup);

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

private:
    bool RequireRows(const QString& operation);
    bool MayChangeSelected(const QString& refusal);

    QWidget* window_;
    platform::MSHFlexGrid* grid_;
    platform::DTPicker* picker_;
    QMenu* popup_;
};

}  // namespace mainwindow
