#pragma once
#include <QString>
#include <QStringList>

#include "core/data/database.h"

// The table bgxm: the 23 report item names in item order (xmid compared as
// text). The names are the captions of the editor, the templates and the sheet.
namespace core {

enum BgxmColumn : int {
    kBgxmId = 0,    // xmid, "01" to "23"
    kBgxmName = 1,  // xmmc, the item name; may be Null
    kBgxmType = 2,  // sjlx, data type, shown only
};

constexpr int kReportItemCount = 23;

// The items window's list: id, name and data type of each item.
ListRows ListReportItems();
// All item names in item order (Null as "").
Result<QStringList> ReadReportItemNames();

// Writers: the name is the only column ever written.
QueryResult RenameReportItem(const QString& itemId, const QString& name);

}  // namespace core
