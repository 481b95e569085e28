#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// Runs one statement on the open connection's ODBC handle with bound values
// and reads its rows straight into memory (our own fetch loop: columns bound
// to reusable arrays and fetched in blocks of rows where the driver allows,
// cell by cell otherwise).
namespace core::detail {

struct StatementOutcome {
    bool ok = false;
    int errorNumber = 0;
    QString errorText;
    QStringList columns;
    QVector<QVariant> cells;     // every row's cells one after the other
    long long rowsChanged = -1;  // rows an insert, update or delete changed; -1 when unknown
    long long rowsRead = 0;      // rows fetched (also those handed to a sink)
    bool stopped = false;        // a sink asked to stop before the last row
};

// Takes the rows of a query block by block as they are read, each block its
// rows' cells one after the other (the sink's to keep or move from); returns
// false to stop reading.
using RowSink = std::function<bool(const QStringList& columns, QVector<QVariant>& cells)>;

// values are already in bind form: QString, qlonglong/int, double, QByteArray or Null.
// With a sink the rows go to it in blocks and are not kept in the outcome.
StatementOutcome RunStatement(void* hdbc, const QString& statement, const QVariantList& values, bool fetchRows,
                              const RowSink& sink = {});

}  // namespace core::detail
