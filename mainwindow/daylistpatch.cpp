/*
 * Applies one stored report change straight to the grid, without a query. The listener turns the
 * editor's change into a patch kind, and the patch reads the highlight setting first to learn
 * whether the list holds reports. Rewriting and removing act on the row at the selection end, so
 * they rely on the selection still marking the report the editor worked on.
 */
#include "mainwindow/daylistpatch.h"

#include <QPointer>

#include "mainwindow/daylist.h"
#include "platform/flexgrid.h"
#include "platform/listgrid.h"
#include "platform/wincolor.h"

namespace mainwindow {

using core::ReportFieldTexts;

using platform::MSHFlexGrid;

QStringList DayListCells(const ReportFieldTexts& f, const QDate& reportDate, const QString& key) {
    return {
        f[core::kObligate5],                 // 检查号
        f[core::kBrname],                    // 病人姓名
        f[core::kSex],                       // 性别
        f[core::kAge] + f[core::kAgeUnit],         // 年龄, the number directly followed by the unit
        f[core::kSectionOffice],             // 科室
        f[core::kInPatientId],               // 住院号
        f[core::kObligate3],                 // 门诊号
        f[core::kUtPatientId],               // 申请医师
        reportDate.toString("yyyy-MM-dd"),  // 报告日期, as a loaded list shows it
        f[core::kRpDr],                      // 检查医师
        f[core::kCheckConclusion],           // 诊断意见
        key,                           // 序号 (hidden)
    };
}

void PatchDayList(MSHFlexGrid& grid, DayListPatchKind kind, const ReportFieldTexts& fields, const QString& key,
                  const QDate& today) {
    const bool hasRows = grid.HighLight() != MSHFlexGrid::HighLightNever;
    const QStringList cells = DayListCells(fields, today, key);
    switch (kind) {
        case DayListPatchKind::Append: {
            if (!hasRows) {
                // The first report takes the blank row under the heading.
                grid.SetHighLight(MSHFlexGrid::HighLightAlways);
                grid.SetGridColor(platform::kSysButtonFace);
            } else {
                grid.SetRows(grid.Rows() + 1);
            }
            // Rows counts the heading too. An empty list has 2 rows, so the first report lands in
            // row 1; a list of three reports grows from 4 rows to 5 and the new one lands in row
            // 4.
            const int row = grid.Rows() - 1;
            SetDayListRow(grid, row, cells);
            grid.SetRow(row);
            grid.SetCol(0);
            grid.SetRowSel(row);
            grid.SetColSel(kDayListKey);
            break;
        }
        case DayListPatchKind::Rewrite: {
            if (!hasRows) return;
            const int row = grid.RowSel();
            // The cells carry today's date, which would replace the real date of an older report,
            // so that column and the key are skipped.
            for (int c = 0; c < kDayListColumnCount; ++c)
                if (c != kDayListReportDate && c != kDayListKey) grid.SetTextMatrix(row, c, cells.value(c));
            break;
        }
        case DayListPatchKind::Remove: {
            if (!hasRows) return;
            // The last report leaves a blank row and the empty look.
            platform::RemoveListGridRow(grid, grid.RowSel());
            break;
        }
    }
}

editor::StoredReportListener DayListPatcher(platform::MSHFlexGrid& grid) {
    // The listener may be called after the grid is destroyed; the guarded pointer is then null and
    // the change is dropped.
    QPointer<platform::MSHFlexGrid> list(&grid);
    return [list](editor::StoredChange change, const ReportFieldTexts& fields, const QString& key) {
        if (!list) return;
        switch (change) {
            case editor::StoredChange::Added: PatchDayList(*list, DayListPatchKind::Append, fields, key); break;
            case editor::StoredChange::Rewritten: PatchDayList(*list, DayListPatchKind::Rewrite, fields, key); break;
            case editor::StoredChange::Removed: PatchDayList(*list, DayListPatchKind::Remove); break;
        }
    };
}

}  // namespace mainwindow
