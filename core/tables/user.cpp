#include "core/tables/user.h"

#include "core/data/recordset.h"
#include "core/startup/password.h"

namespace core::user {

namespace {
void appendRights(SqlValues& values, const Rights& rights) {
    for (bool granted : rights) values << (granted ? 1 : 0);
}
}  // namespace

QueryResult List() { return QueryRecords(QStringLiteral("select * from \"user\"")); }

QueryResult Read(const QString& userid) {
    return QueryRecords(QStringLiteral("select * from \"user\" where userid = ?"), {userid});
}

bool HasRight(const RecordSet& rs, int n) {
    const QVariant value = rs.Value(kQx1 + n - 1);
    return !value.isNull() && value.toDouble() != 0;
}

Rights RightsOf(const RecordSet& rs) {
    Rights rights{};
    for (int n = 1; n <= kRightCount; ++n) rights[n - 1] = HasRight(rs, n);
    return rights;
}

QueryResult Insert(const QString& userid, const QString& username, const Rights& rights) {
    SqlValues values{userid, TextOrNull(username), EncodePassword(QString())};
    appendRights(values, rights);
    return ExecuteStatement(QStringLiteral("insert into \"user\" values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), values);
}

QueryResult Update(const QString& userid, const QString& username, const Rights& rights, const QString& oldUserId) {
    SqlValues values{userid, TextOrNull(username)};
    appendRights(values, rights);
    values << oldUserId;
    return ExecuteStatement(QStringLiteral("update \"user\" set userid = ?, username = ?, qx1 = ?, qx2 = ?, qx3 = ?, "
                                           "qx4 = ?, qx5 = ?, qx6 = ?, qx7 = ?, qx8 = ? where userid = ?"),
                            values);
}

QueryResult Delete(const QString& userid) {
    return ExecuteStatement(QStringLiteral("delete from \"user\" where userid = ?"), {userid});
}

}  // namespace core::user
