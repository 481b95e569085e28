#include "core/tables/doctor.h"

#include "core/tables/section.h"

namespace core::doctor {

QueryResult ListWithDepartments() {
    return QueryRecords(QStringLiteral(
        "select doctor.dcid, doctor.dcname, section.ksname, doctor.ksid"
        " from doctor inner join section on doctor.ksid = section.ksid"
        " union"
        " select dcid, dcname, '', ksid from doctor"
        " where not exists (select 1 from section where section.ksid = doctor.ksid)"));
}

QueryResult Insert(const QString& dcid, const QString& dcname, qint32 departmentNumber) {
    return ExecuteStatement(QStringLiteral("insert into doctor values (?, ?, ?)"),
                            {dcid, TextOrNull(dcname), section::DepartmentNumberText(departmentNumber)});
}

QueryResult Update(const QString& dcid, const QString& dcname, qint32 departmentNumber, const QString& oldDcId) {
    return ExecuteStatement(QStringLiteral("update doctor set dcid = ?, dcname = ?, ksid = ? where dcid = ?"),
                            {dcid, TextOrNull(dcname), section::DepartmentNumberText(departmentNumber), oldDcId});
}

QueryResult Delete(const QString& dcid) {
    return ExecuteStatement(QStringLiteral("delete from doctor where dcid = ?"), {dcid});
}

}  // namespace core::doctor
