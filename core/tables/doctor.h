#pragma once
#include <QString>

#include "core/data/database.h"

// The table doctor: requesting physicians, each filed under a department.
namespace core {

enum DoctorColumn : int {
    kDoctorId = 0,         // dcid, physician code
    kDoctorName = 1,       // dcname
    kDoctorSectionId = 2,  // ksid: the department's id as decimal text
};

// Readers: whole rows.
QueryResult QueryDoctors();
// The physicians whose ksid equals the text.
QueryResult QueryDoctorsOfSection(const QString& sectionId);

// Writers.
QueryResult ClearDoctors();

}  // namespace core
