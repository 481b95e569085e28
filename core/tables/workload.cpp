#include "core/tables/workload.h"

#include "core/data/database.h"
#include "core/data/recordset.h"

namespace core {
namespace {

// Report dates are stored as "yyyy-mm-dd" text, so whole-day bounds compare
// as text and include both ends.
constexpr char kRange[] = " from reports where rpdate >= ? and rpdate <= ?";

QString Grouped(const char* column) {
    // Reports without a value (Null or empty) form one group, shown empty.
    const QString key = QStringLiteral("coalesce(%1, '')").arg(QLatin1String(column));
    return QStringLiteral("select ") + key + QStringLiteral(", count(*), sum(times)") + QLatin1String(kRange) +
           QStringLiteral(" group by ") + key;
}

}  // namespace

QString WorkloadStatement(int statistic) {
    switch (statistic) {
        case kWorkloadDetail:
            return QStringLiteral("select obligate5, brname, times") + QLatin1String(kRange);
        case kWorkloadByDate:
            return QStringLiteral("select rpdate, count(*), sum(times)") + QLatin1String(kRange) +
                   QStringLiteral(" group by rpdate order by rpdate");
        case kWorkloadByMonth:
            // "2024年9月": the month without its leading zero; ordered as numbers.
            return QStringLiteral(
                       "select cast(substr(rpdate, 1, 4) as integer) || '年' || "
                       "cast(substr(rpdate, 6, 2) as integer) || '月', count(*), sum(times)") +
                   QLatin1String(kRange) +
                   QStringLiteral(
                       " group by cast(substr(rpdate, 1, 4) as integer), cast(substr(rpdate, 6, 2) as integer)"
                       " order by cast(substr(rpdate, 1, 4) as integer), cast(substr(rpdate, 6, 2) as integer)");
        case kWorkloadByRequestingPhysician: return Grouped("utpatientid");
        case kWorkloadByReportingPhysician: return Grouped("rpdr");
        case kWorkloadByDepartment: return Grouped("sectionoffice");
        default: return {};
    }
}

QueryResult QueryWorkload(int statistic, const QDate& start, const QDate& end) {
    return QueryRecords(WorkloadStatement(statistic), {start, end});
}

QVector<WorkloadLine> ReadWorkloadLines(RecordSet& rs) {
    QVector<WorkloadLine> lines;
    for (; !rs.Eof(); rs.MoveNext()) {
        WorkloadLine line;
        line.key = rs.Text(kWorkloadKey);
        line.second = rs.Text(kWorkloadSecond);
        line.count = rs.Value(kWorkloadSecond).toLongLong();
        const QVariant amount = rs.Value(kWorkloadAmount);
        bool number = false;
        const double value = amount.toDouble(&number);
        if (!amount.isNull() && number) line.amount = value;
        lines.append(line);
    }
    return lines;
}

}  // namespace core
