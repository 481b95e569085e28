#include "mainwindow/wiring.h"

#include <QAction>

#include "imaging/dicom/dicomsettings.h"
#include "mainwindow/frmmain.h"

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
    {"DICOM图像转换参数", imaging::OpenFrmdcmConv},
    {"DICOM图像发送参数", imaging::OpenFrmdcmSend},
    {nullptr, nullptr},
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
