#include "core/tables/bgxm.h"

namespace core {

QueryResult QueryReportItems() { return QueryRecords(QStringLiteral("select * from bgxm order by xmid")); }

}  // namespace core
