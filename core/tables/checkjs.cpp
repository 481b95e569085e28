/*
 * Reads, lists and rewrites the phrases of checkjs, finding a row by its number text alone.
 */
#include "core/tables/checkjs.h"

namespace core {

namespace {
QueryResult QueryCheckjs() { return QueryRecords(QStringLiteral("select * from checkjs")); }
}  // namespace

Result<std::vector<QString>> ReadCheckjsPhrases() { return ReadColumnTexts(QueryCheckjs(), kCheckjsPhrase); }

QueryResult ClearCheckjs() { return ExecuteStatement(QStringLiteral("delete from checkjs")); }

// No columns are named, so the values must follow the table's own order and match its column
// count.
QueryResult InsertCheckjs(const QString& number, const QString& phrase) {
    return ExecuteStatement(QStringLiteral("insert into checkjs values (?, ?)"), {number, TextOrNull(phrase)});
}

// Renumbering "3" to "5" finds the row by "3" and stores "5". Rows that share the old number are
// all rewritten.
QueryResult UpdateCheckjs(const QString& number, const QString& phrase, const QString& oldNumber) {
    return ExecuteStatement(QStringLiteral("update checkjs set smjsid = ?, smjs = ? where smjsid = ?"),
                            {number, TextOrNull(phrase), oldNumber});
}

QueryResult DeleteCheckjs(const QString& number) {
    return ExecuteStatement(QStringLiteral("delete from checkjs where smjsid = ?"), {number});
}

ListRows ListCheckjs() { return ReadListRows(QueryCheckjs(), {kCheckjsId, kCheckjsPhrase}); }

}  // namespace core
