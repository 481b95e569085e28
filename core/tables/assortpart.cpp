#include "core/tables/assortpart.h"

namespace core {

QueryResult ClearAssortParts() { return ExecuteStatement(QStringLiteral("delete from assortpart")); }

}  // namespace core
