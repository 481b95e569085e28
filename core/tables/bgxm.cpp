/*
 * Serves the items window and the plain name list from one ordered query, so both agree on the
 * item order.
 */
#include "core/tables/bgxm.h"

namespace core {

namespace {
// Whole rows in item order.
QueryResult QueryReportItems() { return QueryRecords(QStringLiteral("select * from bgxm order by xmid")); }
}  // namespace

QueryResult RenameReportItem(const QString& itemId, const QString& name) {
    return ExecuteStatement(QStringLiteral("update bgxm set xmmc = ? where xmid = ?"), {TextOrNull(name), itemId});
}

ListRows ListReportItems() { return ReadListRows(QueryReportItems(), {kBgxmId, kBgxmName, kBgxmType}); }

// A name's index follows from the xmid order: with the full table, index 0 is "01" and index 22 is
// "23".
Result<QStringList> ReadReportItemNames() {
    const Result<std::vector<QString>> names = ReadColumnTexts(QueryReportItems(), kBgxmName);
    return Result<QStringList>(names, QStringList(names.value.begin(), names.value.end()));
}

}  // namespace core
