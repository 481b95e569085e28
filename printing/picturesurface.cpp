/*
 * Draws text, lines and pictures straight into a picture box's kept image, in pixels, and
 * refreshes the box after each one. Each call opens and ends its own painter, so none stays active
 * on the image between calls. Text is measured on a 1x1 image of the same resolution as the
 * drawing, so measured and drawn sizes agree. Once the box is destroyed the guarded pointer turns
 * null and drawing does nothing.
 */
#include "printing/picturesurface.h"

#include <QFontMetricsF>
#include <QPainter>

namespace printing {
namespace {
// 96 dpi in dots per metre, as QImage keeps resolutions.
constexpr int kScreenDotsPerMetre = 3780;

QImage& MeasuringImage() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(kScreenDotsPerMetre);
        i.setDotsPerMeterY(kScreenDotsPerMetre);
        return i;
    }();
    return image;
}
}  // namespace

QSizeF MeasureOnDevice(const SurfaceFont& font, const QString& text, QPaintDevice* device) {
    const QFontMetricsF fm(ToQFont(font), device);
    return QSizeF(fm.horizontalAdvance(text), fm.height());
}

PictureSurface::PictureSurface(platform::PictureBox* box) : box_(box) {}

// Dereferences box_ unchecked, so callers test it first. The resolution is looked at on every
// call, because fonts sized in points scale with it.
QImage& PictureSurface::Image() {
    QImage& image = box_->Surface();
    if (image.dotsPerMeterX() != kScreenDotsPerMetre) {
        image.setDotsPerMeterX(kScreenDotsPerMetre);
        image.setDotsPerMeterY(kScreenDotsPerMetre);
    }
    return image;
}

void PictureSurface::Cls() {
    if (box_) box_->Cls();
}

QSizeF PictureSurface::DeviceArea() const { return box_ ? QSizeF(box_->size()) : QSizeF(); }

QSizeF PictureSurface::DeviceMeasure(const SurfaceFont& font, const QString& text) const {
    return MeasureOnDevice(font, text, &MeasuringImage());
}

void PictureSurface::DeviceText(const QPointF& topLeft, const SurfaceFont& font, const QString& text) {
    if (!box_) return;
    QPainter p(&Image());
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = ToQFont(font);
    p.setFont(f);
    p.setPen(platform::WinColor(font.color));
    // drawText places the baseline, so the ascent is added: a top at 100 with an ascent of 15
    // draws at 115.
    p.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(f, &Image()).ascent()), text);
    p.end();
    box_->Refresh();
}

void PictureSurface::DeviceLine(const QPointF& from, const QPointF& to, platform::WinColorValue color, int width) {
    if (!box_) return;
    QPainter p(&Image());
    // Flat caps keep a thick line from reaching past its end points.
    p.setPen(QPen(platform::WinColor(color), width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.end();
    box_->Refresh();
}

void PictureSurface::DevicePicture(const QImage& picture, const QRectF& target) {
    if (!box_) return;
    QPainter p(&Image());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
    p.end();
    box_->Refresh();
}

}  // namespace printing
