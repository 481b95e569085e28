#include "core/tables/workload.h"

#include "core/data/database.h"
#include "core/data/recordset.h"
#include "core/tables/reportquery.h"

#include <cmath>

namespace core {
namespace {

// Report dates are stored as "yyyy-mm-dd" text, so whole-day bounds compare
// as text and include both ends. "+rpdate" keeps the database off the date
// index, for the WHERE clause and for the grouping alike.
QString Range(bool dateIndex) {
    return dateIndex ? QStringLiteral(" from reports where rpdate >= ? and rpdate <= ?")
                     : QStringLiteral(" from reports where +rpdate >= ? and +rpdate <= ?");
}

// The fee of a row and the sum of a group in fee units, summed as whole numbers.
const QString kFee = QStringLiteral("cast(round(times * 1000000) as integer)");
const QString kFeeSum = QStringLiteral("sum(cast(round(times * 1000000) as integer))");

QString Grouped(const char* column, bool dateIndex) {
    // Reports without a value (Null or empty) form one group, shown empty.
    const QString key = QStringLiteral("coalesce(%1, '')").arg(QLatin1String(column));
    return QStringLiteral("select ") + key + QStringLiteral(", count(*), ") + kFeeSum + Range(dateIndex) +
           QStringLiteral(" group by ") + key;
}

}  // namespace

qlonglong FeeUnits(double fee) { return std::llround(fee * double(kFeeUnitsPerYuan)); }

QString FeeText(qlonglong units) {
    constexpr qlonglong perCent = kFeeUnitsPerYuan / 100;
    const bool negative = units < 0;
    const qulonglong magnitude = negative ? 0 - qulonglong(units) : qulonglong(units);
    const qulonglong cents = (magnitude + perCent / 2) / perCent;
    // Built in place: the sign, the yuan, the point and two cents.
    char16_t buffer[32];
    char16_t* end = buffer + 32;
    char16_t* p = end;
    *--p = char16_t(u'0' + cents % 10);
    *--p = char16_t(u'0' + cents % 100 / 10);
    *--p = u'.';
    qulonglong yuan = cents / 100;
    do {
        *--p = char16_t(u'0' + yuan % 10);
        yuan /= 10;
    } while (yuan != 0);
    if (negative && cents != 0) *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString WorkloadStatement(int statistic, bool dateIndex) {
    const QString date = dateIndex ? QStringLiteral("rpdate") : QStringLiteral("+rpdate");
    switch (statistic) {
        case kWorkloadDetail:
            return QStringLiteral("select obligate5, brname, ") + kFee + Range(dateIndex);
        case kWorkloadByDate:
            return QStringLiteral("select rpdate, count(*), ") + kFeeSum + Range(dateIndex) +
                   QStringLiteral(" group by %1 order by %1").arg(date);
        case kWorkloadByMonth:
            // "2024年9月": the month without its leading zero; ordered as numbers.
            return QStringLiteral(
                       "select cast(substr(rpdate, 1, 4) as integer) || '年' || "
                       "cast(substr(rpdate, 6, 2) as integer) || '月', count(*), ") +
                   kFeeSum + Range(dateIndex) +
                   QStringLiteral(
                       " group by cast(substr(rpdate, 1, 4) as integer), cast(substr(rpdate, 6, 2) as integer)"
                       " order by cast(substr(rpdate, 1, 4) as integer), cast(substr(rpdate, 6, 2) as integer)");
        case kWorkloadByRequestingPhysician: return Grouped("utpatientid", dateIndex);
        case kWorkloadByReportingPhysician: return Grouped("rpdr", dateIndex);
        case kWorkloadByDepartment: return Grouped("sectionoffice", dateIndex);
        default: return {};
    }
}

namespace {
// Runs a statistic over the days from start to end, through the date index
// only where it pays.
QueryResult QueryWorkload(int statistic, const QDate& start, const QDate& end) {
    const bool dateIndex = DateIndexPays(QStringLiteral("rpdate"), start, end);
    return QueryRecords(WorkloadStatement(statistic, dateIndex), {start, end});
}

// The lines of a result from its current row to its end, in result order.
QVector<WorkloadLine> ReadWorkloadLines(RecordSet& rs) {
    QVector<WorkloadLine> lines;
    for (; !rs.Eof(); rs.MoveNext()) {
        WorkloadLine line;
        line.key = rs.Text(kWorkloadKey);
        line.second = rs.Text(kWorkloadSecond);
        line.count = rs.Value(kWorkloadSecond).toLongLong();
        const QVariant amount = rs.Value(kWorkloadAmount);
        bool number = false;
        const qlonglong value = amount.toLongLong(&number);
        if (!amount.isNull() && number) line.amount = value;
        lines.append(line);
    }
    return lines;
}
}  // namespace

Result<QVector<WorkloadLine>> ReadWorkload(int statistic, const QDate& start, const QDate& end) {
    const QueryResult r = QueryWorkload(statistic, start, end);
    if (!r.ok() || !r.data) return Result<QVector<WorkloadLine>>(r);
    r.data->MoveFirst();
    return Result<QVector<WorkloadLine>>(r, ReadWorkloadLines(*r.data));
}

}  // namespace core
