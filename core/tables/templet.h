#pragma once
#include <QString>

#include "core/data/database.h"

// The table templet: findings templates, filed under a category (assortid).
namespace core {

enum TempletColumn : int {
    kTempletId = 0,          // mbid, assigned by the database
    kTempletAssortId = 1,    // assortid of the category, not enforced
    kTempletSymptom = 5,     // checksymptom: ultrasound description
    kTempletConclusion = 6,  // checkconclusion: diagnostic opinion
    kTempletName = 7,        // obligate1: template name, not unique
};                           // 2, 3, 4 and 8 are spare: never read or written

// Writers.
QueryResult ClearTemplets();

}  // namespace core
