/*
 * Paints a window's tool bar and status bar from their public colour fields, read afresh at each
 * paint.
 */
#include "core/skin/skinboxes.h"

#include <QPainter>

#include "core/skin/skinpalette.h"

namespace core {

void ToolbarBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), platform::WinColor(back));
    DrawPixelLine(p, 0, 0, width(), 0, line);
}

void StatusBarBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    PaintGradientBand(p, w, top, bottom, 0, 0, h - 1);
    // Drawn after the gradient, which covers the edge columns too.
    DrawPixelLine(p, 0, 0, 0, h, frame);
    DrawPixelLine(p, w - 1, 0, w - 1, h, frame);
    DrawPixelLine(p, 0, h - 1, w, h - 1, frame);
}

}  // namespace core
