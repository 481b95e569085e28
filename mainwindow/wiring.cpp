#include "mainwindow/wiring.h"

#include <QAction>
#include <QAbstractButton>

#include "catalogues/frmbgxm.h"
#include "catalogues/frmjcbgdc.h"
#include "catalogues/frmjcdoctor.h"
#include "catalogues/frmjcsection.h"
#include "catalogues/frmjcsmjs.h"
#include "imaging/dicom/dicomsettings.h"
#include "imaging/frmcomset.h"
#include "core/settings/frmjcpz.h"
#include "core/settings/frmpassword.h"
#include "mainwindow/frmmain.h"
#include "platform/qvbotton.h"
#include "query/frmfind.h"
#include "query/frmtj.h"
#include "templates/frmck.h"
#include "templates/frmmbassort.h"
#include "templates/frmmbmanager.h"
#include "templates/frmmbpart.h"

namespace mainwindow {

namespace {

using core::FrmMain;

// A menu entry (the QAction's objectName) and the window it opens over the
// main window. Each window exports its own Open function from its folder.
struct EntryRow {
    const char* action;
    void (*open)(QWidget* opener);
};

// One row a window; keep the menu's order.
const EntryRow kEntries[] = {
    {"DICOM图像转换参数", imaging::OpenFrmdcmConv},
    {"DICOM图像发送参数", imaging::OpenFrmdcmSend},
    {"脚踏开关端口设置", imaging::OpenFrmComset},
    {"系统设置", core::OpenFrmJCpz},
    {"密码设置", core::OpenFrmPassword},
    {"模板管理", templates::OpenTemplateManager},
    {"用户设置", &catalogues::OpenFrmJCdoctor},
    {"科室设置", &catalogues::OpenFrmJCsection},
    {"开单医师设置", &catalogues::OpenFrmJCbgdc},
    {"临床诊断设置", &catalogues::OpenFrmJCsmjs},
    {"报告项目设置", &catalogues::OpenFrmbgxm},
    {"检查部位设置", &templates::OpenFrmMBpart},
    {"部位分类设置", &templates::OpenFrmMBassort},
    {"词库维护", &templates::OpenFrmck},
};

// The main window's own commands: a menu entry, pop-up entry or tool button
// (by objectName) and the command it runs.
struct CommandRow {
    const char* control;
    void (FrmMain::*run)();
};

const CommandRow kCommands[] = {
    // 报告 menu, tool bar and the day list's pop-up menu.
    {"新建报告", &FrmMain::NewReport_Click},
    {"ButtnNew", &FrmMain::NewReport_Click},
    {"查看报告m", &FrmMain::ViewReport_Click},
    {"buttnview", &FrmMain::ViewReport_Click},
    {"查看报告", &FrmMain::ViewReport_Click},
    {"修改报告m", &FrmMain::ModifyReport_Click},
    {"buttnfix", &FrmMain::ModifyReport_Click},
    {"修改报告", &FrmMain::ModifyReport_Click},
    {"删除报告m", &FrmMain::DeleteReport_Click},
    {"ButtnDel", &FrmMain::DeleteReport_Click},
    {"删除报告", &FrmMain::DeleteReport_Click},
    {"打印报告m", &FrmMain::PrintReport_Click},
    {"ButtnPrint", &FrmMain::PrintReport_Click},
    {"打印报告", &FrmMain::PrintReport_Click},
    // 维护 menu and tool bar.
    {"查询报告", &FrmMain::QueryReport_Click},
    {"ButtnFind", &FrmMain::QueryReport_Click},
    {"统计报告", &FrmMain::StatsReport_Click},
    {"ButtnGraph", &FrmMain::StatsReport_Click},
    // 设置 menu.
    {"打印纸张设置", &FrmMain::OpenPrintSettings},
};

}  // namespace

void WireMainWindow(FrmMain& window) {
    for (const EntryRow& row : kEntries) {
        QAction* action = window.Action(QString::fromUtf8(row.action));
        if (!action) continue;
        QObject::connect(action, &QAction::triggered, &window, [&window, open = row.open] { open(&window); });
    }
    for (const CommandRow& row : kCommands) {
        const QString name = QString::fromUtf8(row.control);
        const auto run = [&window, command = row.run] { (window.*command)(); };
        if (QAction* action = window.Action(name))
            QObject::connect(action, &QAction::triggered, &window, run);
        else if (platform::Qvbotton* button = window.ToolButton(name))
            QObject::connect(button, &QAbstractButton::clicked, &window, run);
    }
}

}  // namespace mainwindow
