#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/data/database.h"

// The report query: criteria typed in the query window, turned into one
// select over reports with every value bound.
namespace core {

// The fifteen criteria as typed. An empty text is no criterion; a text of
// blanks is one. The dates always count.
struct ReportCriteria {
    QDate from;             // pgdate at or after
    QDate to;               // pgdate at or before
    QString section;        // sectionoffice equals
    QString part;           // part contains
    QString conclusion;     // checkconclusion contains
    QString name;           // brname contains
    QString examNumber;     // obligate5 equals
    QString inpatient;      // inpatientid equals
    QString ageMax;         // age at most (a number)
    QString ageMin;         // age at least (a number)
    QString sex;            // sex equals
    QString symptom;        // checksymptom contains
    QString physician;      // rpdr contains
    QString diagnosis;      // checkname contains
    QString outpatient;     // obligate3 equals
};

// A statement and its values in marker order.
struct ReportQuery {
    QString conditions;  // the conditions joined with "and" (the window's Sql)
    QString statement;
    SqlValues values;
};

// How the database should find the rows; chosen from cheap facts about the
// table so that no combination of criteria reads more than one pass over it.
struct ReportQueryPlan {
    bool nameIndex = false;  // narrow by the patient-name search index first
    bool dateIndex = true;   // walk the examination-date index
};

// The columns the query selects: positions 0 to 24 of reports, by position,
// so readers of ReportColumn work on its rows (the pictures are not read).
QString ReportQueryColumns();

// The conditions and statement for the criteria under a plan. Ages that are
// not numbers bind as given; the window checks them first.
ReportQuery BuildReportQuery(const ReportCriteria& criteria, const ReportQueryPlan& plan = {});

// Whether walking the index of a date column of reports (column is one of
// our own names: "pgdate" or "rpdate") pays for the range from..to: it does
// while the range covers at most a small share of the table's span of dates
// in that column; past it one plain pass over the table is cheaper, as the
// index reads its rows one by one, scattered over the file.
bool DateIndexPays(const QString& column, const QDate& from, const QDate& to);

// The plan for the criteria on the open database.
ReportQueryPlan PlanReportQuery(const ReportCriteria& criteria);

// Runs the query; conditions (optional) receives the condition text.
QueryResult FindReports(const ReportCriteria& criteria, QString* conditions = nullptr);

// The same, the rows handed to the sink block by block as they are read.
BlockQueryResult FindReportsInBlocks(const ReportCriteria& criteria, const RecordBlockSink& sink,
                                     QString* conditions = nullptr);

// An age bound as typed: true with the number when it is one (blanks around
// it allowed), false otherwise.
bool ParseAgeBound(const QString& text, double* value);

}  // namespace core
