#pragma once
#include <QString>

#include "core/data/database.h"

// The table Study: filled by an outside program. Status holds the ctid of the
// report that uses the study, as decimal text, or Null.
namespace core {

enum StudyColumn : int {
    kStudyId = 0,      // StudyId, row key
    kStudyUid = 1,     // StudyUID, as the filler stores it
    kStudyStatus = 2,  // Status
};

// Writers.
// Status becomes Null in the rows that name the report.
QueryResult ReleaseStudiesOfReport(qlonglong reportKey);
QueryResult ClearStudies();

}  // namespace core
