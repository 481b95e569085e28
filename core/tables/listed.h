#pragma once
#include <QString>
#include <vector>

#include "core/data/queryresult.h"
#include "core/data/recordset.h"

namespace core {

// What a typed list reader gives: the rows read as values, in the order of
// the read, and how the read ended (a failure shown with ShowQueryError).
template <class T>
using Listed = Result<std::vector<T>>;

// The texts of one column of a result.
inline Listed<QString> ListColumnTexts(const QueryResult& result, int column) {
    return ReadRows<QString>(result, [column](const RecordSet& rs) { return rs.Text(column); });
}

}  // namespace core
