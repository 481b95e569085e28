#include "core/tables/templet.h"

namespace core {

QueryResult ClearTemplets() { return ExecuteStatement(QStringLiteral("delete from templet")); }

}  // namespace core
