#pragma once
#include <QString>

#include "core/data/database.h"

// The table assortpart: categories of a body part, the lower level of the
// template tree. partid names a bodypart row; the link is not enforced.
namespace core {

enum AssortPartColumn : int {
    kAssortId = 0,      // assortid, assigned by the database
    kAssortName = 1,    // assortname, not unique
    kAssortPartId = 2,  // partid of the owning body part
};

// Writers.
QueryResult ClearAssortParts();

// The columns the categories list reads: the categories of existing parts
// (categories of a deleted part are left out) with assortid, assortname, the
// part's partname and the category's partid.
enum AssortListColumn : int { kAssortListId = 0, kAssortListName = 1, kAssortListPartName = 2, kAssortListPartId = 3 };

// A new category (the database assigns assortid: LastInsertKey right after).
QueryResult InsertAssortPart(const QString& name, int partId);
QueryResult UpdateAssortPart(int assortId, const QString& name, int partId);
// Only the category: its templates stay stored.
QueryResult DeleteAssortPart(int assortId);

// The columns the tree reads: assortid, assortname and partid of the
// categories of existing parts, in assortid order.
enum TreeCategoryColumn : int { kTreeCategoryId = 0, kTreeCategoryName = 1, kTreeCategoryPartId = 2 };

struct AssortPart {
    int id = 0;
    QString name;  // "" for Null
    int partId = 0;
};
// The categories window's list: id, name and the part's name, with the
// category's partid kept with each row.
ListRows ListAssortPartsWithParts();
// One category, the categories of one part in assortid order, and the tree's
// categories.
Result<AssortPart> ReadAssortPart(int assortId);
Result<std::vector<AssortPart>> ReadAssortPartsOfPart(int partId);
Result<std::vector<AssortPart>> ReadTreeCategories();

}  // namespace core
