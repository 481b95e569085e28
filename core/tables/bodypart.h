#pragma once
#include <QString>

#include "core/data/database.h"
#include "core/data/queryresult.h"

// The table bodypart: examination body parts, the upper level of the template tree.
namespace core {

enum BodyPartColumn : int {
    kBodyPartId = 0,    // partid, assigned by the database, below 32768
    kBodyPartName = 1,  // partname, not unique
};

// Readers. The part names in table order.
Result<std::vector<QString>> ReadBodyPartNames();  // Null as ""
Result<std::vector<QString>> ReadBodyPartNames(NullCells nulls);

// Writers.
QueryResult ClearBodyParts();

// A new part: only the name is given; the database assigns partid
// (LastInsertKey right after).
QueryResult InsertBodyPart(const QString& name);
// Renames a part; its id never changes.
QueryResult UpdateBodyPart(int partId, const QString& name);
// Only the part: its categories and templates stay stored.
QueryResult DeleteBodyPart(int partId);

struct BodyPart {
    int id = 0;
    QString name;  // "" for Null
};
// The parts window's list: id and name.
ListRows ListBodyParts();
// All parts in table order, in partid order (the template manager's tree),
// and the part of one id.
Result<std::vector<BodyPart>> ReadBodyParts();
Result<std::vector<BodyPart>> ReadBodyPartsInOrder();
Result<BodyPart> ReadBodyPart(int partId);

}  // namespace core
