// Filling the report query window's result grid: the window's own code (the
// query, the rows read through the program's data layer, the grid filled)
// against the SQLite C API reading the same rows as text in this process.
// Prints both times, the ratio, and the resident memory the grid's rows take
// against the text they hold.
// Usage: bench_querygrid [rows ...]  (default 1000 100000 1000000)
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QTextStream>

#include "bench/benchsupport.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/tables/reportquery.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "query/frmfind.h"

namespace {

QTextStream out(stdout);

// Resident memory of this process in bytes.
double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

// The statement through the C API, every column of every row read as UTF-16
// text (the form the grid holds); returns the row count.
int viaCApi(sqlite3* db, const core::ReportQuery& q) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, q.statement.toUtf8().constData(), -1, &st, nullptr);
    int marker = 1;
    for (const QVariant& v : q.values) {
        const QByteArray t =
            (v.typeId() == QMetaType::QDate ? v.toDate().toString("yyyy-MM-dd") : v.toString()).toUtf8();
        sqlite3_bind_text(st, marker++, t.constData(), -1, SQLITE_TRANSIENT);
    }
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text16(st, c);
    }
    sqlite3_finalize(st);
    return rows;
}

void signIn() {
    core::MainState& m = core::Mmain();
    m.CurrentUserId = QStringLiteral("admin");
    m.CurrentUserName = QStringLiteral("管理员");
    m.UserRights.qx.fill(true);
    core::ApplySkinPalette(1);
}

void measure(int rows) {
    ScratchProgramFolder scratch;
    // One year of reports, the days spread over the file.
    FillReports(scratch.database(), rows, [](int i) { return QStringLiteral("病人%1").arg(i % 9973); },
                [](int i) { return QDate(2024, 1, 1).addDays((i * 7919LL) % 366); });
    scratch.open();
    signIn();
    core::ReportCriteria c;
    c.from = QDate(2024, 1, 1);
    c.to = QDate(2024, 12, 31);

    sqlite3* db = nullptr;
    sqlite3_open(scratch.database().toUtf8().constData(), &db);
    const core::ReportQuery q = core::BuildReportQuery(c, core::PlanReportQuery(c));
    int floorRows = 0;
    const double floor = best(3, [&] { floorRows = viaCApi(db, q); });
    sqlite3_close(db);

    // The data layer alone: the rows read and dropped.
    const double fetch = best(3, [&] {
        core::FindReportsInBlocks(c, [](core::RecordSet&) { return true; });
    });

    double memoryPerRow = 0, textPerRow = 0;
    int shown = 0;
    double ours = 0;
    {
        query::Frmfind window;
        window.Load();
        window.findChild<platform::DTPicker*>(QStringLiteral("DT1"))->SetValue(c.from);
        window.findChild<platform::DTPicker*>(QStringLiteral("DT2"))->SetValue(c.to);
        auto* grid = window.findChild<platform::MSHFlexGrid*>(QStringLiteral("MGrid"));
        const double before = residentBytes();
        QElapsedTimer t;
        t.start();
        window.buttonYes_Click();
        ours = t.nsecsElapsed() / 1e6;
        shown = grid->Rows() - 1;
        memoryPerRow = (residentBytes() - before) / qMax(1, shown);
        qint64 text = 0;
        for (int r = 1; r <= shown; ++r)
            for (int col = 0; col < grid->Cols(); ++col) text += grid->TextMatrix(r, col).size() * 2;
        textPerRow = double(text) / qMax(1, shown);
        // Later runs refill the same grid: the best of them and the first.
        ours = std::min(ours, best(2, [&] { window.buttonYes_Click(); }));
    }
    core::CloseDatabase();
    out << QString("%1 rows (C API %2): ours %3 ms (the data layer's fetch %9 ms), C API %4 ms, ratio %5; "
                   "resident memory %6 bytes a row, text %7 bytes a row, ratio %8\n")
               .arg(shown)
               .arg(floorRows)
               .arg(ours, 0, 'f', 1)
               .arg(floor, 0, 'f', 1)
               .arg(ours / floor, 0, 'f', 2)
               .arg(memoryPerRow, 0, 'f', 0)
               .arg(textPerRow, 0, 'f', 0)
               .arg(memoryPerRow / textPerRow, 0, 'f', 2)
               .arg(fetch, 0, 'f', 1);
    out.flush();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i) counts << QString(argv[i]).toInt();
    if (counts.isEmpty()) counts = {1000, 100000, 1000000};
    for (int rows : counts) measure(rows);
    return 0;
}
