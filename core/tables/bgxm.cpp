#include "core/tables/bgxm.h"

namespace core {

QueryResult QueryReportItems() { return QueryRecords(QStringLiteral("select * from bgxm order by xmid")); }

QueryResult RenameReportItem(const QString& itemId, const QString& name) {
    return ExecuteStatement(QStringLiteral("update bgxm set xmmc = ? where xmid = ?"), {TextOrNull(name), itemId});
}

}  // namespace core
