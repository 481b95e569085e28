/*
 * Turns the reports of one date into rows ready for display, with each cell already converted to
 * text.
 */
#include "core/tables/daylistrows.h"

#include "core/tables/reports.h"

namespace core {

Result<std::vector<DayListReport>> ReadDayListReports(const QDate& reportDate) {
    return ReadRows<DayListReport>(QueryReportsOfDate(reportDate), [](const RecordSet& rs) {
        const QString rpdate = ReportText(rs, kRpDate);
        // An invalid date would format as an empty string, so the stored text is kept for that
        // case.
        const QDate date = ParseReportDate(rpdate);
        // Some fields come from columns whose names do not suggest them: the exam number from
        // kObligate5, the outpatient number from kObligate3 and the requesting physician from
        // kUtPatientId.
        return DayListReport{.examNumber = ReportText(rs, kObligate5),
                             .patientName = ReportText(rs, kBrname),
                             .sex = ReportText(rs, kSex),
                             .age = ReportAgeText(rs),
                             .department = ReportText(rs, kSectionOffice),
                             .inpatientNumber = ReportText(rs, kInPatientId),
                             .outpatientNumber = ReportText(rs, kObligate3),
                             .requestingPhysician = ReportText(rs, kUtPatientId),
                             .reportDate = date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : rpdate,
                             .reportPhysician = ReportText(rs, kRpDr),
                             .conclusion = ReportText(rs, kCheckConclusion),
                             .key = ReportKeyText(rs)};
    });
}

}  // namespace core
