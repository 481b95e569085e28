/*
 * Sets up Qt, runs the start-up and enters the event loop; failed start-up returns 1.
 */
#include <QApplication>

#include "mainwindow/frmmain.h"
#include "core/startup/startup.h"

int main(int argc, char** argv) {
    core::PrepareApplication();
    QApplication app(argc, argv);
    core::SetUpApplication(app);
    if (!core::Main(mainwindow::ShowMainWindow)) return 1;
    return app.exec();
}
