/*
 * Forces a file's contents, or the folder entry that names it, onto the disk with fsync.
 */
#include "platform/filesync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

namespace platform {

bool SyncFile(QFileDevice& file) {
    // fsync sees only what has left Qt's buffer, so the flush comes first.
    if (!file.flush()) return false;
    const int fd = file.handle();
    return fd >= 0 && ::fsync(fd) == 0;
}

bool SyncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace platform
