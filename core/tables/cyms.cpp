/*
 * Reads and writes the phrases of the descriptions grid, finding a cell by category, row and
 * column. WriteCymsText only updates, so it changes nothing for a cell that has no row.
 * AddCymsCellIfMissing creates that row.
 */
#include "core/tables/cyms.h"

namespace core {

// Rows with a Null row or col are filtered out because toInt would turn Null into 0 and put the
// phrase in the first row or column.
Result<std::vector<StockPhrase>> ReadStockPhrases(int category) {
    return ReadRows<StockPhrase>(
        QueryRecords(QStringLiteral("select * from cyms where flid = ? and \"row\" is not null and col is not null"),
                     {category}),
        [](const RecordSet& rs) {
            return StockPhrase{rs.Value(kCymsRow).toInt(), rs.Value(kCymsCol).toInt(), rs.Text(kCymsText)};
        });
}

QueryResult WriteCymsText(int category, int row, int col, const QString& text) {
    return ExecuteStatement(QStringLiteral("update cyms set txtms = ? where flid = ? and \"row\" = ? and col = ?"),
                            {text, category, row, col});
}

// The cell is bound twice, once for the new row and once for the existence test.
QueryResult AddCymsCellIfMissing(int category, int row, int col, const QString& text) {
    return ExecuteStatement(QStringLiteral("insert into cyms (flid, \"row\", col, txtms) select ?, ?, ?, ? "
                                           "where not exists (select 1 from cyms where flid = ? and \"row\" = ? "
                                           "and col = ?)"),
                            {category, row, col, text, category, row, col});
}

QueryResult ClearCymsTexts() { return ExecuteStatement(QStringLiteral("update cyms set txtms = null")); }

}  // namespace core
