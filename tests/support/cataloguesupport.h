#pragma once
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "core/window/cataloguewindow.h"
#include "core/data/database.h"
#include "platform/flexgrid.h"
#include "platform/listgrid.h"
#include "platform/messagebox.h"
#include "platform/qvbotton.h"
#include "tests/support/testenv.h"

// Driving a catalogue window by objectName, as a user would.
namespace cataloguetest {

inline platform::Qvbotton* button(QWidget* w, const char* name) { return w->findChild<platform::Qvbotton*>(name); }
inline void click(QWidget* w, const char* name) {
    platform::Qvbotton* b = button(w, name);
    QVERIFY2(b, name);
    b->click();
}
inline bool enabled(QWidget* w, const char* name) { return button(w, name) && button(w, name)->isEnabled(); }
inline platform::MSHFlexGrid* grid(QWidget* w) { return w->findChild<platform::MSHFlexGrid*>("MSHFlexGrid1"); }
inline QLineEdit* line(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
inline QString cell(QWidget* w, int row, int col) { return grid(w)->TextMatrix(row, col); }

// A click on a grid cell, as the user selects a row.
inline void clickCell(QWidget* w, int row, int col) {
    platform::MSHFlexGrid* g = grid(w);
    const QRect r = g->CellRect(row, col);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center() - g->viewport()->mapTo(g, QPoint(0, 0)));
}

// The tool-bar states the windows go through: which of New, Update, Delete,
// Save are enabled.
inline QString buttonStates(QWidget* w) {
    QString s;
    for (const char* name : {"ButtnNew", "ButtnUpdate", "ButtnDel", "ButtnSave"})
        s += button(w, name) ? (enabled(w, name) ? QChar('1') : QChar('0')) : QChar('-');
    return s;
}

inline bool emptyLook(QWidget* w) {
    platform::MSHFlexGrid* g = grid(w);
    return g->Rows() == 2 && g->HighLight() == platform::MSHFlexGrid::HighLightNever &&
           g->GridColor() == platform::Rgb(255, 255, 255);
}
inline bool listLook(QWidget* w) {
    platform::MSHFlexGrid* g = grid(w);
    return g->HighLight() == platform::MSHFlexGrid::HighLightAlways && g->GridColor() == platform::kSysButtonShadow;
}

// The one message shown since the last clear, compared whole.
inline void expectMessage(TestEnv& env, platform::MsgIcon icon, const QString& title, const QString& text) {
    QCOMPARE(env.messages.size(), 1);
    QCOMPARE(env.messages[0].text, text);
    QCOMPARE(env.messages[0].title, title);
    QCOMPARE(int(env.messages[0].icon), int(icon));
    env.messages.clear();
}

// The rows a statement reads, as "a|b;c|d" with Null as "<null>"; "<none>"
// when it reads nothing or fails.
inline QString stored(const QString& sql, const core::SqlValues& values = {}) {
    const core::QueryResult r = core::QueryRecords(sql, values);
    if (!r.ok()) return QStringLiteral("<none>");
    QStringList rows;
    for (r.rs().MoveFirst(); !r.rs().Eof(); r.rs().MoveNext()) {
        QStringList cells;
        for (int c = 0; c < r.rs().ColumnCount(); ++c)
            cells << (r.rs().IsNull(c) ? QStringLiteral("<null>") : r.rs().Text(c));
        rows << cells.join('|');
    }
    return rows.join(';');
}

}  // namespace cataloguetest
