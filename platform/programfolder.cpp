/*
 * Builds paths beside the program: a folder set by hand wins, then the executable's folder, then
 * the current directory while no QCoreApplication exists.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {
namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder) {
    // Made absolute now, so a later change of current directory cannot move it.
    overrideFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QString ProgramPath(const QString& relative) {
    return ProgramFolder() + "/" + relative;
}

QString OptionsFile() { return ProgramPath("options.ini"); }

}  // namespace platform
