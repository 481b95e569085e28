#pragma once
#include <QString>

namespace platform {

// True when path opens as SQLite, passes checkPragma ("pragma quick_check"
// or "pragma integrity_check") and holds the program's tables. A zero-byte
// file, another kind of file or an empty database is not.
bool CheckDatabaseFile(const QString& path, const char* checkPragma);

}  // namespace platform
