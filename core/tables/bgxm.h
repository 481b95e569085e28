#pragma once
#include <QString>

#include "core/data/queryresult.h"

// The table bgxm: the 23 report item names that caption the editor's fields,
// the template manager's labels and the printed report sheet.
namespace core::tables {

enum BgxmColumn : int {
    kBgxmId = 0,    // xmid: text; its order is the items' order 1 to 23
    kBgxmName = 1,  // xmmc: the item's name; may be Null
};

constexpr int kReportItemCount = 23;

// All rows in item order (select * from bgxm order by xmid).
QueryResult SelectReportItems();

// The names of the rows of a SelectReportItems result, in order, at most
// `limit` of them; a Null name reads as "".
QStringList ReportItemNames(const QueryResult& result, int limit);

}  // namespace core::tables
