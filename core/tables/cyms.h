#pragma once
#include <QString>
#include <vector>

#include "core/data/database.h"

// The table cyms: stock phrases of the common-descriptions grid, one row per
// category (1 to 8) and grid cell (row and column counted from 0). No key is
// declared; nothing deletes rows.
namespace core {

enum CymsColumn : int {
    kCymsCategory = 0,  // flid
    kCymsRow = 1,       // "row"
    kCymsCol = 2,       // col
    kCymsText = 3,      // txtms: the phrase; Null shows as an empty cell
};

// A stock phrase and its cell.
struct StockPhrase {
    int row = 0;
    int col = 0;
    QString text;  // "" for Null
};
// Readers: the phrases of a category, in the order the database returns
// them; a row without its cell (row or col Null) is left out.
Result<std::vector<StockPhrase>> ReadStockPhrases(int category);

// Writers.
// txtms of every row of the cell.
QueryResult WriteCymsText(int category, int row, int col, const QString& text);
// A row for the cell with that text, unless the cell has one.
QueryResult AddCymsCellIfMissing(int category, int row, int col, const QString& text);
// Every phrase becomes Null; the cells stay.
QueryResult ClearCymsTexts();

}  // namespace core
