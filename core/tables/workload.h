#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "core/data/queryresult.h"

// The six workload statistics over the table reports: each one select over
// the reports whose report date lies in a range of whole days, both ends
// included, giving three columns by position.
namespace core {

enum WorkloadStatistic : int {
    kWorkloadDetail = 0,               // one line per report: exam number, name, fee
    kWorkloadByDate = 1,               // per report date
    kWorkloadByMonth = 2,              // per year and month
    kWorkloadByRequestingPhysician = 3,  // per utpatientid
    kWorkloadByReportingPhysician = 4,   // per rpdr
    kWorkloadByDepartment = 5,           // per sectionoffice
};
constexpr int kWorkloadStatisticCount = 6;

// Positions of a statistic's result.
enum WorkloadColumn : int {
    kWorkloadKey = 0,     // exam number, date, month, physician or department
    kWorkloadSecond = 1,  // patient name (detail) or the number of reports
    kWorkloadAmount = 2,  // fee, or the sum of fees of the group, in fee units; Null when none
};

// Fees are summed exactly as whole numbers of millionths (far below a cent,
// so sub-cent fees such as 2.675 add up exactly) and rounded to cents once,
// where they are shown.
constexpr qlonglong kFeeUnitsPerYuan = 1000000;
// A stored fee in fee units (the nearest millionth, a half away from zero).
qlonglong FeeUnits(double fee);
// An amount of fee units as shown: two decimals, a half cent away from zero.
QString FeeText(qlonglong units);

// The statement of a statistic (0 to 5); "" for another number. Two markers:
// the first and the last day of the range. Without the date index the
// statement reads the table in one plain pass.
QString WorkloadStatement(int statistic, bool dateIndex = true);

// One line of a statistic's result.
struct WorkloadLine {
    QString key;                  // column 0 as text ("" when absent)
    QString second;               // column 1 as text
    qlonglong count = 0;          // column 1 as a number (grouped statistics)
    std::optional<qlonglong> amount;  // column 2 in fee units; none when no fee is stored
};

// A statistic over the days from start to end (through the date index only
// where it pays), as lines in result order, with its status.
Result<QVector<WorkloadLine>> ReadWorkload(int statistic, const QDate& start, const QDate& end);

}  // namespace core
