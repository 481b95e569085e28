/*
 * Reads and writes the accounts in the table "user" and checks the form of user ids. Both selects
 * fetch whole rows, which are read by position, with the rights gathered by ReadUserRights. Going
 * the other way, appendRights adds the rights to a value list in the same order, so insert, update
 * and read agree on which right is which. The table name is quoted because user is a reserved word
 * in standard SQL.
 */
#include "core/tables/user.h"

#include "core/data/password.h"

namespace core {

namespace {
QueryResult QueryUser(const QString& userId) {
    return QueryRecords(QStringLiteral("select * from \"user\" where userid = ?"), {userId});
}

QueryResult QueryUsers() { return QueryRecords(QStringLiteral("select * from \"user\"")); }

// The current row's rights; a Null or zero right is not granted.
UserRightsSet ReadUserRights(const RecordSet& rs) {
    UserRightsSet rights;
    for (int n = 1; n <= 8; ++n) {
        // Right 1 is column 3 and goes to qx[0]; right 8 is column 10 and goes to qx[7].
        const int c = UserRightColumn(n);
        rights.qx[n - 1] = !rs.IsNull(c) && rs.Value(c).toDouble() != 0;
    }
    return rights;
}
}  // namespace

Result<std::vector<QString>> ReadUserNames() { return ReadUserNames(NullCells::AsEmpty); }
Result<std::vector<QString>> ReadUserNames(NullCells nulls) { return ReadColumnTexts(QueryUsers(), kUserName, nulls); }

Result<std::vector<SignInAccount>> ReadSignInAccounts(const QString& userId) {
    // All matching rows are returned, so an unknown id gives no account rather than an empty one.
    return ReadRows<SignInAccount>(QueryUser(userId), [](const RecordSet& rs) {
        return SignInAccount{rs.Text(kUserId), rs.Text(kUserName), rs.Value(kUserPassword), ReadUserRights(rs)};
    });
}

QueryResult WriteUserPassword(const QString& userId, const QVariant& stored) {
    return ExecuteStatement(QStringLiteral("update \"user\" set userpassword = ? where userid = ?"), {stored, userId});
}

namespace {
void appendRights(SqlValues& values, const UserRightsSet& rights) {
    // Appends one value per right, qx1 first; the statements below count on this order and on
    // eight values.
    for (bool granted : rights.qx) values << (granted ? 1 : 0);
}
}  // namespace

QueryResult InsertUser(const QString& userId, const QString& name, const UserRightsSet& rights) {
    // Three values here and eight rights fill the eleven markers of the insert.
    SqlValues values{userId, TextOrNull(name), EncodePassword(QString())};
    appendRights(values, rights);
    return ExecuteStatement(QStringLiteral("insert into \"user\" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), values);
}

QueryResult UpdateUser(const QString& userId, const QString& name, const UserRightsSet& rights,
                       const QString& oldUserId) {
    // The order follows the markers: new id, name, eight rights, then the old id for the where
    // clause.
    SqlValues values{userId, TextOrNull(name)};
    appendRights(values, rights);
    values << oldUserId;
    return ExecuteStatement(QStringLiteral("update \"user\" set userid = ?, username = ?, qx1 = ?, qx2 = ?, qx3 = ?, "
                                           "qx4 = ?, qx5 = ?, qx6 = ?, qx7 = ?, qx8 = ? where userid = ?"),
                            values);
}

QueryResult DeleteUser(const QString& userId) {
    return ExecuteStatement(QStringLiteral("delete from \"user\" where userid = ?"), {userId});
}

bool IsPlainUserId(const QString& userId) {
    char32_t first = 0;
    char32_t last = 0;
    for (qsizetype i = 0; i < userId.size(); ++i) {
        char32_t c = userId[i].unicode();
        // A surrogate pair is joined into one code point so that its real category is tested. The
        // index check keeps a high surrogate at the very end from reading past the string; it is
        // then refused below.
        if (QChar::isHighSurrogate(c) && i + 1 < userId.size() && userId[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(userId[i], userId[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return false;  // half a character
        }
        switch (QChar::category(c)) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                return false;
            default:
                break;
        }
        if (!first) first = c;  // never 0: a NUL is a control character
        last = c;
    }
    // Only the ends are tested for blanks: "a b" passes, " ab" does not. An empty id passes too,
    // so a caller that needs an id must test for that itself.
    return userId.isEmpty() || (!QChar::isSpace(first) && !QChar::isSpace(last));
}

namespace {
UserRow UserRowOf(const RecordSet& rs) {
    // The rights come before the password here, the reverse of SignInAccount.
    return UserRow{rs.Text(kUserId), rs.Text(kUserName), ReadUserRights(rs), rs.Value(kUserPassword)};
}
}  // namespace

Result<UserRow> ReadUser(const QString& userId) { return ReadFirstRow<UserRow>(QueryUser(userId), UserRowOf); }
Result<std::vector<UserRow>> ReadUsers() { return ReadRows<UserRow>(QueryUsers(), UserRowOf); }

}  // namespace core
