// The report query window's query over a large table: our query code (plan,
// statement, the rows read through the program's data layer) against the
// same statement run through the SQLite C API in this process on the same
// file, and a plain pass over the table as the bound every query must keep.
// Usage: bench_find [rows]  (default 1,000,000)
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include "bench/benchsupport.h"
#include "core/data/database.h"
#include "core/tables/reportquery.h"

namespace {

QTextStream out(stdout);

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                 "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋",
                              "勇", "艳", "杰", "娟", "涛", "明", "超", "秀", "霞", "平"};

QString nameOf(int i) {
    return QString::fromUtf8(kSurnames[i % 20]) + QString::fromUtf8(kGiven[(i / 20) % 20]) +
           QString::fromUtf8(kGiven[(i / 400) % 20]);
}

// Runs a statement through the C API, reading every column of every row as
// the data layer does; returns the row count.
int viaCApi(sqlite3* db, const core::ReportQuery& q) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, q.statement.toUtf8().constData(), -1, &st, nullptr);
    int marker = 1;
    for (const QVariant& v : q.values) {
        if (v.typeId() == QMetaType::QDate) {
            const QByteArray d = v.toDate().toString("yyyy-MM-dd").toUtf8();
            sqlite3_bind_text(st, marker, d.constData(), -1, SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, marker, v.toDouble());
        } else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, marker, t.constData(), -1, SQLITE_TRANSIENT);
        }
        ++marker;
    }
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
    }
    sqlite3_finalize(st);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    ScratchProgramFolder scratch;
    const QString file = scratch.database();
    QElapsedTimer t;
    t.start();
    FillReports(file, rows, nameOf, [](int i) { return QDate(2016, 1, 1).addDays((i * 7919LL) % 3650); });  // ten years, the days spread over the file
    out << "rows: " << rows << " (filled in " << t.elapsed() / 1000.0 << " s)\n";
    scratch.open();
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);

    // A plain pass over the table: every row read, none matching.
    core::ReportQuery scan;
    scan.statement = "select " + core::ReportQueryColumns() + " from reports where checkname like ? escape '\\'";
    scan.values = {QString("%none such%")};
    const double scanMs = best(3, [&] { viaCApi(db, scan); });
    out << QString("one pass over the table (C API): %1 ms\n").arg(scanMs, 0, 'f', 1);

    const QString fragment = nameOf(12345);
    struct Case {
        const char* name;
        core::ReportCriteria criteria;
    };
    core::ReportCriteria yearAndName;
    yearAndName.from = QDate(2020, 1, 1);
    yearAndName.to = QDate(2020, 12, 31);
    yearAndName.name = fragment;
    core::ReportCriteria nameOnly;
    nameOnly.from = QDate(2000, 1, 1);
    nameOnly.to = QDate(2100, 1, 1);
    nameOnly.name = fragment;
    core::ReportCriteria exam;
    exam.from = nameOnly.from;
    exam.to = nameOnly.to;
    exam.examNumber = "U0123456";
    core::ReportCriteria shortName = yearAndName;
    shortName.name = fragment.left(2);
    core::ReportCriteria oneWeek;
    oneWeek.from = QDate(2020, 3, 2);
    oneWeek.to = QDate(2020, 3, 8);
    const Case cases[] = {
        {"name fragment and a one-year range", yearAndName},
        {"name fragment alone", nameOnly},
        {"exam number alone", exam},
        {"two-character name and a one-year range", shortName},
        {"one week", oneWeek},
    };
    for (const Case& c : cases) {
        int found = 0;
        const double ours = best(5, [&] {
            const core::QueryResult r = core::FindReports(c.criteria);
            found = r.data ? r.data->RecordCount() : 0;
        });
        const core::ReportQuery q = core::BuildReportQuery(c.criteria, core::PlanReportQuery(c.criteria));
        int floorRows = 0;
        const double floor = best(5, [&] { floorRows = viaCApi(db, q); });
        out << QString("%1: %2 rows (C API %3), ours %4 ms, C API %5 ms, ratio %6, within one pass: %7\n")
                   .arg(c.name)
                   .arg(found)
                   .arg(floorRows)
                   .arg(ours, 0, 'f', 2)
                   .arg(floor, 0, 'f', 2)
                   .arg(ours / floor, 0, 'f', 2)
                   .arg(ours <= scanMs ? "yes" : "no");
    }
    sqlite3_close(db);
    core::CloseDatabase();
    return 0;
}
