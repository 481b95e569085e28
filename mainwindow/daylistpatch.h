#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/tables/reports.h"
#include "editor/datarecord.h"

namespace platform { class MSHFlexGrid; }

// Keeps the main window's day list in step with what the editor stored,
// without reloading it.
namespace mainwindow {

enum class DayListPatchKind { Append, Rewrite, Remove };

// The twelve cells of a report's row as the day list shows them (columns of
// mainwindow/daylist.h): the fields, the report date as "yyyy-mm-dd"
// and the key.
QStringList DayListCells(const core::ReportFieldTexts& fields, const QDate& reportDate, const QString& key);

// Append: the report becomes the last row (the blank row of an empty list)
// and the selection. Rewrite: the selected row gets the fields; its report
// date and key stay. Remove: the selected row goes; the last report leaves
// one blank row and the empty look. The list's highlight setting is its
// has-rows flag.
void PatchDayList(platform::MSHFlexGrid& grid, DayListPatchKind kind, const core::ReportFieldTexts& fields = {},
                  const QString& key = {}, const QDate& today = QDate::currentDate());

// The editor's listener that keeps the grid in step: an added report is
// appended, a rewritten one rewrites the selected row, a removed one removes it.
editor::StoredReportListener DayListPatcher(platform::MSHFlexGrid& grid);

}  // namespace mainwindow
