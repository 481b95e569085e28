#pragma once
#include <sqlite3.h>

#include <QDate>
#include <QElapsedTimer>
#include <functional>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>

#include "core/data/database.h"
#include "core/data/datasource.h"
#include "platform/folderlayout.h"
#include "platform/programfolder.h"

// What the benchmarks share: the best of several runs, and a scratch program
// folder with its own HOME, data source and database.

// Best of several runs, in milliseconds.
template <typename F>
double best(int runs, F f) {
    double bestMs = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        bestMs = std::min(bestMs, t.nsecsElapsed() / 1e6);
    }
    return bestMs;
}

// A program folder of its own for one run; database() is its data.mdb.
class ScratchProgramFolder {
public:
    ScratchProgramFolder() {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("ODBCINI", (home_.path() + "/.odbc.ini").toUtf8());
        platform::SetProgramFolder(folder_.path());
        platform::PrepareProgramFolder(folder_.path());
    }
    QString database() const { return platform::ProgramPath("data.mdb"); }
    // Points the data source at the database and opens it.
    void open() const {
        core::CreateDataSource(core::kDataSourceName, database());
        core::OpenDatabase();
    }

private:
    QTemporaryDir home_, folder_;
};

// Fills reports with rows of the same findings straight through the SQLite C
// API, in one transaction: names and examination dates from the two functions.
inline void FillReports(const QString& path, int rows, const std::function<QString(int)>& nameOf,
                        const std::function<QDate(int)>& dayOf) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into reports (brname, sex, age, ageunit, sectionoffice, pgdate, rpdate, rpdr, "
                       "times, part, checksymptom, checkconclusion, obligate5) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    const QByteArray findings = QString("肝脏大小形态正常，包膜光滑，实质回声均匀。\r\n胆囊未见异常。").toUtf8();
    for (int i = 0; i < rows; ++i) {
        const QByteArray name = nameOf(i).toUtf8();
        const QByteArray day = dayOf(i).toString("yyyy-MM-dd").toUtf8();
        const QByteArray exam = QString("U%1").arg(i, 7, 10, QChar('0')).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, i % 2 ? "男" : "女", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 3, 20 + i % 60);
        sqlite3_bind_text(st, 4, "岁", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, "内科", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 7, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 8, "管理员", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 9, 80.0);
        sqlite3_bind_text(st, 10, "肝,胆", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 11, findings.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 12, "未见明显异常", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 13, exam.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
