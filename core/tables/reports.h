#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "core/data/database.h"
#include "core/data/recordset.h"
#include "core/data/queryresult.h"

// The table reports: one examination report a row. Every reader selects whole rows and reads the
// fields by position, so the column order below is the stored format.
namespace core {

enum ReportColumn : int {
    kCtid = 0,             // key, assigned by the database
    kBrname = 1,           // patient name
    kSex = 2,              // 男 / 女
    kAge = 3,              // age, a number
    kAgeUnit = 4,          // 岁 / 月 / 天
    kBedId = 5,            // patient contact
    kSectionOffice = 6,    // referring department
    kUtPatientId = 7,      // requesting physician
    kInPatientId = 8,      // inpatient number
    kPgDate = 9,           // examination date
    kRpDate = 10,          // report date: day of the first save
    kPgDr = 11,            // reviewing physician
    kRpDr = 12,            // reporting physician
    kFacility = 13,        // machine name of the workstation
    kTimes = 14,           // fee
    kPart = 15,            // body parts joined by ","
    kCheckTechnique = 16,  // result: 阴性 / 阳性
    kCheckName = 17,       // clinical diagnosis
    kCheckSymptom = 18,    // ultrasound description
    kCheckConclusion = 19, // diagnostic opinion
    kObligate1 = 20,       // examination count
    kObligate2 = 21,       // bed number
    kObligate3 = 22,       // outpatient number
    kObligate4 = 23,       // allergy test
    kObligate5 = 24,       // examination number
    kSpare1 = 25,          // 25 to 28: never read or written
    kSpare2 = 26,
    kSpare3 = 27,
    kSpare4 = 28,
    kRptImage1 = 29,       // 29 to 32: JPEG bytes of report pictures 1 to 4
    kRptImage2 = 30,
    kRptImage3 = 31,
    kRptImage4 = 32,
};

constexpr int kReportColumnCount = 33;
constexpr int kReportPictureCount = 4;
// Column of report picture slot 1 to 4.
constexpr int ReportPictureColumn(int slot) { return kRptImage1 + slot - 1; }

// Column name of a position; "" for the spare positions and out of range.
QString ReportColumnName(int position);

// The texts of the editor's fields, by report position (1 to 24). Positions
// 10 (report date) and 13 (machine name) have no field and are ignored.
struct ReportFieldTexts {
    std::array<QString, kObligate5 + 1> text;
    QString& operator[](int position) { return text[position]; }
    const QString& operator[](int position) const { return text[position]; }
};

// The examination date named by a field's text ("yyyy-mm-dd", also "yyyy-m-d"
// and "yyyy/m/d"); an invalid QDate when the text names no date.
QDate ParseReportDate(const QString& text);
// A number as a field's text reads (blanks around it allowed); false when it does not.
bool ParseReportNumber(const QString& text, double* value = nullptr);

// The statement of a new report's row: the 24 columns of positions 1 to 24.
QString ReportInsertStatement();
// The statement of a stored report's row: the same columns but rpdate, by ctid.
QString ReportUpdateStatement();

// Values in marker order for the statements above. Text columns carry the
// field's text unchanged or Null when it is empty; pgdate the date; age and
// count their numbers; the fee its number or 0 when empty; facility the
// machine name, "" when not set; rpdate (insert only) today. The update's
// list ends with the key.
SqlValues ReportInsertValues(const ReportFieldTexts& fields, const QString& machineName, const QDate& today);
SqlValues ReportUpdateValues(const ReportFieldTexts& fields, const QString& machineName, const QString& key);

// The key as a report statement binds it: the number a text names, else the
// text itself (so a key that is no number finds no row).
QVariant ReportKeyValue(const QString& key);

// One stored report as its fields show it: texts as ReportText reads them
// (Null as "", numbers in their shortest form, dates as yyyy-mm-dd), the fee
// as stored and the four pictures' bytes (empty for a Null picture).
struct ReportRow {
    QString key;  // ctid as decimal text
    QString patientName, sex, age, ageUnit, phone, department, requestingPhysician, inpatientNumber;
    QString examDate, reportDate, reviewPhysician, reportPhysician, machineName;
    QVariant fee;
    QString bodyPart, testResult, clinicalDiagnosis, findings, conclusion;
    QString examCount, bedNumber, outpatientNumber, allergyTest, examNumber;
    std::array<QByteArray, kReportPictureCount> pictures;
};

// Readers: whole rows ("select *"), so the positions above apply.
QueryResult QueryReport(const QString& key);                 // by ctid
// The report with that key; ok with no value when there is none (NoRowsCode).
Result<std::optional<ReportRow>> ReadReport(const QString& key);
QueryResult QueryReportsOfDate(const QDate& reportDate);     // by rpdate
// Reports whose column at kObligate5 or kBrname equals the value as typed.
QueryResult QueryReportsWhere(ReportColumn column, const QString& value);
// The same reports as the earlier-reports list shows them: the exam date
// as yyyy-MM-dd (a text that is no date as stored), the age with its unit.
struct EarlierReportRow {
    QString examNumber, patientName, sex, age, part, examDate, reportPhysician, key;
};
Result<std::vector<EarlierReportRow>> ReadEarlierReports(ReportColumn column, const QString& value);
// Their number; false when the count failed.
bool CountReportsWhere(ReportColumn column, const QString& value, int* count);

// Writers. The row's statements take the values of the forms above.
QueryResult InsertReportRow(const ReportFieldTexts& fields, const QString& machineName, const QDate& today);
QueryResult UpdateReportRow(const QString& key, const ReportFieldTexts& fields, const QString& machineName);
// The four picture columns of a row: JPEG bytes or Null, in slot order.
QueryResult WriteReportPictures(qlonglong key, const SqlValues& pictures);
QueryResult DeleteReportRow(const QString& key);
QueryResult ClearReports();  // every row

// Readers of the current row of a record set that selected whole report rows.
QVariant ReportValue(const RecordSet& rs, int position);
// A field as shown: Null reads as "". Numbers read in their shortest form
// ("35", "1.5"), dates as "yyyy-mm-dd".
QString ReportText(const RecordSet& rs, int position);
// Age and unit shown together, the number directly followed by the unit.
QString ReportAgeText(const RecordSet& rs);
// The key as decimal text.
QString ReportKeyText(const RecordSet& rs);
// Bytes of report picture 1 to 4; empty when the column is Null.
QByteArray ReportPicture(const RecordSet& rs, int slot);

}  // namespace core
