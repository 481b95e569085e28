#pragma once
#include <QStringList>

#include "mainwindow/daylist.h"
#include "core/skin/skinpalette.h"
#include "mainwindow/daylistpatch.h"
#include "platform/flexgrid.h"

// A bare grid laid out as the main window lays out its empty day list.
inline void SetUpEmptyDayList(platform::MSHFlexGrid& g) {
    core::ApplySkinPalette(1);
    mainwindow::SetUpEmptyDayList(g, 1024);
}

// The list filled with reports whose exam numbers are given, keys from firstKey on.
inline void SetUpDayListWithRows(platform::MSHFlexGrid& g, const QStringList& examNumbers, int firstKey = 101) {
    SetUpEmptyDayList(g);
    g.SetRows(examNumbers.size() + 1);
    mainwindow::SetDayListHasRows(g, true);
    for (int i = 0; i < examNumbers.size(); ++i) {
        g.SetTextMatrix(i + 1, mainwindow::kDayListExamNumber, examNumbers[i]);
        g.SetTextMatrix(i + 1, mainwindow::kDayListReportDate, "2024-01-02");
        g.SetTextMatrix(i + 1, mainwindow::kDayListKey, QString::number(firstKey + i));
    }
}

inline QStringList DayListRow(const platform::MSHFlexGrid& g, int row) {
    QStringList out;
    for (int c = 0; c < mainwindow::kDayListColumnCount; ++c) out << g.TextMatrix(row, c);
    return out;
}
