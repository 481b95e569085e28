#pragma once
#include <QString>

namespace platform {

// Lays out a program folder: img/, data.mdb from the shipped schema and
// default rows when missing, a default options.ini (GBK) when missing.
// Existing files are never overwritten. Returns false with a reason.
bool PrepareProgramFolder(const QString& folder, QString* error = nullptr);

// Creates (or completes) an SQLite database file from the shipped schema
// and default rows.
bool CreateDatabaseFile(const QString& path, QString* error = nullptr);

// The shipped texts (schema.sql, defaults.sql, options.ini.default).
QString ShippedText(const QString& name);

}  // namespace platform
