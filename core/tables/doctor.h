#pragma once
#include <QString>

#include "core/data/database.h"

// The table doctor: the requesting physicians, each filed under a department
// by its number (section.ksid read as a whole number, in plain decimal).
namespace core::doctor {

enum Column : int {
    kDcId = 0,    // physician code, the key
    kDcName = 1,  // physician name
    kKsId = 2,    // department number as plain decimal text
};

// The physicians window's list: code, name, the department's name and the
// physician's ksid, in these positions. Physicians whose department is gone
// or whose ksid holds no value come with an empty department name.
QueryResult ListWithDepartments();
enum ListColumn : int { kListDcId = 0, kListDcName = 1, kListKsName = 2, kListKsId = 3 };

QueryResult Insert(const QString& dcid, const QString& dcname, qint32 departmentNumber);
QueryResult Update(const QString& dcid, const QString& dcname, qint32 departmentNumber, const QString& oldDcId);
QueryResult Delete(const QString& dcid);

}  // namespace core::doctor
