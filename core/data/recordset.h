#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace core {

// The rows of one query, read in full into memory. It keeps its own
// position, so several record sets can be walked at once while other
// statements run. Values are read and assigned by 0-based column position;
// an empty field reads as Null (an invalid QVariant). Update() writes the
// changed fields of the current row back to its table by the table's key.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(QString table, QStringList columns, QVector<QVector<QVariant>> rows);
    // The same from the cells of all rows one after the other, a row's
    // cells in column order.
    static RecordSet FromCells(QString table, QStringList columns, QVector<QVariant> cells);

    int RecordCount() const { return closed_ ? 0 : rowCount_; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    QString ColumnName(int column) const { return columns_.value(column); }

    void MoveFirst() { pos_ = 0; }
    void MoveNext() { if (pos_ < RecordCount()) ++pos_; }
    bool Eof() const { return pos_ >= RecordCount(); }
    int Position() const { return pos_; }
    void Move(int row) { pos_ = row; }

    // Field of the current row; Null past the end or for a column that does not exist.
    QVariant Value(int column) const;
    // The same without a copy, for readers of many rows; valid while the row stays.
    const QVariant& Cell(int column) const;
    // The same as text: Null reads as "".
    QString Text(int column) const { return Value(column).toString(); }
    bool IsNull(int column) const { return Value(column).isNull(); }

    // Assigns a field of the current row (a value or Null); stored by Update().
    bool SetValue(int column, const QVariant& value);

    // Writes the assigned fields of the current row back. Returns 0 or the
    // error number, with the description in errorText.
    int Update(QString* errorText = nullptr);

    void Close() { closed_ = true; cells_.clear(); }
    bool IsClosed() const { return closed_; }

private:
    QString table_;
    QStringList columns_;
    QVariant& cell(int row, int column) { return cells_[qsizetype(row) * columns_.size() + column]; }

    // Every row's cells one after the other.
    QVector<QVariant> cells_;
    int rowCount_ = 0;
    QVector<QVector<bool>> dirty_;
    int pos_ = 0;
    bool closed_ = false;
};

}  // namespace core
