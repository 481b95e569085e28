#include "mainwindow/wiring.h"

#include <QAction>

#include "catalogues/frmbgxm.h"
#include "catalogues/frmjcbgdc.h"
#include "catalogues/frmjcdoctor.h"
#include "catalogues/frmjcsection.h"
#include "catalogues/frmjcsmjs.h"
#include "imaging/dicom/dicomsettings.h"
#include "imaging/frmcomset.h"
#include "core/settings/frmjcpz.h"
#include "core/settings/frmpassword.h"
#include "core/window/windowdesc.h"
#include "mainwindow/frmmain.h"
#include "query/frmfind.h"
#include "query/frmtj.h"
#include "templates/frmck.h"
#include "templates/frmmbassort.h"
#include "templates/frmmbmanager.h"
#include "templates/frmmbpart.h"

namespace mainwindow {

namespace {

// A menu entry (the QAction's objectName) and the window it opens over the
// main window. Each window exports its own Open function from its folder.
// The main window's own commands (the report commands, the print settings
// after their printer check, backup and restore, skins, sign-in, exit) are
// the handler columns of its tables (mainwindow/frmmain.cpp).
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

}  // namespace

void WireMainWindow(FrmMain& window) {
    for (const EntryRow& row : kEntries) {
        QAction* action = window.Action(QString::fromUtf8(row.action));
        if (!action) continue;
        QObject::connect(action, &QAction::triggered, &window, [&window, open = row.open] {
            if (!core::BlockedByModal(&window)) open(&window);
        });
    }
}

}  // namespace mainwindow
