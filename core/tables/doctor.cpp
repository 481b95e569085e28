#include "core/tables/doctor.h"

namespace core {

QueryResult QueryDoctors() { return QueryRecords(QStringLiteral("select * from doctor")); }

QueryResult QueryDoctorsOfSection(const QString& sectionId) {
    return QueryRecords(QStringLiteral("select * from doctor where ksid = ?"), {sectionId});
}

QueryResult ClearDoctors() { return ExecuteStatement(QStringLiteral("delete from doctor")); }

}  // namespace core
