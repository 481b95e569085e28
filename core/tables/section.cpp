#include "core/tables/section.h"

#include <limits>

namespace core::section {

QueryResult List() { return QueryRecords(QStringLiteral("select * from section")); }

QueryResult Insert(const QString& ksid, const QString& ksname) {
    return ExecuteStatement(QStringLiteral("insert into section values (?, ?)"), {ksid, TextOrNull(ksname)});
}

QueryResult Update(const QString& ksid, const QString& ksname, const QString& oldKsid) {
    return ExecuteStatement(QStringLiteral("update section set ksid = ?, ksname = ? where ksid = ?"),
                            {ksid, TextOrNull(ksname), oldKsid});
}

QueryResult Delete(const QString& ksid) {
    return ExecuteStatement(QStringLiteral("delete from section where ksid = ?"), {ksid});
}

bool DepartmentNumber(const QString& ksid, qint32* number) {
    const bool negative = ksid.startsWith(QLatin1Char('-'));
    QString digits = ksid.mid(negative ? 1 : 0);
    if (digits.isEmpty()) return false;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.size() > 10) return false;
    const qlonglong value = digits.toLongLong() * (negative ? -1 : 1);
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()) return false;
    if (number) *number = static_cast<qint32>(value);
    return true;
}

}  // namespace core::section
