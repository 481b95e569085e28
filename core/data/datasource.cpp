#include "core/data/datasource.h"

#include <odbcinst.h>
#include <sql.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include "core/data/sqlconnection.h"

namespace core {
namespace {
const char kDriver[] = "SQLite3";
const char kSynchronous[] = "FULL";
const char kJournalMode[] = "DELETE";
const QString kConnectionName = QStringLiteral("sonvara-main");
}  // namespace

void CreateDataSource(const QString& name, const QString& path) {
    const QByteArray dsn = name.toUtf8();
    const QByteArray dbq = path.toUtf8();
    // The attribute list: pairs ended by NUL, the list by a second NUL.
    QByteArray attrs;
    attrs += "DESCRIPTION=" + dsn + '\0';
    attrs += "DSN=" + dsn + '\0';
    attrs += "DBQ=" + dbq + '\0';
    attrs += "Database=" + dbq + '\0';
    attrs += QByteArray("SyncPragma=") + kSynchronous + '\0';
    attrs += QByteArray("JournalMode=") + kJournalMode + '\0';
    attrs += '\0';
    if (SQLConfigDataSource(nullptr, ODBC_ADD_DSN, kDriver, attrs.constData())) return;

    // The SQLite driver has no setup routine: write the user DSN directly.
    SQLWriteDSNToIni(dsn.constData(), kDriver);
    const struct { const char* key; QByteArray value; } entries[] = {
        {"Description", dsn},
        {"Driver", kDriver},
        {"DBQ", dbq},
        {"Database", dbq},
        {"NoCreat", "1"},     // a missing data.mdb must fail to open, not appear empty
        {"Timeout", "5000"},  // wait for a lock rather than fail at once
        // A committed save is on the disk before the commit returns, so a
        // power cut cannot take it back; the rollback journal keeps data.mdb
        // one file that a backup copies whole.
        {"SyncPragma", kSynchronous},
        {"JournalMode", kJournalMode},
    };
    for (const auto& e : entries)
        SQLWritePrivateProfileString(dsn.constData(), e.key, e.value.constData(), "odbc.ini");
}

void CreateAdoObjects() {
    detail::DropConnection();
    QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", kConnectionName);
    db.setDatabaseName(kDataSourceName);
}

namespace detail {
QSqlDatabase Connection() { return QSqlDatabase::database(kConnectionName, false); }

void* Handle() {
    QSqlDatabase db = Connection();
    if (!db.isOpen() || !db.driver()) return nullptr;
    QVariant v = db.driver()->handle();
    if (!v.isValid() || (qstrcmp(v.typeName(), "SQLHANDLE") != 0 && qstrcmp(v.typeName(), "void*") != 0))
        return nullptr;
    return *static_cast<SQLHANDLE*>(v.data());
}

void DropConnection() {
    if (!QSqlDatabase::contains(kConnectionName)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(kConnectionName, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(kConnectionName);
}
}  // namespace detail

}  // namespace core
