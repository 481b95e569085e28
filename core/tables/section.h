#pragma once
#include <QString>

#include "core/data/database.h"

// The table section: the departments. Rows are read by position.
namespace core::section {

enum Column : int {
    kKsid = 0,    // the department's key: text that reads as a whole number
    kKsname = 1,  // the department's name
};

// All rows, in stored order.
QueryResult List();
// One row, key first (the statement names no columns).
QueryResult Insert(const QString& ksid, const QString& ksname);
// Rewrites the row found by its old key; the key itself may change.
QueryResult Update(const QString& ksid, const QString& ksname, const QString& oldKsid);
QueryResult Delete(const QString& ksid);

// The department number of a key: an optional "-" and decimal digits within
// the 32-bit signed range ("05" gives 5; blanks, "+1", "1.5", "1e3" fail).
// The departments window accepts exactly these keys, and the physicians
// window and the report editor turn them into a physician's ksid with it.
bool DepartmentNumber(const QString& ksid, qint32* number = nullptr);
// A department number as a physician's ksid stores it: plain decimal.
inline QString DepartmentNumberText(qint32 number) { return QString::number(number); }

}  // namespace core::section
