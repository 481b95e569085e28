/*
 * Paints three plain widgets with QPainter: a box that keeps its drawing in an off-screen image, a
 * solid line and a rectangle outline. Drawing code writes into the box's image through Surface(),
 * and paintEvent copies that image to the screen, then adds the optional edge on top. The image is
 * created on first use, dropped when the back colour changes and made again in the new colour by
 * the next call. The line and the outline keep no image and redraw from their fields.
 */
#include "platform/picturebox.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), back_(kSysButtonFace) {
    // Qt no longer erases behind the box, so paintEvent must cover every pixel; it does because
    // Surface() is never smaller than the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetBackColor(WinColorValue color) {
    back_ = color;
    surface_ = QImage();
    update();
}

QImage& PictureBox::Surface() {
    const QSize want(qMax(1, width()), qMax(1, height()));
    if (surface_.isNull()) {
        surface_ = QImage(want, QImage::Format_RGB32);
        surface_.fill(WinColor(back_));
    } else if (surface_.width() < want.width() || surface_.height() < want.height()) {
        // Each dimension takes the larger of old and new: a 100x50 image in an 80x70 box becomes
        // 100x70, so shrinking the box cuts nothing off the drawing.
        QImage grown(want.expandedTo(surface_.size()), QImage::Format_RGB32);
        grown.fill(WinColor(back_));
        QPainter p(&grown);
        p.drawImage(0, 0, surface_);
        p.end();
        surface_ = grown;
    }
    return surface_;
}

void PictureBox::Cls() {
    Surface().fill(WinColor(back_));
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, Surface());
    if (edge_) {
        const int w = width(), h = height();
        p.fillRect(0, 0, w, 1, QColor(128, 128, 128));
        p.fillRect(0, 0, 1, h, QColor(128, 128, 128));
        p.fillRect(0, h - 1, w, 1, QColor(255, 255, 255));
        p.fillRect(w - 1, 0, 1, h, QColor(255, 255, 255));
    }
}

void PictureBox::resizeEvent(QResizeEvent*) {
    Surface();
    emit Resized();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button());
    QWidget::mousePressEvent(event);
}

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::SetPoints(int x1, int y1, int x2, int y2) {
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    const int left = qMin(x1, x2), top = qMin(y1, y2);
    // A line from (10, 5) to (60, 5) has no height, so it is raised to 1 and the widget covers x
    // 10 to 59.
    setGeometry(left, top, qMax(1, qAbs(x2 - x1)), qMax(1, qAbs(y2 - y1)));
}

void LineControl::SetBorderColor(WinColorValue color) {
    color_ = color;
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), WinColor(color_));
}

ShapeFrame::ShapeFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ShapeFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor c = WinColor(color_);
    const int w = width_, W = width(), H = height();
    if (rounded_) {
        // The corners rounded by a sixth of the shorter side, as a rounded shape draws them.
        const qreal r = std::min(W, H) / 6.0;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c, w));
        p.setBrush(Qt::NoBrush);
        // The pen straddles its path, so the path is inset by half the width: with w = 3 it starts
        // at 1.5 and the stroke covers 0 to 3.
        p.drawRoundedRect(QRectF(w / 2.0, w / 2.0, W - w, H - w), r, r);
        return;
    }
    p.fillRect(0, 0, W, w, c);
    p.fillRect(0, H - w, W, w, c);
    p.fillRect(0, 0, w, H, c);
    p.fillRect(W - w, 0, w, H, c);
}

}  // namespace platform
