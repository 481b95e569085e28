/*
 * Reads and writes the vocabulary table zymc. The caption and search readers differ only in their
 * select and share TermNames, which reduces a result to its name column. Single terms are read,
 * changed and deleted by id.
 */
#include "core/tables/zymc.h"

namespace core {

namespace {
QueryResult QueryTerms() { return QueryRecords(QStringLiteral("select * from zymc")); }

QueryResult QueryTerm(int termId) {
    return QueryRecords(QStringLiteral("select * from zymc where id = ?"), {termId});
}

Result<QStringList> TermNames(const QueryResult& result) {
    const auto names = ReadColumnTexts(result, kZymcName);
    // The result is built from names as well as the list, so the status of the read goes along
    // with the texts.
    return Result<QStringList>(names, QStringList(names.value.begin(), names.value.end()));
}
}  // namespace

Result<QStringList> ReadQuickButtonCaptions() {
    return TermNames(QueryRecords(QStringLiteral("select * from zymc where fl = 'V' order by id")));
}

Result<QStringList> ReadTermNamesContaining(const QString& text) {
    // A search for 5% becomes %5\%%, where only the outer signs are wildcards. An empty text gives
    // %%, which matches any name or keyword that is not Null.
    const QString pattern = "%" + EscapeLike(text) + "%";
    return TermNames(QueryRecords(
        QStringLiteral("select * from zymc where name like ? escape '\\' or fl like ? escape '\\' order by id"),
        {pattern, pattern}));
}

QueryResult ClearZymc() { return ExecuteStatement(QStringLiteral("delete from zymc")); }

QueryResult InsertTerm(const QString& name, const QString& keyword) {
    // id is left out so that the database assigns it.
    return ExecuteStatement(QStringLiteral("insert into zymc (name, fl) values (?, ?)"),
                            {TextOrNull(name), TextOrNull(keyword)});
}

QueryResult UpdateTerm(int termId, const QString& name, const QString& keyword) {
    return ExecuteStatement(QStringLiteral("update zymc set name = ?, fl = ? where id = ?"),
                            {TextOrNull(name), TextOrNull(keyword), termId});
}

QueryResult DeleteTerm(int termId) {
    return ExecuteStatement(QStringLiteral("delete from zymc where id = ?"), {termId});
}

ListRows ListTerms() { return ReadListRows(QueryTerms(), {kZymcId, kZymcName, kZymcKeyword}); }

Result<Term> ReadTerm(int termId) {
    return ReadFirstRow<Term>(QueryTerm(termId), [](const RecordSet& rs) {
        // The id is kept as text, like the other two cells.
        return Term{rs.Text(kZymcId), rs.Text(kZymcName), rs.Text(kZymcKeyword)};
    });
}

}  // namespace core
