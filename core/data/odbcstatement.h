#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Runs one statement on the open connection's ODBC handle with bound values
// and reads its rows straight into memory (our own fetch loop: one reusable
// buffer a column, instead of a fresh large buffer for every text cell).
namespace core::detail {

struct StatementOutcome {
    bool ok = false;
    int errorNumber = 0;
    QString errorText;
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    long long rowsChanged = -1;  // rows an insert, update or delete changed; -1 when unknown
};

// values are already in bind form: QString, qlonglong/int, double, QByteArray or Null.
StatementOutcome RunStatement(void* hdbc, const QString& statement, const QVariantList& values, bool fetchRows);

}  // namespace core::detail
