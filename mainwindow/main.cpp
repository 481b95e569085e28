#include <QApplication>

#include "mainwindow/frmmain.h"
#include "core/startup/mainwindowopener.h"
#include "core/startup/startup.h"

int main(int argc, char** argv) {
    core::PrepareApplication();
    QApplication app(argc, argv);
    core::SetUpApplication(app);
    core::SetMainWindowOpener([] { core::FrmMain::ShowMainWindow(); });
    if (!core::Main()) return 1;
    return app.exec();
}
