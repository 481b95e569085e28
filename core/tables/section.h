#pragma once
#include <QString>

#include "core/data/database.h"

// The table section: departments. The key is typed by the user, reads as a
// whole number and is compared as text.
namespace core {

enum SectionColumn : int {
    kSectionId = 0,    // ksid, department id
    kSectionName = 1,  // ksname
};

// Readers: whole rows.
QueryResult QuerySections();

// Writers.
QueryResult ClearSections();

QueryResult InsertSection(const QString& sectionId, const QString& name);
// Rewrites the row found by its old id; the id itself may change.
QueryResult UpdateSection(const QString& sectionId, const QString& name, const QString& oldSectionId);
QueryResult DeleteSection(const QString& sectionId);

// The department number of an id: an optional "-" and decimal digits within
// the 32-bit signed range ("05" gives 5; blanks, "+1", "1.5", "1e3" fail).
// The departments window accepts exactly these ids; the physicians window
// turns them into a physician's ksid with it.
bool DepartmentNumber(const QString& sectionId, qint32* number = nullptr);
// A department number as a physician's ksid stores it: plain decimal.
inline QString DepartmentNumberText(qint32 number) { return QString::number(number); }

}  // namespace core
