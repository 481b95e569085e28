#pragma once
#include <QString>

#include "core/data/database.h"

// The table bodypart: examination body parts, the upper level of the template tree.
namespace core {

enum BodyPartColumn : int {
    kBodyPartId = 0,    // partid, assigned by the database, below 32768
    kBodyPartName = 1,  // partname, not unique
};

// Readers: whole rows.
QueryResult QueryBodyParts();

// Writers.
QueryResult ClearBodyParts();

}  // namespace core
