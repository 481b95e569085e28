#pragma once
#include <QString>

#include "core/data/database.h"

// The table templet: findings templates, filed under a category (assortid).
namespace core {

enum TempletColumn : int {
    kTempletId = 0,          // mbid, assigned by the database
    kTempletAssortId = 1,    // assortid of the category, not enforced
    kTempletSymptom = 5,     // checksymptom: ultrasound description
    kTempletConclusion = 6,  // checkconclusion: diagnostic opinion
    kTempletName = 7,        // obligate1: template name, not unique
};                           // 2, 3, 4 and 8 are spare: never read or written

// Writers.
QueryResult ClearTemplets();

// The columns a shown template reads, with its category and part (both must
// exist): the nine templet columns, then the category's name and the part's
// name, then the template's assortid and the category's partid.
enum TempletShownColumn : int {
    kTempletShownCategoryName = 9,
    kTempletShownPartName = 10,
    kTempletShownAssortId = 11,
    kTempletShownPartId = 12,
};

// Readers: the list rows (mbid and name, in mbid order) of a part (through
// its categories) and of a category, one template's list row, and a template
// as the manager shows it.
ListRows ListTempletsOfPart(int partId);
ListRows ListTempletsOfCategory(int assortId);
Result<ListRow> ReadTempletListRow(int templetId);
struct ShownTemplet {
    QString name;
    QString symptom;
    QString conclusion;
    QString categoryName;
    QString partName;
    int assortId = 0;
    int partId = 0;
};
Result<ShownTemplet> ReadTempletWithCategory(int templetId);

// Writers. A new template's mbid: LastInsertKey right after the insert.
QueryResult InsertTemplet(int assortId, const QString& name, const QString& symptom, const QString& conclusion);
QueryResult UpdateTemplet(int templetId, int assortId, const QString& name, const QString& symptom,
                          const QString& conclusion);
QueryResult DeleteTemplet(int templetId);

}  // namespace core
