#include "mainwindow/wiring.h"

#include <QAction>

#include "catalogues/frmbgxm.h"
#include "catalogues/frmjcbgdc.h"
#include "catalogues/frmjcdoctor.h"
#include "catalogues/frmjcsection.h"
#include "catalogues/frmjcsmjs.h"
#include "mainwindow/frmmain.h"
#include "templates/frmck.h"
#include "templates/frmmbassort.h"
#include "templates/frmmbpart.h"

namespace mainwindow {

namespace {

// A menu entry (the QAction's objectName) and the window it opens over the
// main window. Each window exports its own Open function from its folder.
struct EntryRow {
    const char* action;
    void (*open)(QWidget* opener);
};

// One row a window; keep the menu's order.
const EntryRow kEntries[] = {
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

void WireMainWindow(core::FrmMain& window) {
    for (const EntryRow& row : kEntries) {
        if (!row.action) continue;
        QAction* action = window.Action(QString::fromUtf8(row.action));
        if (!action) continue;
        QObject::connect(action, &QAction::triggered, &window, [&window, open = row.open] { open(&window); });
    }
}

}  // namespace mainwindow
