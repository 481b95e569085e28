/*
 * Builds the statements and bound values that store an examination report, and reads report rows
 * back by column position. Insert and update share one walk over positions 1 to 24: ColumnList
 * names the columns and FieldValues gives their values, and both must leave out rpdate in the same
 * case, or values would land in the wrong columns. The row readers select whole rows, so the
 * ReportColumn positions apply, and texts come out through ReportText. Pictures are written by a
 * statement of their own, to a row that already has its key.
 */
#include "core/tables/reports.h"

#include <QRegularExpression>
#include <cmath>

#include "core/data/database.h"
#include "core/data/recordset.h"

namespace core {

namespace {

// Indexed by ReportColumn, so the order must follow that enum. The names go straight into the text
// of the insert and update statements.
const char* const kColumnNames[kReportColumnCount] = {
    "ctid",        "brname",    "sex",       "age",       "ageunit",        "bedid",        "sectionoffice",
    "utpatientid", "inpatientid", "pgdate",  "rpdate",    "pgdr",           "rpdr",         "facility",
    "times",       "part",      "checktechnique", "checkname", "checksymptom", "checkconclusion", "obligate1",
    "obligate2",   "obligate3", "obligate4", "obligate5", "",               "",             "",
    "",            "rptimage1", "rptimage2", "rptimage3", "rptimage4",
};

// The value of a number field: a whole number stays whole, so 35 is stored as 35.
QVariant NumberValue(const QString& text) {
    double v = 0;
    // An empty text is no number either, so a blank age or count ends up without a value instead
    // of as 0.
    if (!ParseReportNumber(text, &v)) return QVariant();
    if (v == static_cast<double>(static_cast<qlonglong>(v)) && qAbs(v) < 1e15)
        return QVariant(static_cast<qlonglong>(v));
    return QVariant(v);
}

// A text that names no date is not refused here: the field is stored without a value.
QVariant DateValue(const QString& text) {
    const QDate d = ParseReportDate(text);
    return d.isValid() ? QVariant(d) : QVariant();
}

// Values of positions 1 to 24 in record order; rpdate only when given.
SqlValues FieldValues(const ReportFieldTexts& f, const QString& machineName, const QDate* today) {
    SqlValues v;
    for (int pos = kBrname; pos <= kObligate5; ++pos) {
        switch (pos) {
            case kAge:
            case kObligate1: v << NumberValue(f[pos]); break;
            // Only an empty fee becomes 0; a fee text that is no number is stored as Null.
            case kTimes: v << (f[pos].isEmpty() ? QVariant(0) : NumberValue(f[pos])); break;
            case kPgDate: v << DateValue(f[pos]); break;
            // Without today this position adds no value, just as ColumnList(false) leaves out the
            // column, so an update keeps the report date of the first save.
            case kRpDate:
                if (today) v << QVariant(*today);
                break;
            // The field's own text at this position is ignored. A null machine name is turned into
            // an empty text so that the column does not become Null.
            case kFacility: v << QVariant(machineName.isNull() ? QString("") : machineName); break;
            default: v << TextOrNull(f[pos]); break;
        }
    }
    return v;
}

// Gives 24 names with rpdate and 23 without, in the order in which FieldValues lists the values.
QStringList ColumnList(bool withReportDate) {
    QStringList cols;
    for (int pos = kBrname; pos <= kObligate5; ++pos)
        if (withReportDate || pos != kRpDate) cols << kColumnNames[pos];
    return cols;
}

}  // namespace

QString ReportColumnName(int position) {
    if (position < 0 || position >= kReportColumnCount) return QString();
    return QString::fromLatin1(kColumnNames[position]);
}

QDate ParseReportDate(const QString& text) {
    // The year needs four digits, month and day one or two: "2024/3/5" matches, "24-3-5" does not.
    // The pattern is built once and kept for later calls.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return QDate();
    // The pattern checks digits only. A month 13 or a 30 February passes it and becomes an invalid
    // QDate here.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

bool ParseReportNumber(const QString& text, double* value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // "inf" and "nan" are no numbers a report can store.
    if (!ok || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

// ctid is not among the columns, which leaves the key to the database. The marks are counted from
// the same list as the names, so the two cannot differ in number.
QString ReportInsertStatement() {
    const QStringList cols = ColumnList(true);
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << "?";
    return QStringLiteral("insert into reports (%1) values (%2)").arg(cols.join(", "), marks.join(", "));
}

// Has 23 assignments and then the key's marker, 24 markers in all; ReportUpdateValues must give
// its values in that order.
QString ReportUpdateStatement() {
    QStringList sets;
    for (const QString& c : ColumnList(false)) sets << c + " = ?";
    return QStringLiteral("update reports set %1 where ctid = ?").arg(sets.join(", "));
}

SqlValues ReportInsertValues(const ReportFieldTexts& fields, const QString& machineName, const QDate& today) {
    return FieldValues(fields, machineName, &today);
}

SqlValues ReportUpdateValues(const ReportFieldTexts& fields, const QString& machineName, const QString& key) {
    SqlValues v = FieldValues(fields, machineName, nullptr);
    bool ok = false;
    const qlonglong k = key.trimmed().toLongLong(&ok);
    // A key that is no whole number binds as Null. Since ctid = Null holds for no row, such an
    // update changes nothing.
    v << (ok ? QVariant(k) : QVariant());
    return v;
}

QVariant ReportValue(const RecordSet& rs, int position) { return rs.Value(position); }

QString ReportText(const RecordSet& rs, int position) {
    const QVariant v = rs.Value(position);
    if (v.isNull()) return QString("");
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            // A whole number (an age, mostly) prints as its digits, the same
            // text as the 15-digit form gives, without the float formatting.
            const double d = v.toDouble();
            // Below 1e15 a whole double converts exactly and has at most 15 digits, so both forms
            // agree; from there on the 15-digit form switches to an exponent. Minus zero is left
            // to the general form because the cast would drop its sign.
            if (d == std::trunc(d) && std::fabs(d) < 1e15 && !(d == 0 && std::signbit(d)))
                return QString::number(static_cast<qlonglong>(d));
            // Fifteen digits hide binary rounding: a stored 0.1 + 0.2 reads as "0.3".
            return QString::number(d, 'g', 15);
        }
        case QMetaType::QDate: return v.toDate().toString("yyyy-MM-dd");
        case QMetaType::QDateTime: return v.toDateTime().date().toString("yyyy-MM-dd");
        default: return v.toString();
    }
}

// An age of 35 with the unit 岁 gives "35岁". If one of the two is Null, the other stands alone.
QString ReportAgeText(const RecordSet& rs) { return ReportText(rs, kAge) + ReportText(rs, kAgeUnit); }

QString ReportKeyText(const RecordSet& rs) { return ReportText(rs, kCtid); }

QByteArray ReportPicture(const RecordSet& rs, int slot) {
    // Slots count from 1. Without this check slot 0 would read the spare column 28 and slot 5 a
    // position past the last column.
    if (slot < 1 || slot > kReportPictureCount) return QByteArray();
    const QVariant v = rs.Value(ReportPictureColumn(slot));
    return v.isNull() ? QByteArray() : v.toByteArray();
}

QVariant ReportKeyValue(const QString& key) {
    bool isNumber = false;
    const qlonglong ctid = key.trimmed().toLongLong(&isNumber);
    return isNumber ? QVariant(ctid) : QVariant(key);
}

QueryResult QueryReport(const QString& key) {
    return QueryRecords(QStringLiteral("select * from reports where ctid = ?"), {ReportKeyValue(key)});
}

Result<std::optional<ReportRow>> ReadReport(const QString& key) {
    return ReadFirstRow<std::optional<ReportRow>>(QueryReport(key), [](const RecordSet& rs) {
        ReportRow r;
        r.key = ReportKeyText(rs);
        r.patientName = ReportText(rs, kBrname);
        r.sex = ReportText(rs, kSex);
        r.age = ReportText(rs, kAge);
        r.ageUnit = ReportText(rs, kAgeUnit);
        r.phone = ReportText(rs, kBedId);
        r.department = ReportText(rs, kSectionOffice);
        r.requestingPhysician = ReportText(rs, kUtPatientId);
        r.inpatientNumber = ReportText(rs, kInPatientId);
        r.examDate = ReportText(rs, kPgDate);
        r.reportDate = ReportText(rs, kRpDate);
        r.reviewPhysician = ReportText(rs, kPgDr);
        r.reportPhysician = ReportText(rs, kRpDr);
        r.machineName = ReportText(rs, kFacility);
        // The fee keeps its stored type, while the other fields of the row, pictures aside, are
        // turned into text.
        r.fee = ReportValue(rs, kTimes);
        r.bodyPart = ReportText(rs, kPart);
        r.testResult = ReportText(rs, kCheckTechnique);
        r.clinicalDiagnosis = ReportText(rs, kCheckName);
        r.findings = ReportText(rs, kCheckSymptom);
        r.conclusion = ReportText(rs, kCheckConclusion);
        r.examCount = ReportText(rs, kObligate1);
        r.bedNumber = ReportText(rs, kObligate2);
        r.outpatientNumber = ReportText(rs, kObligate3);
        r.allergyTest = ReportText(rs, kObligate4);
        r.examNumber = ReportText(rs, kObligate5);
        // Slot 1 (column 29) goes to pictures[0] and slot 4 (column 32) to pictures[3].
        for (int j = 1; j <= kReportPictureCount; ++j) r.pictures[std::size_t(j - 1)] = ReportPicture(rs, j);
        return std::optional<ReportRow>(std::move(r));
    });
}

QueryResult QueryReportsOfDate(const QDate& reportDate) {
    // The day is compared as text, so a row is found only if its rpdate is stored in this form.
    return QueryRecords(QStringLiteral("select * from reports where rpdate = ?"),
                        {reportDate.toString(QStringLiteral("yyyy-MM-dd"))});
}

namespace {
// The compared column is fixed by the caller's choice; only the value is bound.
QString MatchCondition(ReportColumn column) {
    // Any column other than kBrname ends up comparing obligate5, so callers must pass one of these
    // two.
    return column == kBrname ? QStringLiteral("brname = ?") : QStringLiteral("obligate5 = ?");
}
}  // namespace

// Shares its condition with CountReportsWhere, so the count and the rows follow the same rule.
QueryResult QueryReportsWhere(ReportColumn column, const QString& value) {
    return QueryRecords(QStringLiteral("select * from reports where ") + MatchCondition(column), {value});
}

Result<std::vector<EarlierReportRow>> ReadEarlierReports(ReportColumn column, const QString& value) {
    return ReadRows<EarlierReportRow>(QueryReportsWhere(column, value), [](const RecordSet& rs) {
        const QString pgdate = ReportText(rs, kPgDate);
        // Dates stored in different forms come out alike: 2024/3/5 is shown as 2024-03-05.
        const QDate date = ParseReportDate(pgdate);
        // The values must follow the member order of EarlierReportRow. All of them are QString, so
        // a swapped pair would still compile.
        return EarlierReportRow{ReportText(rs, kObligate5), ReportText(rs, kBrname), ReportText(rs, kSex),
                                ReportAgeText(rs),         ReportText(rs, kPart),
                                date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : pgdate,
                                ReportText(rs, kRpDr),      ReportKeyText(rs)};
    });
}

bool CountReportsWhere(ReportColumn column, const QString& value, int* count) {
    const QueryResult r =
        QueryRecords(QStringLiteral("select count(*) from reports where ") + MatchCondition(column), {value});
    // On failure *count is left untouched; callers must check the result before they use it.
    if (!r.ok()) return false;
    // count(*) gives one row even when nothing matches, so no match is a success with 0.
    r.rs().MoveFirst();
    *count = r.rs().Value(0).toInt();
    return true;
}

QueryResult InsertReportRow(const ReportFieldTexts& fields, const QString& machineName, const QDate& today) {
    return ExecuteStatement(ReportInsertStatement(), ReportInsertValues(fields, machineName, today));
}

QueryResult UpdateReportRow(const QString& key, const ReportFieldTexts& fields, const QString& machineName) {
    return ExecuteStatement(ReportUpdateStatement(), ReportUpdateValues(fields, machineName, key));
}

// pictures must hold exactly four values, as the key is appended for the fifth marker. All four
// columns are set together, so a Null erases the picture stored in that slot.
QueryResult WriteReportPictures(qlonglong key, const SqlValues& pictures) {
    SqlValues values = pictures;
    values << QVariant(key);
    return ExecuteStatement(
        QStringLiteral("update reports set rptimage1 = ?, rptimage2 = ?, rptimage3 = ?, rptimage4 = ? where ctid = ?"),
        values);
}

// Binds the key the same way as QueryReport, so a key deletes the row that it reads.
QueryResult DeleteReportRow(const QString& key) {
    return ExecuteStatement(QStringLiteral("delete from reports where ctid = ?"), {ReportKeyValue(key)});
}

QueryResult ClearReports() { return ExecuteStatement(QStringLiteral("delete from reports")); }

}  // namespace core
