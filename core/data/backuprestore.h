#pragma once
#include <QString>
#include <vector>

#include "core/data/queryresult.h"

// The file work behind backup, restore and clearing of the report database
// (menu 维护); the dialogs around it are in core/settings/databasemaintenance.h.
namespace core {

// The error numbers a failed file step carries.
constexpr int kErrFileNotFound = 53;
constexpr int kErrPermission = 70;
constexpr int kErrPathAccess = 75;

// A failed file step (number 0: none).
struct FileError {
    int number = 0;
    QString description;
    explicit operator bool() const { return number != 0; }
};

// What a user is told of a failed file step: the file is in use, not found,
// or the error with its number.
QString FileErrorText(const FileError& e);

// True when the name ends in BAK (any case), as a backup file's does.
bool HasBackupSuffix(const QString& name);

// Closes the connection, copies data.mdb to file (a complete copy or none)
// and opens the database again.
struct BackupOutcome {
    FileError copied;
    FileError opened;
};
BackupOutcome CopyDatabaseTo(const QString& file);

// Puts a checked backup file in place of data.mdb: the copy goes to a
// temporary file beside data.mdb that is renamed into place, and the previous
// file is kept until the database opens again, and put back if it does not.
// The errors met, in the order they are to be shown.
struct RestoreOutcome {
    bool restored = false;
    std::vector<FileError> errors;
};
RestoreOutcome RestoreDatabaseFrom(const QString& file);

// True when path is a database this program can work on.
bool IsValidBackupFile(const QString& path);
// The same with SQLite's quick check, for the live file at start: a zero-byte
// file or one without the program's tables is no usable database.
bool IsUsableDatabaseFile(const QString& path);

// Empties the report data and the catalogues in one transaction. Kept: the
// users, the 23 report items, the DICOM counters and the stock-phrase cells
// (their texts emptied).
QueryResult ClearReportData();

}  // namespace core
