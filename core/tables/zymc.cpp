#include "core/tables/zymc.h"

namespace core {

QueryResult QueryQuickButtonTerms() {
    return QueryRecords(QStringLiteral("select * from zymc where fl = 'V' order by id"));
}

QueryResult QueryTermsContaining(const QString& text) {
    const QString pattern = "%" + EscapeLike(text) + "%";
    return QueryRecords(
        QStringLiteral("select * from zymc where name like ? escape '\\' or fl like ? escape '\\' order by id"),
        {pattern, pattern});
}

QueryResult ClearZymc() { return ExecuteStatement(QStringLiteral("delete from zymc")); }

}  // namespace core
