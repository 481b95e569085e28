/*
 * Reads and writes findings templates in the table templet. Small query functions hold the
 * selects, and the public readers turn their results into list rows or a full ShownTemplet.
 * Columns are read by position, so each select must deliver the templet columns first and in table
 * order. Writers name their columns and pass texts through TextOrNull.
 */
#include "core/tables/templet.h"

namespace core {

namespace {
QueryResult QueryTempletsOfPart(int partId) {
    // A template stores only its category, so the part is reached through assortpart. Selecting
    // templet.* keeps the joined columns out and the TempletColumn positions valid.
    return QueryRecords(QStringLiteral("select templet.* from templet inner join assortpart"
                                       " on templet.assortid = assortpart.assortid"
                                       " where assortpart.partid = ? order by templet.mbid"),
                        {partId});
}

QueryResult QueryTempletsOfCategory(int assortId) {
    return QueryRecords(QStringLiteral("select * from templet where assortid = ? order by mbid"), {assortId});
}

QueryResult QueryTempletRow(int templetId) {
    return QueryRecords(QStringLiteral("select * from templet where mbid = ?"), {templetId});
}

QueryResult QueryTempletWithCategory(int templetId) {
    // The four extra columns follow the nine of templet.* and land on positions 9 to 12; changing
    // their order breaks TempletShownColumn. With inner joins, a template whose category or part
    // is missing yields no row at all.
    return QueryRecords(QStringLiteral("select templet.*, assortpart.assortname, bodypart.partname,"
                                       " templet.assortid, assortpart.partid"
                                       " from templet inner join assortpart on templet.assortid = assortpart.assortid"
                                       " inner join bodypart on assortpart.partid = bodypart.partid"
                                       " where templet.mbid = ?"),
                        {templetId});
}
}  // namespace

QueryResult ClearTemplets() { return ExecuteStatement(QStringLiteral("delete from templet")); }

QueryResult InsertTemplet(int assortId, const QString& name, const QString& symptom, const QString& conclusion) {
    // mbid is left out because the database assigns it.
    return ExecuteStatement(QStringLiteral("insert into templet (assortid, obligate1, checksymptom, checkconclusion)"
                                           " values (?, ?, ?, ?)"),
                            {assortId, TextOrNull(name), TextOrNull(symptom), TextOrNull(conclusion)});
}

QueryResult UpdateTemplet(int templetId, int assortId, const QString& name, const QString& symptom,
                          const QString& conclusion) {
    // The template id is bound last, to the marker in the where clause; an id that matches no row
    // changes nothing.
    return ExecuteStatement(QStringLiteral("update templet set assortid = ?, obligate1 = ?, checksymptom = ?,"
                                           " checkconclusion = ? where mbid = ?"),
                            {assortId, TextOrNull(name), TextOrNull(symptom), TextOrNull(conclusion), templetId});
}

QueryResult DeleteTemplet(int templetId) {
    return ExecuteStatement(QStringLiteral("delete from templet where mbid = ?"), {templetId});
}

ListRows ListTempletsOfPart(int partId) {
    // Only these two columns become cells, in this order: mbid first as the key, then the name.
    return ReadListRows(QueryTempletsOfPart(partId), {kTempletId, kTempletName});
}

ListRows ListTempletsOfCategory(int assortId) {
    return ReadListRows(QueryTempletsOfCategory(assortId), {kTempletId, kTempletName});
}

Result<ListRow> ReadTempletListRow(int templetId) {
    return ReadFirstRow<ListRow>(QueryTempletRow(templetId), [](const RecordSet& rs) {
        // Has the same two cells as the list readers, so one row can be shown like those of a
        // whole list; the trailing 0 is the row's data value.
        return ListRow{{rs.Text(kTempletId), rs.Text(kTempletName)}, 0};
    });
}

Result<ShownTemplet> ReadTempletWithCategory(int templetId) {
    return ReadFirstRow<ShownTemplet>(QueryTempletWithCategory(templetId), [](const RecordSet& rs) {
        // The initialisers follow the member order of ShownTemplet, not the column order: the name
        // is column 7 but comes first.
        return ShownTemplet{rs.Text(kTempletName),
                            rs.Text(kTempletSymptom),
                            rs.Text(kTempletConclusion),
                            rs.Text(kTempletShownCategoryName),
                            rs.Text(kTempletShownPartName),
                            rs.Value(kTempletShownAssortId).toInt(),
                            rs.Value(kTempletShownPartId).toInt()};
    });
}

}  // namespace core
