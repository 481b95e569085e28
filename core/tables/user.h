#pragma once
#include <QString>
#include <QVariant>

#include "core/data/database.h"
#include "core/data/recordset.h"
#include "core/session.h"
#include "core/data/queryresult.h"

// The table "user": who may sign in, under which id and name, with which rights.
namespace core {

enum UserColumn : int {
    kUserId = 0,        // sign-in id
    kUserName = 1,      // display name, copied into reports as text
    kUserPassword = 2,  // Null, a PHC hash string or a plain text of an earlier installation
    kUserRight1 = 3,    // 3 to 10: rights qx1 to qx8, 1 = granted
    kUserRight8 = 10,
};

constexpr int kUserColumnCount = 11;
// Column of right 1 to 8.
constexpr int UserRightColumn(int n) { return kUserRight1 + n - 1; }

// Readers. The names of all users, as the physician lists offer them.
Result<std::vector<QString>> ReadUserNames();  // Null as ""
Result<std::vector<QString>> ReadUserNames(NullCells nulls);
// The rows of a user id as the sign-in checks them.
struct SignInAccount {
    QString id;
    QString name;
    QVariant password;  // as stored: Null, a PHC hash string or a plain text
    UserRightsSet rights;
};
Result<std::vector<SignInAccount>> ReadSignInAccounts(const QString& userId);

struct UserRow {
    QString id;
    QString name;
    UserRightsSet rights;
    QVariant storedPassword;  // Null, a PHC hash string or an earlier plain text
};
Result<UserRow> ReadUser(const QString& userId);
Result<std::vector<UserRow>> ReadUsers();


// Whether a user id is what it looks like: no blank at either end and no
// invisible character anywhere (format characters such as the zero-width
// space, control characters, line separators, a lone surrogate half), so no
// new id can pass for another one in the grid or at sign-in. Blanks inside
// the id are kept.
bool IsPlainUserId(const QString& userId);

// Writers.
QueryResult WriteUserPassword(const QString& userId, const QVariant& stored);

// A new user: all eleven columns in table order, the password
// EncodePassword("") (no password) and each right 1 or 0.
QueryResult InsertUser(const QString& userId, const QString& name, const UserRightsSet& rights);
// Id, name and rights of the row found by its old id; the password column
// is not named.
QueryResult UpdateUser(const QString& userId, const QString& name, const UserRightsSet& rights,
                       const QString& oldUserId);
QueryResult DeleteUser(const QString& userId);

}  // namespace core
