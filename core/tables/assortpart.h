#pragma once
#include <QString>

#include "core/data/database.h"

// The table assortpart: categories of a body part, the lower level of the
// template tree. partid names a bodypart row; the link is not enforced.
namespace core {

enum AssortPartColumn : int {
    kAssortId = 0,      // assortid, assigned by the database
    kAssortName = 1,    // assortname, not unique
    kAssortPartId = 2,  // partid of the owning body part
};

// Writers.
QueryResult ClearAssortParts();

}  // namespace core
