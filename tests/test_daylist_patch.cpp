// The day list patched after a save or a delete: rows, selection, has-rows flag.
#include <QtTest>

#include "editor/daylistpatch.h"
#include "platform/flexgrid.h"

using namespace editor;
using platform::MSHFlexGrid;

namespace {

// The column positions matter here, because the tests address cells by number: 0 is the exam
// number, 8 the report date and 11 the key. A heading too many fails to compile, while one too few
// leaves a null pointer, which fromUtf8 turns into a null string.
const char* const kHeadings[kDayListColumns] = {"检查号", "病人姓名", "性别",     "年龄",     "科室",     "住院号",
                                                "门诊号", "申请医师", "报告日期", "检查医师", "诊断意见", "序号"};

// A grid as the main window lays out an empty day list.
void setUpEmpty(MSHFlexGrid& g) {
    // An empty list still has two rows, the heading and one blank row. A list with a single report
    // has two rows as well, so the tests tell them apart by highlight and grid colour and not by
    // the row count.
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetCols(kDayListColumns);
    for (int c = 0; c < kDayListColumns; ++c) g.SetTextMatrix(0, c, QString::fromUtf8(kHeadings[c]));
    g.SetColWidth(kDayListKeyColumn, 0);
    g.SetHighLight(MSHFlexGrid::HighLightNever);
    g.SetGridColor(platform::Rgb(255, 255, 255));
    g.SetCol(11);
    g.SetColSel(11);
}

// The list filled with reports whose exam numbers are given, keys 101, 102 ...
void setUpWithRows(MSHFlexGrid& g, const QStringList& examNumbers) {
    // The headings and the hidden key column come from the empty layout, and only then does the
    // grid grow. {"A1", "A2"} gives three rows, with keys 101 and 102.
    setUpEmpty(g);
    g.SetRows(examNumbers.size() + 1);
    g.SetHighLight(MSHFlexGrid::HighLightAlways);
    g.SetGridColor(platform::kSysButtonShadow);
    for (int i = 0; i < examNumbers.size(); ++i) {
        g.SetTextMatrix(i + 1, 0, examNumbers[i]);
        // This date differs from the dates the tests pass to PatchDayList, so a patch that
        // overwrites it shows up.
        g.SetTextMatrix(i + 1, 8, "2024-01-02");
        g.SetTextMatrix(i + 1, 11, QString::number(101 + i));
    }
}

ReportFieldTexts fields(const QString& exam = "US009") {
    ReportFieldTexts f;
    f[kObligate5] = exam;
    f[kBrname] = "张三";
    f[kSex] = "女";
    // Age and unit are separate fields but share one cell of the list, which the tests expect as
    // "35岁".
    f[kAge] = "35";
    f[kAgeUnit] = "岁";
    f[kSectionOffice] = "内科";
    f[kInPatientId] = "Z12";
    f[kObligate3] = "M34";
    f[kUtPatientId] = "王医生";
    f[kRpDr] = "管理员";
    f[kCheckConclusion] = "未见异常";
    // The bed has no column in the list, so this text must not turn up in a row.
    f[kBedId] = "not shown";
    return f;
}

QStringList rowCells(const MSHFlexGrid& g, int row) {
    QStringList out;
    for (int c = 0; c < kDayListColumns; ++c) out << g.TextMatrix(row, c);
    return out;
}

}  // namespace

// Each test lays out a bare grid, applies one or two patches and reads the grid back. Selection
// counts as input as well as result: Rewrite and Remove act on the current row, while Append moves
// the selection to the row it filled.
class TestDayListPatch : public QObject {
    Q_OBJECT
private slots:
    void appendToEmptyListFillsTheBlankRow() {
        MSHFlexGrid g;
        setUpEmpty(g);
        PatchDayList(g, DayListPatchKind::Append, fields(), "7", QDate(2024, 3, 6));
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(rowCells(g, 1), (QStringList{"US009", "张三", "女", "35岁", "内科", "Z12", "M34", "王医生",
                                              "2024-03-06", "管理员", "未见异常", "7"}));
        QCOMPARE(int(g.HighLight()), int(MSHFlexGrid::HighLightAlways));
        // Filling the blank row sets this colour, while an append to a filled list leaves the
        // button shadow colour of that list alone.
        QCOMPARE(g.GridColor(), platform::kSysButtonFace);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.RowSel(), 1);
        QCOMPARE(g.Col(), 0);
        QCOMPARE(g.ColSel(), 11);
        QCOMPARE(g.TextMatrix(0, 8), QString("报告日期"));
    }

    void appendAddsALastSelectedRow() {
        MSHFlexGrid g;
        setUpWithRows(g, {"A1", "A2"});
        // Selecting the first row beforehand makes the move to row 3 visible.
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
        setUpWithRows(g, {"A1", "A2", "A3"});
        g.SetRow(2);
        g.SetColSel(11);
        // The key "999" and the March date are passed on purpose: a rewrite has to ignore both and
        // leave 102 and 2024-01-02 in the row.
        PatchDayList(g, DayListPatchKind::Rewrite, fields("B2"), "999", QDate(2024, 3, 6));
        QCOMPARE(rowCells(g, 2), (QStringList{"B2", "张三", "女", "35岁", "内科", "Z12", "M34", "王医生",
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
        setUpWithRows(g, {"A1", "A2", "A3"});
        g.SetRow(2);
        PatchDayList(g, DayListPatchKind::Remove);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(1, 0), QString("A1"));
        QCOMPARE(g.TextMatrix(2, 0), QString("A3"));
        QCOMPARE(int(g.HighLight()), int(MSHFlexGrid::HighLightAlways));
    }

    void removeTheOnlyRowLeavesTheEmptyLook() {
        MSHFlexGrid g;
        setUpWithRows(g, {"A1"});
        g.SetRow(1);
        PatchDayList(g, DayListPatchKind::Remove);
        QCOMPARE(g.Rows(), 2);
        // Null and empty strings compare equal, so the row may hold either.
        QCOMPARE(rowCells(g, 1), QStringList(QVector<QString>(kDayListColumns, QString()).toList()));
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
