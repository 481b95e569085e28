#pragma once
#include <QString>

class QFileDevice;

// Getting written files onto the disk before they take another's place, so
// that a power cut finds either the old file or the complete new one.
namespace platform {

// Flushes the open file's bytes and its size to the disk; false on failure.
bool SyncFile(QFileDevice& file);
// Flushes the folder that holds path, so that a rename or a new name in it
// survives a power cut; false on failure.
bool SyncFolderOf(const QString& path);

}  // namespace platform
