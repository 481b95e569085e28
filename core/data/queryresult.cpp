/*
 * Answers key lookups on a query's outcome and copies its record set into plain list rows.
 */
#include "core/data/queryresult.h"

namespace core {

bool QueryResult::Contains(const QString& key) const {
    if (key == QStringLiteral("数据")) return data != nullptr;
    return key == QStringLiteral("错误号") || key == QStringLiteral("错误描述");
}

QVariant QueryResult::Item(const QString& key) const {
    if (key == QStringLiteral("错误号")) return errorNumber;
    if (key == QStringLiteral("错误描述")) return errorDescription;
    return {};
}

ListRows ReadListRows(const QueryResult& result, const QVector<int>& columns,
                      const std::function<qlonglong(const RecordSet&)>& rowData) {
    ListRows out(result);
    // The status is already copied into out, so the caller can still tell an empty result from a
    // failure.
    if (!result.ok() || !result.data) return out;
    RecordSet& rs = *result.data;
    out.value.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ListRow row;
        for (int c : columns) row.cells << rs.Text(c);
        if (rowData) row.data = rowData(rs);
        out.value.push_back(std::move(row));
    }
    // The record set is shared through the result, so it goes back to its first row for whoever
    // reads it next.
    rs.MoveFirst();
    return out;
}

}  // namespace core
