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

}  // namespace core
