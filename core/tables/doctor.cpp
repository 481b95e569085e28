/*
 * Reads and writes the physicians in the table doctor. Query helpers private to the file return
 * whole record sets; the public readers turn them into names or list rows, and the writers each
 * run one statement with its values bound. Insert and update write ksid as text through
 * DepartmentNumberText, and the list reader turns ksid back into a number only when it has that
 * same form.
 */
#include "core/tables/doctor.h"

#include "core/tables/section.h"

namespace core {

namespace {
QueryResult QueryDoctors() { return QueryRecords(QStringLiteral("select * from doctor")); }

QueryResult QueryDoctorsOfSection(const QString& sectionId) {
    return QueryRecords(QStringLiteral("select * from doctor where ksid = ?"), {sectionId});
}

// The two parts exclude each other: the join gives physicians whose ksid matches a section, the
// second part the others with '' as name. A Null ksid equals nothing and so falls in the second
// part. The column order must stay that of DoctorListColumn.
QueryResult QueryDoctorsWithSections() {
    return QueryRecords(QStringLiteral(
        "select doctor.dcid, doctor.dcname, section.ksname, doctor.ksid"
        " from doctor inner join section on doctor.ksid = section.ksid"
        " union"
        " select dcid, dcname, '', ksid from doctor"
        // doctor.ksid on the left: both parts compare as the join does, case and all.
        " where not exists (select 1 from section where doctor.ksid = section.ksid)"));
}
}  // namespace

Result<std::vector<QString>> ReadDoctorNames() { return ReadColumnTexts(QueryDoctors(), kDoctorName); }

Result<std::vector<QString>> ReadDoctorNamesOfSection(const QString& sectionId) {
    return ReadColumnTexts(QueryDoctorsOfSection(sectionId), kDoctorName);
}

QueryResult ClearDoctors() { return ExecuteStatement(QStringLiteral("delete from doctor")); }

// The statement names no columns, so the values must follow the table's own order: dcid, dcname,
// ksid.
QueryResult InsertDoctor(const QString& doctorId, const QString& name, qint32 departmentNumber) {
    return ExecuteStatement(QStringLiteral("insert into doctor values (?, ?, ?)"),
                            {doctorId, TextOrNull(name), DepartmentNumberText(departmentNumber)});
}

// The code itself may change: the row is found by oldDoctorId, bound last, while dcid takes
// doctorId.
QueryResult UpdateDoctor(const QString& doctorId, const QString& name, qint32 departmentNumber,
                         const QString& oldDoctorId) {
    return ExecuteStatement(QStringLiteral("update doctor set dcid = ?, dcname = ?, ksid = ? where dcid = ?"),
                            {doctorId, TextOrNull(name), DepartmentNumberText(departmentNumber), oldDoctorId});
}

QueryResult DeleteDoctor(const QString& doctorId) {
    return ExecuteStatement(QStringLiteral("delete from doctor where dcid = ?"), {doctorId});
}

ListRows ListDoctorsWithSections() {
    return ReadListRows(QueryDoctorsWithSections(), {kDoctorListId, kDoctorListName, kDoctorListSection},
                        [](const RecordSet& rs) -> qlonglong {
                            // Only a ksid in the form a save writes names a department number.
                            const QString ksid = rs.Text(kDoctorListSectionId);
                            qint32 number = 0;
                            // The number is written back and compared: a ksid of "07" gives
                            // kNoDepartmentNumber even if it reads as 7, because 7 is written as
                            // "7".
                            if (!DepartmentNumber(ksid, &number) || DepartmentNumberText(number) != ksid)
                                return kNoDepartmentNumber;
                            return number;
                        });
}

}  // namespace core
