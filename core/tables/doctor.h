#pragma once
#include <QString>
#include <limits>

#include "core/data/database.h"
#include "core/data/queryresult.h"

// The table doctor: requesting physicians, each filed under a department.
namespace core {

enum DoctorColumn : int {
    kDoctorId = 0,         // dcid, physician code
    kDoctorName = 1,       // dcname
    kDoctorSectionId = 2,  // ksid: the department's id as decimal text
};

// Readers. The names of all physicians and of those whose ksid equals the
// text.
Result<std::vector<QString>> ReadDoctorNames();
Result<std::vector<QString>> ReadDoctorNamesOfSection(const QString& sectionId);

// Writers.
QueryResult ClearDoctors();

// The columns the physicians window's list reads: code, name, the
// department's name and the physician's ksid. Physicians whose department is
// gone or whose ksid holds no value come with an empty department name.
enum DoctorListColumn : int { kDoctorListId = 0, kDoctorListName = 1, kDoctorListSection = 2, kDoctorListSectionId = 3 };
// The same as the window's rows: code, name and department name, with the
// department number the ksid names, or kNoDepartmentNumber where it names
// none in the form a save writes.
constexpr qlonglong kNoDepartmentNumber = std::numeric_limits<qlonglong>::min();
ListRows ListDoctorsWithSections();

// ksid is written as the department number in plain decimal.
QueryResult InsertDoctor(const QString& doctorId, const QString& name, qint32 departmentNumber);
QueryResult UpdateDoctor(const QString& doctorId, const QString& name, qint32 departmentNumber,
                         const QString& oldDoctorId);
QueryResult DeleteDoctor(const QString& doctorId);

}  // namespace core
