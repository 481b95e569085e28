/*
 * Runs one select over a whole catalogue table per function and hands back the result for reading
 * by position.
 */
#include "core/tables/namelists.h"

namespace core {

QueryResult ReadSectionNames() { return QueryRecords(QStringLiteral("select * from section")); }
QueryResult ReadBodyPartNames() { return QueryRecords(QStringLiteral("select * from bodypart")); }
QueryResult ReadUserNames() { return QueryRecords(QStringLiteral("select * from \"user\"")); }

}  // namespace core
