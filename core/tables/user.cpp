#include "core/tables/user.h"

namespace core {

QueryResult QueryUser(const QString& userId) {
    return QueryRecords(QStringLiteral("select * from \"user\" where userid = ?"), {userId});
}

QueryResult QueryUsers() { return QueryRecords(QStringLiteral("select * from \"user\"")); }

UserRightsSet ReadUserRights(const RecordSet& rs) {
    UserRightsSet rights;
    for (int n = 1; n <= 8; ++n) {
        const int c = UserRightColumn(n);
        rights.qx[n - 1] = !rs.IsNull(c) && rs.Value(c).toDouble() != 0;
    }
    return rights;
}

QueryResult WriteUserPassword(const QString& userId, const QVariant& stored) {
    return ExecuteStatement(QStringLiteral("update \"user\" set userpassword = ? where userid = ?"), {stored, userId});
}

}  // namespace core
