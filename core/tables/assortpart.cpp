/*
 * Builds the SQL for categories and turns the rows into list rows or AssortPart values. The query
 * functions in the unnamed namespace return raw results, and the public readers pass them on with
 * a mapping that picks columns by position. The column order of a select must therefore match the
 * enum it is read with, and select * relies on the table's own order.
 */
#include "core/tables/assortpart.h"

namespace core {

namespace {
QueryResult QueryAssortPart(int assortId) {
    return QueryRecords(QStringLiteral("select * from assortpart where assortid = ?"), {assortId});
}

// Without an order by, the row order is left to the database.
QueryResult QueryAssortPartsWithParts() {
    return QueryRecords(QStringLiteral(
        "select assortpart.assortid, assortpart.assortname, bodypart.partname, assortpart.partid"
        " from assortpart inner join bodypart on assortpart.partid = bodypart.partid"));
}

QueryResult QueryAssortPartsOfPart(int partId) {
    return QueryRecords(QStringLiteral("select * from assortpart where partid = ? order by assortid"), {partId});
}

QueryResult QueryTreeCategories() {
    return QueryRecords(QStringLiteral(
        "select assortpart.assortid, assortpart.assortname, assortpart.partid"
        " from assortpart inner join bodypart on assortpart.partid = bodypart.partid order by assortpart.assortid"));
}
}  // namespace

QueryResult ClearAssortParts() { return ExecuteStatement(QStringLiteral("delete from assortpart")); }

QueryResult InsertAssortPart(const QString& name, int partId) {
    return ExecuteStatement(QStringLiteral("insert into assortpart (assortname, partid) values (?, ?)"),
                            {TextOrNull(name), partId});
}

// Parameters bind by position, so the id comes last here although it is the first argument.
QueryResult UpdateAssortPart(int assortId, const QString& name, int partId) {
    return ExecuteStatement(QStringLiteral("update assortpart set assortname = ?, partid = ? where assortid = ?"),
                            {TextOrNull(name), partId, assortId});
}

QueryResult DeleteAssortPart(int assortId) {
    return ExecuteStatement(QStringLiteral("delete from assortpart where assortid = ?"), {assortId});
}

namespace {
// Fits only rows that carry partid at position 2. In the joined list query that position holds
// partname, so the part id would be read from a name.
AssortPart AssortPartOf(const RecordSet& rs) {
    return AssortPart{rs.Value(kAssortId).toInt(), rs.Text(kAssortName), rs.Value(kAssortPartId).toInt()};
}
}  // namespace

// The row 7, "Chest", "Thorax", 3 shows its first three cells and carries 3 as its number.
ListRows ListAssortPartsWithParts() {
    return ReadListRows(QueryAssortPartsWithParts(), {kAssortListId, kAssortListName, kAssortListPartName},
                        [](const RecordSet& rs) -> qlonglong { return rs.Value(kAssortListPartId).toInt(); });
}
Result<AssortPart> ReadAssortPart(int assortId) { return ReadFirstRow<AssortPart>(QueryAssortPart(assortId), AssortPartOf); }
Result<std::vector<AssortPart>> ReadAssortPartsOfPart(int partId) {
    return ReadRows<AssortPart>(QueryAssortPartsOfPart(partId), AssortPartOf);
}
Result<std::vector<AssortPart>> ReadTreeCategories() {
    return ReadRows<AssortPart>(QueryTreeCategories(), [](const RecordSet& rs) {
        return AssortPart{rs.Value(kTreeCategoryId).toInt(), rs.Text(kTreeCategoryName),
                          rs.Value(kTreeCategoryPartId).toInt()};
    });
}

}  // namespace core
