#pragma once
#include <QString>

class QWidget;

// Backup, restore and clearing of the report database (menu 维护).
namespace core {

inline const QString kBackupFilter = QStringLiteral("自定义数据库文件(*.BAK)|*.BAK|All Files (*.*)|*.*");

// Copies data.mdb to a .BAK file that the user chooses; the connection is
// closed around the copy. True when a copy was made.
bool BackupDatabase(QWidget* parent = nullptr);

// Puts a chosen backup in place of data.mdb. The file is checked first (an
// SQLite database that passes its integrity check and holds the program's
// tables); the copy goes to a temporary file beside data.mdb that is renamed
// into place, and the previous file is kept until the database opens again,
// and put back if it does not. True when the backup was restored.
bool RestoreDatabase(QWidget* parent = nullptr);

// True when path is a database this program can work on.
bool IsValidBackupFile(const QString& path);
// The same with SQLite's quick check, for the live file at start: a zero-byte
// file or one without the program's tables is no usable database.
bool IsUsableDatabaseFile(const QString& path);

// Asks, and on Yes empties the report data and the catalogues in one
// transaction. Kept: the users, the 23 report items, the DICOM counters and
// the stock-phrase cells (their texts emptied). True when cleared.
bool ClearDatabase(QWidget* parent = nullptr);

}  // namespace core
