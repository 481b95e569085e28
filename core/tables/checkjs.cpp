#include "core/tables/checkjs.h"

namespace core {

QueryResult QueryCheckjs() { return QueryRecords(QStringLiteral("select * from checkjs")); }

QueryResult ClearCheckjs() { return ExecuteStatement(QStringLiteral("delete from checkjs")); }

}  // namespace core
