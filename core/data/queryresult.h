#pragma once
#include <QString>
#include <QVariant>
#include <memory>

#include "core/data/recordset.h"

namespace core {

constexpr int NoRowsCode = 1000;
inline const QString kNoRowsText = QStringLiteral("没有符合条件的数据返回");

// The outcome of every database operation. Keys "错误号" (0, NoRowsCode or
// the database's error number), "错误描述" and, for queries that ran, "数据".
struct QueryResult {
    int errorNumber = 0;
    QString errorDescription;
    std::shared_ptr<RecordSet> data;  // present only for queries that ran
    long long rowsChanged = -1;       // statements: rows changed, -1 when unknown

    bool ok() const { return errorNumber == 0; }
    bool noRows() const { return errorNumber == NoRowsCode; }
    bool failed() const { return errorNumber != 0 && errorNumber != NoRowsCode; }

    // What kind of failure it was, from the database's own error number.
    bool duplicateKey() const { return errorNumber == kSqliteConstraint; }
    bool diskFull() const { return errorNumber == kSqliteFull; }
    bool busy() const { return errorNumber == kSqliteBusy || errorNumber == kSqliteLocked; }

    // The database's error numbers the windows answer in words of their own.
    static constexpr int kSqliteBusy = 5;
    static constexpr int kSqliteLocked = 6;
    static constexpr int kSqliteFull = 13;
    static constexpr int kSqliteConstraint = 19;

    // Lookup by the keys callers use.
    bool Contains(const QString& key) const;
    QVariant Item(const QString& key) const;  // "错误号" and "错误描述"
    RecordSet& rs() const { return *data; }
};

}  // namespace core
