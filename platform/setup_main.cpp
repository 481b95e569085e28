// Lays out the program folder next to the executable (or the folder given
// as the first argument) without starting the program.
#include <QCoreApplication>
#include <QTextStream>

#include "platform/folderlayout.h"
#include "platform/programfolder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : platform::ProgramFolder();
    QString error;
    if (!platform::PrepareProgramFolder(folder, &error)) {
        QTextStream(stderr) << "sonvara-setup: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "program folder ready: " << folder << "\n";
    return 0;
}
