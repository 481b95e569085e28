// The day list patched after a save or a delete: rows, selection, has-rows flag.
#include <QtTest>

#include "mainwindow/daylistpatch.h"
#include "platform/flexgrid.h"
#include "tests/support/daylistsupport.h"

using namespace editor;
using namespace core;
using namespace mainwindow;
using platform::MSHFlexGrid;

namespace {

// Builds the field texts of one report, the same for each test except for the examination number,
// so an expected row can be written out in full. Age and unit go in as two fields, "35" and "岁",
// and come out as the single cell "35岁".
ReportFieldTexts fields(const QString& exam = "US009") {
    ReportFieldTexts f;
    f[kObligate5] = exam;
    f[kBrname] = "张三";
    f[kSex] = "女";
    f[kAge] = "35";
    f[kAgeUnit] = "岁";
    f[kSectionOffice] = "内科";
    f[kInPatientId] = "Z12";
    f[kObligate3] = "M34";
    f[kUtPatientId] = "王医生";
    f[kRpDr] = "管理员";
    f[kCheckConclusion] = "未见异常";
    // No expected row contains this text, so the full-row comparisons fail if the patch ever puts
    // the field into a column.
    f[kBedId] = "not shown";
    return f;
}

}  // namespace

// Each test makes its own grid, so no rows or selection carry over from one test to the next.
class TestDayListPatch : public QObject {
    Q_OBJECT
private slots:
    void appendToEmptyListFillsTheBlankRow() {
        MSHFlexGrid g;
        SetUpEmptyDayList(g);
        // The empty list already has a heading row and one blank row. The first report must fill
        // that blank row, so the count stays at 2 instead of growing to 3.
        PatchDayList(g, DayListPatchKind::Append, fields(), "7", QDate(2024, 3, 6));
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(DayListRow(g, 1), (QStringList{"US009", "张三", "女", "35岁", "内科", "Z12", "M34", "王医生",
                                              "2024-03-06", "管理员", "未见异常", "7"}));
        QCOMPARE(int(g.HighLight()), int(MSHFlexGrid::HighLightAlways));
        QCOMPARE(g.GridColor(), platform::kSysButtonFace);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.RowSel(), 1);
        QCOMPARE(g.Col(), 0);
        // Col 0 with ColSel 11 selects the whole row, including the last column, which holds the
        // report's key.
        QCOMPARE(g.ColSel(), 11);
        QCOMPARE(g.TextMatrix(0, 8), QString("报告日期"));
    }

    void appendAddsALastSelectedRow() {
        MSHFlexGrid g;
        SetUpDayListWithRows(g, {"A1", "A2"});
        // Selecting row 1 first proves that the later selection of row 3 comes from the patch and
        // was not there already.
        g.SetRow(1);
        PatchDayList(g, DayListPatchKind::Append, fields(), "300", QDate(2024, 12, 31));
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(1, 0), QString("A1"));
        QCOMPARE(g.TextMatrix(2, 0), QString("A2"));
        QCOMPARE(g.TextMatrix(3, 0), QString("US009"));
        QCOMPARE(g.TextMatrix(3, 8), QString("2024-12-31"));
        QCOMPARE(g.TextMatrix(3, 11), QString("300"));
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.RowSel(), 3);
        QCOMPARE(g.Col(), 0);
        QCOMPARE(g.ColSel(), 11);
        QCOMPARE(g.GridColor(), platform::kSysButtonShadow);
    }

    void rewriteKeepsDateAndKey() {
        MSHFlexGrid g;
        SetUpDayListWithRows(g, {"A1", "A2", "A3"});
        g.SetRow(2);
        g.SetColSel(11);
        // Key "999" and the March date are decoys: a rewrite must ignore both. Row 2 keeps the key
        // 102 and the date 2024-01-02 that the set-up gave it, while the other ten cells take the
        // new texts.
        PatchDayList(g, DayListPatchKind::Rewrite, fields("B2"), "999", QDate(2024, 3, 6));
        QCOMPARE(DayListRow(g, 2), (QStringList{"B2", "张三", "女", "35岁", "内科", "Z12", "M34", "王医生",
                                              "2024-01-02", "管理员", "未见异常", "102"}));
        QCOMPARE(g.TextMatrix(1, 0), QString("A1"));
        QCOMPARE(g.TextMatrix(3, 0), QString("A3"));
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.RowSel(), 2);
        QCOMPARE(g.ColSel(), 11);
    }

    void removeTheSelectedRow() {
        MSHFlexGrid g;
        SetUpDayListWithRows(g, {"A1", "A2", "A3"});
        // Removing works on the grid's current row, since the call carries no row number or key.
        g.SetRow(2);
        PatchDayList(g, DayListPatchKind::Remove);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(1, 0), QString("A1"));
        QCOMPARE(g.TextMatrix(2, 0), QString("A3"));
        QCOMPARE(int(g.HighLight()), int(MSHFlexGrid::HighLightAlways));
    }

    void removeTheOnlyRowLeavesTheEmptyLook() {
        MSHFlexGrid g;
        SetUpDayListWithRows(g, {"A1"});
        g.SetRow(1);
        PatchDayList(g, DayListPatchKind::Remove);
        // The last report is blanked rather than taken out: heading plus one empty row gives 2,
        // the same shape an empty list starts with. The highlight goes off and the grid lines turn
        // white, so the blank row does not look like a report.
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(DayListRow(g, 1), QStringList(QVector<QString>(mainwindow::kDayListColumnCount, QString()).toList()));
        QCOMPARE(g.TextMatrix(0, 0), QString("检查号"));
        QCOMPARE(int(g.HighLight()), int(MSHFlexGrid::HighLightNever));
        QCOMPARE(g.GridColor(), platform::Rgb(255, 255, 255));

        // A new report then takes the blank row again.
        PatchDayList(g, DayListPatchKind::Append, fields(), "8", QDate(2024, 3, 6));
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(1, 11), QString("8"));
    }
};

QTEST_MAIN(TestDayListPatch)
#include "test_daylist_patch.moc"
