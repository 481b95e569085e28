#include "core/tables/cyms.h"

namespace core {

QueryResult QueryCymsOfCategory(int category) {
    return QueryRecords(QStringLiteral("select * from cyms where flid = ?"), {category});
}

QueryResult WriteCymsText(int category, int row, int col, const QString& text) {
    return ExecuteStatement(QStringLiteral("update cyms set txtms = ? where flid = ? and \"row\" = ? and col = ?"),
                            {text, category, row, col});
}

QueryResult AddCymsCellIfMissing(int category, int row, int col, const QString& text) {
    return ExecuteStatement(QStringLiteral("insert into cyms (flid, \"row\", col, txtms) select ?, ?, ?, ? "
                                           "where not exists (select 1 from cyms where flid = ? and \"row\" = ? "
                                           "and col = ?)"),
                            {category, row, col, text, category, row, col});
}

QueryResult ClearCymsTexts() { return ExecuteStatement(QStringLiteral("update cyms set txtms = null")); }

}  // namespace core
