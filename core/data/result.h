#pragma once
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace core {

constexpr int NoRowsCode = 1000;
inline const QString kNoRowsText = QStringLiteral("没有符合条件的数据返回");

// How a database step ended: 0, NoRowsCode (a query that found nothing) or
// the database's error number, with the description.
struct DbStatus {
    int errorNumber = 0;
    QString errorDescription;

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
};

// What a reader gives: its value (rows, one row, a key) and how the read
// ended. The value is empty unless the status is ok.
template <class T>
struct Result : DbStatus {
    T value{};

    Result() = default;
    explicit Result(const DbStatus& status) : DbStatus(status) {}
    Result(const DbStatus& status, T v) : DbStatus(status), value(std::move(v)) {}
};

// A row of a list window: its cells in grid order and the number kept with
// the grid row.
struct ListRow {
    QStringList cells;
    qlonglong data = 0;
};
using ListRows = Result<std::vector<ListRow>>;

}  // namespace core
