/*
 * Runs the statements on bodypart and maps the rows to names, list rows or BodyPart values. Each
 * reader pairs a query with a mapping by column position. Since the queries use select *, the
 * mappings depend on the table keeping partid first and partname second.
 */
#include "core/tables/bodypart.h"

namespace core {

namespace {
QueryResult QueryBodyParts() { return QueryRecords(QStringLiteral("select * from bodypart")); }

QueryResult QueryBodyPart(int partId) {
    return QueryRecords(QStringLiteral("select * from bodypart where partid = ?"), {partId});
}

QueryResult QueryBodyPartsInOrder() { return QueryRecords(QStringLiteral("select * from bodypart order by partid")); }
}  // namespace

Result<std::vector<QString>> ReadBodyPartNames() { return ReadBodyPartNames(NullCells::AsEmpty); }
Result<std::vector<QString>> ReadBodyPartNames(NullCells nulls) {
    return ReadColumnTexts(QueryBodyParts(), kBodyPartName, nulls);
}

QueryResult ClearBodyParts() { return ExecuteStatement(QStringLiteral("delete from bodypart")); }

QueryResult InsertBodyPart(const QString& name) {
    return ExecuteStatement(QStringLiteral("insert into bodypart (partname) values (?)"), {TextOrNull(name)});
}

// The row is matched by id because names may repeat, and a match by name could rename several
// parts.
QueryResult UpdateBodyPart(int partId, const QString& name) {
    return ExecuteStatement(QStringLiteral("update bodypart set partname = ? where partid = ?"),
                            {TextOrNull(name), partId});
}

QueryResult DeleteBodyPart(int partId) {
    return ExecuteStatement(QStringLiteral("delete from bodypart where partid = ?"), {partId});
}

namespace {
// Shared by the three BodyPart readers, which works because their queries all select * and so
// deliver the columns at the same positions.
BodyPart BodyPartOf(const RecordSet& rs) { return BodyPart{rs.Value(kBodyPartId).toInt(), rs.Text(kBodyPartName)}; }
}  // namespace

ListRows ListBodyParts() { return ReadListRows(QueryBodyParts(), {kBodyPartId, kBodyPartName}); }
Result<std::vector<BodyPart>> ReadBodyParts() { return ReadRows<BodyPart>(QueryBodyParts(), BodyPartOf); }
Result<std::vector<BodyPart>> ReadBodyPartsInOrder() { return ReadRows<BodyPart>(QueryBodyPartsInOrder(), BodyPartOf); }
Result<BodyPart> ReadBodyPart(int partId) { return ReadFirstRow<BodyPart>(QueryBodyPart(partId), BodyPartOf); }

}  // namespace core
