#pragma once
#include <QScrollBar>

#include "platform/wincolor.h"

namespace platform {

// The maker's scroll bar: a value from 0 to Max (values outside are taken
// to the nearest end), a large change, a background colour, and Change when
// the value changes, by the user or by code.
class ucQvScrollbar : public QScrollBar {
    Q_OBJECT
public:
    explicit ucQvScrollbar(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Value() const { return value(); }
    void SetValue(int value) { setValue(value); }
    int Max() const { return maximum(); }
    void SetMax(int max) { setRange(0, max < 0 ? 0 : max); }
    int LargeChange() const { return pageStep(); }
    void SetLargeChange(int step) { setPageStep(step); }

    WinColorValue BackColor() const { return back_; }
    void SetBackColor(WinColorValue color);

signals:
    void Change(int value);

private:
    WinColorValue back_ = 0x8000000F;  // button face
};

}  // namespace platform
