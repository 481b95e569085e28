#include "core/tables/bodypart.h"

namespace core {

QueryResult QueryBodyParts() { return QueryRecords(QStringLiteral("select * from bodypart")); }

QueryResult ClearBodyParts() { return ExecuteStatement(QStringLiteral("delete from bodypart")); }

}  // namespace core
