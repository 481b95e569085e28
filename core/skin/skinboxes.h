#pragma once
#include <QWidget>

#include "platform/wincolor.h"

// The painted boxes of a skinned window's chrome. The window sets their
// colours from the skin and updates them; they draw again whenever resized.
namespace core {

// A tool bar: its back colour and a frame-colour line along its top row.
class ToolbarBox : public QWidget {
public:
    using QWidget::QWidget;
    platform::WinColorValue back = 0, line = 0;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A status bar: a gradient band from the top colour down to the bottom
// colour, edged left, right and bottom in the frame colour.
class StatusBarBox : public QWidget {
public:
    using QWidget::QWidget;
    platform::WinColorValue top = 0, bottom = 0, frame = 0;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace core
