#pragma once
#include "core/data/database.h"

// Whole rows of the catalogues whose names other windows offer in lists;
// column 1 holds the name.
namespace core {

QueryResult ReadSectionNames();   // section: ksid, ksname
QueryResult ReadBodyPartNames();  // bodypart: partid, partname
QueryResult ReadUserNames();      // user: userid, username, ...

}  // namespace core
