#pragma once
#include <QString>

#include "core/data/database.h"

// The table bgxm: the 23 report item names, in item order by xmid.
namespace core::bgxm {

enum Column : int {
    kXmId = 0,  // item code; its text order is the item order
    kXmMc = 1,  // item name: a caption in the editor, the templates and the sheet
    kSjLx = 2,  // data type, shown only
};

constexpr int kItemCount = 23;

// All rows in item order.
QueryResult ListInOrder();
// Renames one item; nothing else of it is ever written.
QueryResult Rename(const QString& xmid, const QString& xmmc);

}  // namespace core::bgxm
