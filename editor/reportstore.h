#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <functional>

#include "core/data/result.h"
#include "core/tables/reports.h"

// Storing and deleting a report. A save writes the row and its four pictures
// in one transaction, a delete removes the row and clears the Study rows that
// name it in one transaction: on any failure nothing is changed.
namespace editor {

// The work files of report picture slots 1 to 4; "" for an empty slot.
using ReportPictureFiles = std::array<QString, core::kReportPictureCount>;

// errorNumber 0 = done; errorDescription is shown to the user when the step failed.
struct StoreOutcome : core::DbStatus {
    QString key;  // the stored report's key as decimal text
};

// A new report: the row (report date today, facility the machine name), the
// key assigned to it read on the same connection, then the pictures. Every
// picture file is read before anything is written; a file that cannot be
// read fails the save.
StoreOutcome InsertReport(const core::ReportFieldTexts& fields, const QString& machineName, const QDate& today,
                          const ReportPictureFiles& pictures);
// A stored report: the same columns but the report date, then the pictures.
StoreOutcome UpdateReport(const QString& key, const core::ReportFieldTexts& fields, const QString& machineName,
                          const ReportPictureFiles& pictures);
// Deletes the report row and sets Study.Status to Null where it names the key.
StoreOutcome DeleteReport(const QString& key);

// Test hook: runs after the first statement of a save (the row) or of a
// delete (the report row); a non-empty text makes that step fail with it.
enum class StoreStep { AfterRow, AfterReportDelete };
using StoreFaultHook = std::function<QString(StoreStep)>;
void SetStoreFaultHook(StoreFaultHook hook);

}  // namespace editor
