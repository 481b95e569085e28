#include "core/tables/bgxm.h"

namespace core {

QueryResult QueryReportItems() { return QueryRecords(QStringLiteral("select * from bgxm order by xmid")); }

QStringList ReportItemNames(const QueryResult& result, int limit) {
    QStringList names;
    if (!result.data) return names;
    RecordSet& rs = result.rs();
    for (rs.MoveFirst(); !rs.Eof() && names.size() < limit; rs.MoveNext()) names << rs.Text(kBgxmName);
    return names;
}

QueryResult RenameReportItem(const QString& itemId, const QString& name) {
    return ExecuteStatement(QStringLiteral("update bgxm set xmmc = ? where xmid = ?"), {TextOrNull(name), itemId});
}

ListRows ListReportItems() { return ReadListRows(QueryReportItems(), {kBgxmId, kBgxmName, kBgxmType}); }

Result<QStringList> ReadReportItemNames() {
    const QueryResult r = QueryReportItems();
    return Result<QStringList>(r, ReportItemNames(r, r.data ? r.rs().RecordCount() : 0));
}

}  // namespace core
