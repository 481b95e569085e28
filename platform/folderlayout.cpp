/*
 * Fills a program folder from texts compiled into the binary: the database is built by running two
 * SQL scripts, and the options file is written out as GBK. PrepareProgramFolder works in the order
 * img, database, options and stops at the first step that fails; a later call takes up what is
 * still missing. The database is built under a side name and renamed last, so a half-built one
 * never stands as data.mdb.
 */
#include "platform/folderlayout.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/gbk.h"

// Stays outside the namespace because the macro declares an external function, which would
// otherwise be looked up inside platform.
static void initShippedResources() { Q_INIT_RESOURCE(db); }

namespace platform {

QString ShippedText(const QString& name) {
    initShippedResources();
    QFile f(":/db/" + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

bool CreateDatabaseFile(const QString& path, QString* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite normally hands out a handle even when opening fails, so it is closed here too,
        // after its message has been copied.
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    for (const char* name : {"schema.sql", "defaults.sql"}) {
        char* msg = nullptr;
        const QByteArray sql = ShippedText(name).toUtf8();
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            if (error) *error = QString::fromUtf8(msg ? msg : "sqlite error");
            ok = false;
        }
        sqlite3_free(msg);
        if (!ok) break;
    }
    sqlite3_close(db);
    return ok;
}

bool PrepareProgramFolder(const QString& folder, QString* error) {
    QDir dir(folder);
    if (!dir.mkpath("img")) {
        if (error) *error = "cannot create " + dir.filePath("img");
        return false;
    }
    const QString dbPath = dir.filePath("data.mdb");
    if (!QFile::exists(dbPath)) {
        const QString tmp = dbPath + ".new";
        // A leftover from an interrupted run would otherwise be opened and added to instead of
        // starting empty.
        QFile::remove(tmp);
        if (!CreateDatabaseFile(tmp, error) || !QFile::rename(tmp, dbPath)) {
            QFile::remove(tmp);
            return false;
        }
    }
    const QString iniPath = dir.filePath("options.ini");
    if (!QFile::exists(iniPath)) {
        QString text = ShippedText("options.ini.default");
        // Going to bare \n first keeps an existing \r\n from turning into \r\r\n.
        text.replace("\r\n", "\n").replace("\n", "\r\n");
        QSaveFile out(iniPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(ToGbk(text)) < 0 || !out.commit()) {
            if (error) *error = "cannot write " + iniPath;
            return false;
        }
    }
    return true;
}

}  // namespace platform
