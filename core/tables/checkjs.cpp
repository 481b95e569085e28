#include "core/tables/checkjs.h"

namespace core::checkjs {

QueryResult List() { return QueryRecords(QStringLiteral("select * from checkjs")); }

QueryResult Insert(const QString& smjsid, const QString& smjs) {
    return ExecuteStatement(QStringLiteral("insert into checkjs values (?, ?)"), {smjsid, TextOrNull(smjs)});
}

QueryResult Update(const QString& smjsid, const QString& smjs, const QString& oldSmjsId) {
    return ExecuteStatement(QStringLiteral("update checkjs set smjsid = ?, smjs = ? where smjsid = ?"),
                            {smjsid, TextOrNull(smjs), oldSmjsId});
}

QueryResult Delete(const QString& smjsid) {
    return ExecuteStatement(QStringLiteral("delete from checkjs where smjsid = ?"), {smjsid});
}

}  // namespace core::checkjs
