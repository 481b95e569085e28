#pragma once
#include <QString>

namespace platform {

// True when path opens as SQLite, passes checkPragma ("pragma quick_check"
// or "pragma integrity_check") and holds the program's tables. A zero-byte
// file, another kind of file or an empty database is not. The file is opened
// for writing where it may be (never created), so that the journal of a save
// cut short by a crash is rolled back before the check.
bool CheckDatabaseFile(const QString& path, const char* checkPragma);

}  // namespace platform
