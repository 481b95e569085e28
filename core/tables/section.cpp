/*
 * Reads and writes the table section through parameterised statements and decides which ids count
 * as department numbers. The readers share one unordered select and pick columns by position, so
 * the enum must match the table's column order. An id stays text in the table; DepartmentNumber
 * turns it into a number, and IsDepartmentKey builds on that to accept a single spelling per
 * number.
 */
#include "core/tables/section.h"

#include <limits>

namespace core {

namespace {
QueryResult QuerySections() { return QueryRecords(QStringLiteral("select * from section")); }
}  // namespace

QueryResult ClearSections() { return ExecuteStatement(QStringLiteral("delete from section")); }

QueryResult InsertSection(const QString& sectionId, const QString& name) {
    // No columns are named, so the values must stand in table order: id, then name.
    return ExecuteStatement(QStringLiteral("insert into section values (?, ?)"), {sectionId, TextOrNull(name)});
}

QueryResult UpdateSection(const QString& sectionId, const QString& name, const QString& oldSectionId) {
    // Markers are filled by position, so the old id comes last, for the where clause.
    return ExecuteStatement(QStringLiteral("update section set ksid = ?, ksname = ? where ksid = ?"),
                            {sectionId, TextOrNull(name), oldSectionId});
}

QueryResult DeleteSection(const QString& sectionId) {
    return ExecuteStatement(QStringLiteral("delete from section where ksid = ?"), {sectionId});
}

bool DepartmentNumber(const QString& sectionId, qint32* number) {
    const bool negative = sectionId.startsWith(QLatin1Char('-'));
    QString digits = sectionId.mid(negative ? 1 : 0);
    if (digits.isEmpty()) return false;
    // The explicit range admits ASCII digits only; QChar::isDigit would also take digits of other
    // scripts.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    // Ten digits, the length of 2147483647, always fit a qlonglong, so the conversion below cannot
    // overflow. Leading zeros are gone by now and do not count.
    if (digits.size() > 10) return false;
    const qlonglong value = digits.toLongLong() * (negative ? -1 : 1);
    // Checked with the sign applied: "-2147483648" passes, "2147483648" does not.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) return false;
    if (number) *number = static_cast<qint32>(value);
    return true;
}

bool IsDepartmentKey(const QString& sectionId) {
    qint32 number = 0;
    // Writing the number back exposes other spellings: "05" gives 5 and then "5", which differs,
    // and "-0" gives "0".
    return DepartmentNumber(sectionId, &number) && number >= 0 && DepartmentNumberText(number) == sectionId;
}

Result<std::vector<SectionChoice>> ReadSectionChoices() {
    return ReadRows<SectionChoice>(QuerySections(), [](const RecordSet& rs) {
        SectionChoice choice{rs.Text(kSectionName)};
        // The result is ignored on purpose: a failed conversion leaves number at its default 0.
        DepartmentNumber(rs.Text(kSectionId), &choice.number);
        return choice;
    });
}

Result<std::vector<QString>> ReadSectionNames(NullCells nulls) {
    return ReadColumnTexts(QuerySections(), kSectionName, nulls);
}

ListRows ListSections() { return ReadListRows(QuerySections(), {kSectionId, kSectionName}); }

Result<std::vector<Section>> ReadSections() {
    return ReadRows<Section>(QuerySections(), [](const RecordSet& rs) {
        return Section{rs.Text(kSectionId), rs.Text(kSectionName)};
    });
}

}  // namespace core
