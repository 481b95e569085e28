/*
 * Keeps the rows of a query in one flat array of cells and writes edited fields back with a
 * generated update statement. A cell is found at row times column count plus column, which holds
 * only while each row fills all its columns. SetValue marks the changed fields of a row, and
 * Update turns the current row's marks into one statement and clears them once it succeeds.
 */
#include "core/data/recordset.h"

#include "core/data/database.h"
#include "core/data/sqlconnection.h"

namespace core {

RecordSet::RecordSet(QString table, QStringList columns, QVector<QVector<QVariant>> rows)
    : table_(std::move(table)), columns_(std::move(columns)), rowCount_(static_cast<int>(rows.size())) {
    cells_.reserve(qsizetype(rowCount_) * columns_.size());
    for (QVector<QVariant>& row : rows) {
        // Pads a short row with invalid values and cuts a long one. With 3 columns, a row of 2
        // cells would otherwise shift every later row by one cell.
        row.resize(columns_.size());
        for (QVariant& v : row) cells_.append(std::move(v));
    }
}

RecordSet RecordSet::FromCells(QString table, QStringList columns, QVector<QVariant> cells) {
    RecordSet rs;
    rs.table_ = std::move(table);
    rs.columns_ = std::move(columns);
    // Whole rows only: 7 cells in 3 columns count as 2 rows. The test for no columns avoids
    // dividing by zero.
    rs.rowCount_ = rs.columns_.isEmpty() ? 0 : static_cast<int>(cells.size() / rs.columns_.size());
    rs.cells_ = std::move(cells);
    return rs;
}

namespace {
const QVariant kNull;
}  // namespace

QVariant RecordSet::Value(int column) const { return Cell(column); }

const QVariant& RecordSet::Cell(int column) const {
    if (Eof() || column < 0 || column >= columns_.size()) return kNull;
    return cells_[qsizetype(pos_) * columns_.size() + column];
}

bool RecordSet::SetValue(int column, const QVariant& value) {
    if (Eof() || column < 0 || column >= columns_.size()) return false;
    if (dirty_.size() != rowCount_) dirty_.resize(rowCount_);
    auto& flags = dirty_[pos_];
    if (flags.size() != columns_.size()) flags.resize(columns_.size());
    cell(pos_, column) = value.isNull() ? QVariant() : value;
    flags[column] = true;
    return true;
}

int RecordSet::Update(QString* errorText) {
    auto fail = [&](int number, const QString& text) {
        if (errorText) *errorText = text;
        return number;
    };
    if (Eof()) return fail(-1, QStringLiteral("当前记录不存在"));
    // Marks exist only after a first SetValue, so the size is tested before indexing; a row
    // without changes succeeds without a statement.
    if (dirty_.size() <= pos_ || dirty_[pos_].isEmpty()) return fail(0, {});
    const QString key = table_.isEmpty() ? QString() : detail::KeyColumn(table_);
    const int keyCol = columns_.indexOf(key);
    if (key.isEmpty() || keyCol < 0) return fail(-1, QStringLiteral("记录集不能更新"));

    QStringList sets;
    SqlValues values;
    for (int c = 0; c < columns_.size(); ++c) {
        if (!dirty_[pos_].value(c)) continue;
        sets << QStringLiteral("\"%1\"=?").arg(columns_[c]);
        values << cell(pos_, c);
    }
    // The key is bound last because its placeholder is last: changed columns a and b with key id
    // give set "a"=?,"b"=? where "id"=?.
    values << cell(pos_, keyCol);
    const QString sql =
        QStringLiteral("update \"%1\" set %2 where \"%3\"=?").arg(table_, sets.join(','), key);
    QueryResult r = ExecuteStatement(sql, values);
    if (r.errorNumber != 0) return fail(r.errorNumber, r.errorDescription);
    // Reached only on success; after an error the marks stay, so another Update sends the same
    // fields again.
    dirty_[pos_].clear();
    return fail(0, {});
}

}  // namespace core
