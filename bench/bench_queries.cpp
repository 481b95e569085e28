// Loads 100,000 reports into a scratch database and times the day-list query,
// a row by key and a LIKE query through QueryRecords against the floor of the
// data layer: the same statements through the SQLite C API in this process on
// the same file (prepare, bind, step every row, read every column). The
// sqlite3 command on the same file is a second reference.
// Usage: bench_queries [rows]
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "bench/benchsupport.h"
#include "core/data/database.h"

namespace {
QTextStream out(stdout);

volatile qint64 readSink = 0;

// The statement through the SQLite C API: prepared, bound and stepped to the
// end on a connection of its own, every column of every row read.
double viaCApi(sqlite3* db, const QString& sql, const core::SqlValues& values, int runs, int* rows) {
    const QByteArray text = sql.toUtf8();
    return best(runs, [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr);
        QList<QByteArray> keep;
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            } else {
                keep << (v.typeId() == QMetaType::QDate ? v.toDate().toString("yyyy-MM-dd") : v.toString()).toUtf8();
                sqlite3_bind_text(st, i + 1, keep.last().constData(), -1, SQLITE_STATIC);
            }
        }
        int n = 0;
        qint64 sink = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++n;
            const int cols = sqlite3_column_count(st);
            for (int c = 0; c < cols; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
                    case SQLITE_FLOAT: sink += static_cast<qint64>(sqlite3_column_double(st, c)); break;
                    case SQLITE_NULL: break;
                    default: {
                        const QByteArray cell(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                              sqlite3_column_bytes(st, c));
                        sink += cell.size();
                    }
                }
            }
        }
        sqlite3_finalize(st);
        readSink = sink;  // keeps the reads from being optimised away
        *rows = n;
    });
}

double viaCli(const QString& file, const QString& sql, int runs) {
    return best(runs, [&] {
        QProcess p;
        p.start("sqlite3", {file, sql});
        p.waitForFinished(-1);
        p.readAllStandardOutput();
    });
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString(argv[1]).toInt() : 100000;
    ScratchProgramFolder scratch;
    const QString file = scratch.database();
    FillReports(file, rows, [](int i) { return QString("患者%1").arg(i); }, [](int i) { return QDate(2024, 1, 1).addDays(i % 700); });
    scratch.open();

    const QString day = QDate(2024, 1, 1).addDays(123).toString("yyyy-MM-dd");
    struct Case {
        const char* name;
        QString sql;
        core::SqlValues values;
        QString cli;
    } cases[] = {
        {"day list", "select * from reports where rpdate = ?", {QDate::fromString(day, "yyyy-MM-dd")},
         QString("select * from reports where rpdate = '%1'").arg(day)},
        {"day list keys", "select ctid from reports where rpdate = ?", {QDate::fromString(day, "yyyy-MM-dd")},
         QString("select ctid from reports where rpdate = '%1'").arg(day)},
        {"one row", "select * from reports where ctid = ?", {5000},
         QString("select * from reports where ctid = 5000")},
        {"LIKE name", "select * from reports where brname like ? escape '\\'", {QString("%患者1234%")},
         "select * from reports where brname like '%患者1234%' escape '\\'"},
    };
    sqlite3* floorDb = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &floorDb, SQLITE_OPEN_READONLY, nullptr);
    out << "rows: " << rows << "\n";
    for (const Case& c : cases) {
        int found = 0, floorRows = 0;
        const double ours = best(5, [&] { found = core::QueryRecords(c.sql, c.values).data->RecordCount(); });
        const double floor = viaCApi(floorDb, c.sql, c.values, 5, &floorRows);
        const double cli = viaCli(file, c.cli, 5);
        out << QString("%1: %2 rows (C API %3), QueryRecords %4 ms, SQLite C API %5 ms, ours / floor %6; "
                       "sqlite3 command %7 ms, ours / command %8\n")
                   .arg(c.name)
                   .arg(found)
                   .arg(floorRows)
                   .arg(ours, 0, 'f', 2)
                   .arg(floor, 0, 'f', 3)
                   .arg(ours / floor, 0, 'f', 1)
                   .arg(cli, 0, 'f', 2)
                   .arg(ours / cli, 0, 'f', 2);
    }
    sqlite3_close(floorDb);
    core::CloseDatabase();
    return 0;
}
