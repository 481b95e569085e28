#include "core/tables/bgxm.h"

namespace core::bgxm {

QueryResult ListInOrder() { return QueryRecords(QStringLiteral("select * from bgxm order by xmid")); }

QueryResult Rename(const QString& xmid, const QString& xmmc) {
    return ExecuteStatement(QStringLiteral("update bgxm set xmmc = ? where xmid = ?"), {TextOrNull(xmmc), xmid});
}

}  // namespace core::bgxm
