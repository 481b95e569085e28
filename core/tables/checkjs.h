#pragma once
#include <QString>

#include "core/data/database.h"

// The table checkjs: the clinical-diagnosis phrases, numbered by the user.
namespace core::checkjs {

enum Column : int {
    kSmjsId = 0,  // the phrase's number: any text, the key
    kSmjs = 1,    // the phrase, CR LF line breaks kept
};

QueryResult List();
QueryResult Insert(const QString& smjsid, const QString& smjs);
// Rewrites the row found by its old number; the number itself may change.
QueryResult Update(const QString& smjsid, const QString& smjs, const QString& oldSmjsId);
QueryResult Delete(const QString& smjsid);

}  // namespace core::checkjs
