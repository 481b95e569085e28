#pragma once
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "core/data/recordset.h"
#include "core/data/result.h"

namespace core {

// The outcome of every database operation. Keys "错误号" (0, NoRowsCode or
// the database's error number), "错误描述" and, for queries that ran, "数据".
struct QueryResult : DbStatus {
    std::shared_ptr<RecordSet> data;  // present only for queries that ran
    long long rowsChanged = -1;       // statements: rows changed, -1 when unknown

    // Lookup by the keys callers use.
    bool Contains(const QString& key) const;
    QVariant Item(const QString& key) const;  // "错误号" and "错误描述"
    RecordSet& rs() const { return *data; }
};

// The rows of a record set as values, in order: rowOf reads its current row.
// The set is left on its first row.
template <class T, class RowOf>
std::vector<T> MapRows(RecordSet& rs, RowOf rowOf) {
    std::vector<T> rows;
    rows.reserve(rs.RecordCount());
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) rows.push_back(rowOf(static_cast<const RecordSet&>(rs)));
    rs.MoveFirst();
    return rows;
}

// The rows of a result as values: rowOf reads the record set's current row.
// The status is the result's (no rows: NoRowsCode and no values).
template <class T, class RowOf>
Result<std::vector<T>> ReadRows(const QueryResult& result, RowOf rowOf) {
    Result<std::vector<T>> out(result);
    if (!result.ok() || !result.data) return out;
    out.value = MapRows<T>(*result.data, std::move(rowOf));
    return out;
}

// The first row of a result as a value, the status as for ReadRows.
template <class T, class RowOf>
Result<T> ReadFirstRow(const QueryResult& result, RowOf rowOf) {
    Result<T> out(result);
    if (!result.ok() || !result.data) return out;
    result.data->MoveFirst();
    if (!result.data->Eof()) out.value = rowOf(static_cast<const RecordSet&>(*result.data));
    return out;
}

// What a column reader does with a Null cell.
enum class NullCells { AsEmpty, LeftOut };

// The texts of one column, in the order of the rows; the status as for ReadRows.
inline Result<std::vector<QString>> ReadColumnTexts(const QueryResult& result, int column,
                                                    NullCells nulls = NullCells::AsEmpty) {
    Result<std::vector<QString>> out(result);
    if (!result.ok() || !result.data) return out;
    RecordSet& rs = *result.data;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (nulls == NullCells::AsEmpty || !rs.IsNull(column)) out.value.push_back(rs.Text(column));
    rs.MoveFirst();
    return out;
}

// A list window's rows: the texts of the given columns (Null as "") in that
// order, and the number rowData gives for each row (0 without it).
ListRows ReadListRows(const QueryResult& result, const QVector<int>& columns,
                      const std::function<qlonglong(const RecordSet&)>& rowData = {});

}  // namespace core
