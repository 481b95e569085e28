#include "core/tables/section.h"

namespace core {

QueryResult QuerySections() { return QueryRecords(QStringLiteral("select * from section")); }

QueryResult ClearSections() { return ExecuteStatement(QStringLiteral("delete from section")); }

}  // namespace core
