#pragma once
#include <QString>

#include "core/data/database.h"
#include "core/data/queryresult.h"

// The table section: departments. The key is typed by the user, reads as a
// whole number and is compared as text.
namespace core {

enum SectionColumn : int {
    kSectionId = 0,    // ksid, department id
    kSectionName = 1,  // ksname
};

// Readers. The departments window's list: id and name.
ListRows ListSections();
struct Section {
    QString id;    // ksid
    QString name;  // ksname, "" for Null
};
Result<std::vector<Section>> ReadSections();

// A department as a list offers it: its name, and its number as the
// physicians window files physicians under it (0 when the id is no number).
struct SectionChoice {
    QString name;
    qint32 number = 0;
};
Result<std::vector<SectionChoice>> ReadSectionChoices();
// The section names in table order.
Result<std::vector<QString>> ReadSectionNames(NullCells nulls);

// Writers.
QueryResult ClearSections();

QueryResult InsertSection(const QString& sectionId, const QString& name);
// Rewrites the row found by its old id; the id itself may change.
QueryResult UpdateSection(const QString& sectionId, const QString& name, const QString& oldSectionId);
QueryResult DeleteSection(const QString& sectionId);

// The department number of an id: an optional "-" and decimal digits within
// the 32-bit signed range ("05" gives 5; blanks, "+1", "1.5", "1e3" fail).
// The physicians window turns a stored id into a physician's ksid with it.
bool DepartmentNumber(const QString& sectionId, qint32* number = nullptr);
// A department number as a physician's ksid stores it: plain decimal.
inline QString DepartmentNumberText(qint32 number) { return QString::number(number); }
// Whether an id is a department number in its one written form: decimal
// digits without a sign, blanks or leading zeros ("0", "5", "2147483647"),
// so no two departments share a number. The departments window accepts
// exactly these ids.
bool IsDepartmentKey(const QString& sectionId);

}  // namespace core
