/*
 * Sets up a Qt scroll bar with a range of 0 to 10 and steps of 1, and passes valueChanged on as
 * Change.
 */
#include "platform/scrollbar.h"

namespace platform {

ucQvScrollbar::ucQvScrollbar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    setRange(0, 10);
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, &ucQvScrollbar::Change);
    SetBackColor(back_);
}

void ucQvScrollbar::SetBackColor(WinColorValue color) {
    back_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WinColor(color));
    pal.setColor(QPalette::Button, WinColor(color));
    setPalette(pal);
    // Has Qt fill the background from the palette before painting.
    setAutoFillBackground(true);
}

}  // namespace platform
