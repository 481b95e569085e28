// Lays out the program folder next to the executable (or the folder given
// as the first argument) without starting the program. A data.mdb already
// there is kept; when it is no usable database (a zero-byte file left by a
// failed copy, another kind of file, one without the program's tables) the
// folder is left alone and the run fails.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "platform/dbfilecheck.h"
#include "platform/folderlayout.h"
#include "platform/programfolder.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : platform::ProgramFolder();
    const QString dbPath = QDir(folder).filePath("data.mdb");
    if (QFileInfo::exists(dbPath) && !platform::CheckDatabaseFile(dbPath, "pragma quick_check")) {
        QTextStream(stderr) << "sonvara-setup: " << QDir::toNativeSeparators(dbPath)
                            << " is not a usable database; nothing was changed\n";
        return 1;
    }
    QString error;
    if (!platform::PrepareProgramFolder(folder, &error)) {
        QTextStream(stderr) << "sonvara-setup: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "program folder ready: " << folder << "\n";
    return 0;
}
