/*
 * Sets up the data source for data.mdb, opens the database and then runs the main window. An
 * AppError while opening is shown in a message and ends the program with exit code 1.
 */
#include <QApplication>
#include <QMainWindow>

#include "core/data/apperror.h"
#include "core/data/modadoconnect.h"
#include "core/data/modcreatedns.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    core::CreateDataSource(core::kDataSourceName, platform::ProgramPath("data.mdb"));
    try {
        core::OpenDatabase();
    } catch (const core::AppError& e) {
        platform::ShowMessage(platform::MsgIcon::Error, QStringLiteral("错误"), e.description());
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle("Sonvara");
    w.show();
    return app.exec();
}
