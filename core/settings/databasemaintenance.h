#pragma once
#include <QString>

class QWidget;

// Backup, restore and clearing of the report database (menu 维护): the
// dialogs around the file work of core/data/backuprestore.h.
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

// Asks, and on Yes empties the report data and the catalogues in one
// transaction (ClearReportData). True when cleared.
bool ClearDatabase(QWidget* parent = nullptr);

}  // namespace core
