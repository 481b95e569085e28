#include "core/tables/reportquery.h"

#include <QStringList>
#include <cmath>

namespace core {

namespace {

// Reports of the table's whole span of examination dates that a range may
// cover before a plain pass over the table is cheaper than the date index:
// the index reads its rows one by one, scattered over the file.
constexpr double kDateIndexShare = 0.1;

// The search index holds trigrams of characters (code points, not UTF-16
// units): a fragment of fewer characters is found by a plain pass.
constexpr int kNameIndexMinLength = 3;

QString contains(const QString& text) { return '%' + EscapeLike(text) + '%'; }

// A phrase of the search index that matches the text anywhere.
QString indexPhrase(const QString& text) {
    QString quoted = text;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

bool nameIndexExists() {
    const QueryResult r = QueryRecords(
        QStringLiteral("select name from sqlite_master where type = 'table' and name = 'reports_name_index'"));
    return r.ok();
}

}  // namespace

QString ReportQueryColumns() {
    return QStringLiteral(
        "ctid, brname, sex, age, ageunit, bedid, sectionoffice, utpatientid, inpatientid, pgdate, rpdate, pgdr, "
        "rpdr, facility, times, part, checktechnique, checkname, checksymptom, checkconclusion, obligate1, "
        "obligate2, obligate3, obligate4, obligate5");
}

bool ParseAgeBound(const QString& text, double* value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // "nan" and "inf" read as numbers but bound no age.
    ok = ok && std::isfinite(v);
    if (ok && value) *value = v;
    return ok;
}

ReportQuery BuildReportQuery(const ReportCriteria& c, const ReportQueryPlan& plan) {
    QStringList conditions;
    SqlValues values;
    const QString date = plan.dateIndex ? QStringLiteral("pgdate") : QStringLiteral("+pgdate");
    const auto add = [&](const QString& condition, const QVariant& value) {
        conditions << condition;
        values << value;
    };
    const auto addAge = [&](const QString& condition, const QString& text) {
        double v = 0;
        add(condition, ParseAgeBound(text, &v) ? QVariant(v) : QVariant(text));
    };
    add(date + QStringLiteral(" >= ?"), c.from);
    add(date + QStringLiteral(" <= ?"), c.to);
    if (!c.section.isEmpty()) add(QStringLiteral("sectionoffice = ?"), c.section);
    if (!c.part.isEmpty()) add(QStringLiteral("part like ? escape '\\'"), contains(c.part));
    if (!c.conclusion.isEmpty()) add(QStringLiteral("checkconclusion like ? escape '\\'"), contains(c.conclusion));
    if (!c.name.isEmpty()) {
        if (plan.nameIndex)
            add(QStringLiteral("ctid in (select rowid from reports_name_index where reports_name_index match ?)"),
                indexPhrase(c.name));
        add(QStringLiteral("brname like ? escape '\\'"), contains(c.name));
    }
    if (!c.examNumber.isEmpty()) add(QStringLiteral("obligate5 = ?"), c.examNumber);
    if (!c.inpatient.isEmpty()) add(QStringLiteral("inpatientid = ?"), c.inpatient);
    if (!c.ageMax.isEmpty()) addAge(QStringLiteral("age <= ?"), c.ageMax);
    if (!c.ageMin.isEmpty()) addAge(QStringLiteral("age >= ?"), c.ageMin);
    if (!c.sex.isEmpty()) add(QStringLiteral("sex = ?"), c.sex);
    if (!c.symptom.isEmpty()) add(QStringLiteral("checksymptom like ? escape '\\'"), contains(c.symptom));
    if (!c.physician.isEmpty()) add(QStringLiteral("rpdr like ? escape '\\'"), contains(c.physician));
    if (!c.diagnosis.isEmpty()) add(QStringLiteral("checkname like ? escape '\\'"), contains(c.diagnosis));
    if (!c.outpatient.isEmpty()) add(QStringLiteral("obligate3 = ?"), c.outpatient);

    ReportQuery q;
    q.conditions = conditions.join(QStringLiteral(" and "));
    q.statement = QStringLiteral("select ") + ReportQueryColumns() + QStringLiteral(" from reports where ") +
                  q.conditions;
    q.values = values;
    return q;
}

bool DateIndexPays(const QString& column, const QDate& from, const QDate& to) {
    // The column is one of the two date columns named by our own code.
    const QString name = column == QLatin1String("rpdate") ? QStringLiteral("rpdate") : QStringLiteral("pgdate");
    const QueryResult span = QueryRecords(QStringLiteral("select (select min(%1) from reports), (select max(%1) from reports)")
                                              .arg(name));
    if (!span.ok()) return true;
    const QDate first = QDate::fromString(span.rs().Value(0).toString(), QStringLiteral("yyyy-MM-dd"));
    const QDate last = QDate::fromString(span.rs().Value(1).toString(), QStringLiteral("yyyy-MM-dd"));
    if (!first.isValid() || !last.isValid() || from > to) return true;
    const QDate start = qMax(first, from), end = qMin(last, to);
    if (start > end) return true;
    const double covered = double(start.daysTo(end) + 1) / double(first.daysTo(last) + 1);
    return covered <= kDateIndexShare;
}

ReportQueryPlan PlanReportQuery(const ReportCriteria& c) {
    ReportQueryPlan plan;
    plan.nameIndex = c.name.toUcs4().size() >= kNameIndexMinLength && nameIndexExists();
    // An exact exam or inpatient number, or the name index, finds few rows:
    // the date then only filters them.
    if (plan.nameIndex || !c.examNumber.isEmpty()) {
        plan.dateIndex = false;
        return plan;
    }
    plan.dateIndex = DateIndexPays(QStringLiteral("pgdate"), c.from, c.to);
    return plan;
}

namespace {
// The statement as planned; conditions (optional) receives the condition
// text as the user's criteria read, whatever way the rows are found.
ReportQuery PlannedQuery(const ReportCriteria& criteria, QString* conditions) {
    if (conditions) *conditions = BuildReportQuery(criteria).conditions;
    return BuildReportQuery(criteria, PlanReportQuery(criteria));
}
}  // namespace

QueryResult FindReports(const ReportCriteria& criteria, QString* conditions) {
    const ReportQuery q = PlannedQuery(criteria, conditions);
    return QueryRecords(q.statement, q.values);
}

BlockQueryResult FindReportsInBlocks(const ReportCriteria& criteria, const RecordBlockSink& sink,
                                     QString* conditions) {
    const ReportQuery q = PlannedQuery(criteria, conditions);
    return QueryRecordsInBlocks(q.statement, q.values, sink);
}

}  // namespace core
