#pragma once
#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include "core/window/windowdesc.h"
#include "mainwindow/reportcommands.h"
#include "platform/wincolor.h"

class QAction;
class QLabel;
class QMenu;

namespace core {
class StatusBarBox;
class ToolbarBox;
}  // namespace core
namespace platform {
class DTPicker;
class LineControl;
class MSHFlexGrid;
class Qvbotton;
class ucQvmenuBarV3;
}  // namespace platform

namespace mainwindow {

// The main window: tool bar, menus, the day list of reports and the status
// bar. Its menu entries are QActions named as the entries' controls
// ("新建报告", "查看报告m", "用户设置", "金属" ...); the day list's pop-up
// entries are "查看报告", "修改报告", "删除报告" and "打印报告". Each entry
// and tool button is one row of the window's tables (mainwindow/frmmain.cpp):
// its caption, name, key, what it runs (a command of this window or another
// window's Open function) and the right it needs. The report commands
// (NewReport_Click ...) are the day list's, which the window is built on.
class FrmMain : public core::Described<QMainWindow>, public DayListCommands {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);
    ~FrmMain() override;

    // Creates the window, runs its load and shows it maximised. Any window
    // left from an earlier sign-in is closed first.
    static FrmMain* ShowMainWindow();
    // The open main window, or nullptr.
    static FrmMain* Current();

    // The window's load: maximise, skin, rights, menu bar, check marks, user
    // label, the day list of today, the skin helper.
    void Load();

    platform::MSHFlexGrid* DayList() const { return grid_; }
    platform::DTPicker* ListDatePicker() const { return picker_; }
    platform::ucQvmenuBarV3* MenuBarControl() const { return menuBar_; }
    // A menu or pop-up entry by its control name; nullptr when there is none.
    QAction* Action(const QString& name) const;
    // A tool button by its control name; nullptr when there is none.
    platform::Qvbotton* ToolButton(const QString& name) const;
    // The five top-level menus in order: 报告, 设置, 模板, 维护, 系统.
    QList<QMenu*> TopMenus() const;

    // The report commands on the day list (LoadDayList, NewReport_Click ...).
    DayListCommands* ReportCommands() { return this; }

    void SwitchSkin(int skinId);
    void Relogin();
    void Exit() { close(); }
    // 打印选项设置: the print settings window after the printer check.
    void OpenPrintSettings();

signals:
    // The database file was replaced by a restore or emptied by clearing.
    void DatabaseReplaced();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildMenus();
    void buildPopup();
    void layoutClient();
    void ApplySkin();
    void PaintStatusBar();
    void checkSkinEntries();
    void BackupData();   // 备份数据
    void RestoreData();  // 还原数据
    void ClearData();    // 清空数据
    // The skin entries and the skin each one chooses.
    QList<std::pair<QAction*, int>> skinEntries() const;

    core::ToolbarBox* pictool_ = nullptr;
    core::StatusBarBox* statusBar_ = nullptr;
    platform::LineControl* linetool2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* labUser_ = nullptr;
    QLabel* image1_ = nullptr;
    platform::DTPicker* picker_ = nullptr;
    platform::MSHFlexGrid* grid_ = nullptr;
    platform::ucQvmenuBarV3* menuBar_ = nullptr;

    // The tool bar's buttons.
    platform::Qvbotton* ButtnNew = nullptr;
    platform::Qvbotton* buttnview = nullptr;
    platform::Qvbotton* buttnfix = nullptr;
    platform::Qvbotton* ButtnDel = nullptr;
    platform::Qvbotton* ButtnPrint = nullptr;
    platform::Qvbotton* ButtnFind = nullptr;
    platform::Qvbotton* ButtnGraph = nullptr;

    // The menus: the five of the menu bar, the skin submenu of 系统 and the
    // day list's pop-up menu.
    QMenu* reportMenu_ = nullptr;
    QMenu* settingsMenu_ = nullptr;
    QMenu* templatesMenu_ = nullptr;
    QMenu* upkeepMenu_ = nullptr;
    QMenu* systemMenu_ = nullptr;
    QMenu* skinMenu_ = nullptr;
    QMenu* popup_ = nullptr;
    // The skin entries 金属, 秋实, 海洋.
    QAction* metalSkin_ = nullptr;
    QAction* springSkin_ = nullptr;
    QAction* oceanSkin_ = nullptr;
    bool unloaded_ = false;
};

// What the sign-in opens: ShowLogin(mainwindow::ShowMainWindow).
inline void ShowMainWindow() { FrmMain::ShowMainWindow(); }

}  // namespace mainwindow
