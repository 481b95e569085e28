#pragma once
#include <QString>

#include "core/data/database.h"
#include "core/data/queryresult.h"

// The table checkjs: stock phrases of the clinical diagnosis, numbered by the user.
namespace core {

enum CheckjsColumn : int {
    kCheckjsId = 0,      // smjsid, number of the phrase (any text)
    kCheckjsPhrase = 1,  // smjs, the phrase, may hold CR LF
};

// Readers. The phrases in table order.
Result<std::vector<QString>> ReadCheckjsPhrases();
// The phrases window's list: number and phrase.
ListRows ListCheckjs();

// Writers.
QueryResult ClearCheckjs();

QueryResult InsertCheckjs(const QString& number, const QString& phrase);
// Rewrites the row found by its old number; the number itself may change.
QueryResult UpdateCheckjs(const QString& number, const QString& phrase, const QString& oldNumber);
QueryResult DeleteCheckjs(const QString& number);

}  // namespace core
