#pragma once
#include <QStringList>

#include "editor/daylistpatch.h"
#include "platform/flexgrid.h"

// A bare grid laid out as the main window lays out its day list.
inline void SetUpEmptyDayList(platform::MSHFlexGrid& g) {
    static const char* const headings[editor::kDayListColumns] = {
        "检查号", "病人姓名", "性别", "年龄", "科室", "住院号", "门诊号", "申请医师", "报告日期", "检查医师", "诊断意见", "序号"};
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetCols(editor::kDayListColumns);
    for (int c = 0; c < editor::kDayListColumns; ++c) g.SetTextMatrix(0, c, QString::fromUtf8(headings[c]));
    g.SetColWidth(editor::kDayListKeyColumn, 0);
    g.SetHighLight(platform::MSHFlexGrid::HighLightNever);
    g.SetGridColor(platform::Rgb(255, 255, 255));
    g.SetCol(11);
    g.SetColSel(11);
}

// The list filled with reports whose exam numbers are given, keys from firstKey on.
inline void SetUpDayListWithRows(platform::MSHFlexGrid& g, const QStringList& examNumbers, int firstKey = 101) {
    SetUpEmptyDayList(g);
    g.SetRows(examNumbers.size() + 1);
    g.SetHighLight(platform::MSHFlexGrid::HighLightAlways);
    g.SetGridColor(platform::kSysButtonShadow);
    for (int i = 0; i < examNumbers.size(); ++i) {
        g.SetTextMatrix(i + 1, 0, examNumbers[i]);
        g.SetTextMatrix(i + 1, 8, "2024-01-02");
        g.SetTextMatrix(i + 1, 11, QString::number(firstKey + i));
    }
}

inline QStringList DayListRow(const platform::MSHFlexGrid& g, int row) {
    QStringList out;
    for (int c = 0; c < editor::kDayListColumns; ++c) out << g.TextMatrix(row, c);
    return out;
}
