#pragma once
#include <QString>

#include "core/data/result.h"

// The stock phrases (table cyms): one row per category 1 to 8 and grid cell.
namespace editor {

constexpr int kPhraseCategoryCount = 8;

// The text without leading and trailing blanks.
QString TrimBlanks(const QString& text);

// Stores txtms of the cell (category, row, col), trimmed of blanks; a cell of
// categories 1 to 8 that has no row yet gets one, so that the phrase is kept.
core::DbStatus StorePhrase(int category, int row, int col, const QString& text);

// [system] ms<i> (the caption of category i) and mrms (the category shown last).
QString ReadCategoryCaption(int index);
bool WriteCategoryCaption(int index, const QString& caption);

}  // namespace editor
