#pragma once
#include <QDate>
#include <QString>
#include <vector>

#include "core/data/result.h"

// The main window's day list as it reads the table reports (reports.h holds
// the table itself).
namespace core {

// A report as the day list shows it: texts as stored (Null as ""), the age
// followed by its unit, the report date as yyyy-MM-dd (a text that names no
// date as stored) and the key as decimal text.
struct DayListReport {
    QString examNumber, patientName, sex, age, department, inpatientNumber, outpatientNumber, requestingPhysician,
        reportDate, reportPhysician, conclusion, key;
};

// The reports of one report date, in the order the database returns them.
Result<std::vector<DayListReport>> ReadDayListReports(const QDate& reportDate);

}  // namespace core
