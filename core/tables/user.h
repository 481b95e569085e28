#pragma once
#include <QString>
#include <array>

#include "core/data/database.h"

// The table user: who may sign in, with which name and rights. Rows are read
// by position.
namespace core::user {

enum Column : int {
    kUserId = 0,        // the id typed at sign-in
    kUserName = 1,      // display name, copied into reports as text
    kUserPassword = 2,  // stored password (core/startup/password.h)
    kQx1 = 3,           // kQx1 + k: right k + 1, granted when not 0 and not Null
};

constexpr int kRightCount = 8;
using Rights = std::array<bool, kRightCount>;

// All rows, in stored order.
QueryResult List();
// The row of one id.
QueryResult Read(const QString& userid);
// Right n (1 to 8) of the current row: granted exactly when the value is not
// 0 and not Null, as sign-in counts it.
bool HasRight(const RecordSet& rs, int n);
Rights RightsOf(const RecordSet& rs);

// A new user: all eleven columns in table order, the password
// EncodePassword("") (no password) and each right 1 or 0.
QueryResult Insert(const QString& userid, const QString& username, const Rights& rights);
// Id, name and rights of the row found by its old id; the password column
// is not named.
QueryResult Update(const QString& userid, const QString& username, const Rights& rights, const QString& oldUserId);
QueryResult Delete(const QString& userid);

}  // namespace core::user
