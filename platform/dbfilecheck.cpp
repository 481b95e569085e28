#include "platform/dbfilecheck.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

// Opens an existing file, never creating one. Read-write first: a journal
// left by a save that a crash or a power cut interrupted is rolled back only
// by a connection that may write; a read-only one reports the file as
// unreadable. A file on a read-only medium (a backup on a disc) opens
// read-only instead.
sqlite3* openExisting(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    for (const int flags : {SQLITE_OPEN_READWRITE, SQLITE_OPEN_READONLY}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(name.constData(), &db, flags, nullptr) == SQLITE_OK) return db;
        sqlite3_close(db);
    }
    return nullptr;
}

}  // namespace

bool CheckDatabaseFile(const QString& path, const char* checkPragma) {
    if (!QFileInfo(path).isFile()) return false;
    sqlite3* db = openExisting(path);
    if (!db) return false;
    sqlite3_busy_timeout(db, 5000);
    bool ok = false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, checkPragma, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = text && qstrcmp(text, "ok") == 0;
    }
    sqlite3_finalize(st);
    // With no column named, SQLite answers whether the table exists.
    static const char* const required[] = {"reports", "user",     "section", "doctor", "checkjs",
                                           "bodypart", "assortpart", "templet", "zymc", "cyms",
                                           "bgxm",     "dcmconvertcs", "study"};
    for (const char* table : required)
        ok = ok && sqlite3_table_column_metadata(db, "main", table, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace platform
