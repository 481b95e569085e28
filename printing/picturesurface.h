#pragma once
#include <QPointer>

#include "platform/picturebox.h"
#include "printing/drawsurface.h"

// The drawing surface of a picture box: what is drawn goes straight onto the
// box's kept drawing, at the screen's 96 pixels an inch, so the preview and
// the printer share one drawing path.
namespace printing {

class PictureSurface : public DrawSurface {
public:
    explicit PictureSurface(platform::PictureBox* box);

    platform::PictureBox* Box() const { return box_; }
    // Erases the box's drawing to its back colour.
    void Cls() override;

    static constexpr double kScreenDpi = 96;

protected:
    double DeviceDpi() const override { return kScreenDpi; }
    QSizeF DeviceArea() const override;
    QSizeF DeviceMeasure(const SurfaceFont& font, const QString& text) const override;
    void DeviceText(const QPointF& topLeft, const SurfaceFont& font, const QString& text) override;
    void DeviceLine(const QPointF& from, const QPointF& to, platform::WinColorValue color, int width) override;
    void DevicePicture(const QImage& picture, const QRectF& target) override;

private:
    QImage& Image();
    QPointer<platform::PictureBox> box_;
};

// Metrics of a font on a device of the given resolution: one line's width and height in pixels.
QSizeF MeasureOnDevice(const SurfaceFont& font, const QString& text, class QPaintDevice* device);

}  // namespace printing
