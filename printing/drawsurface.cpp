/*
 * Turns drawing calls given in millimetres or twips into device pixels, and records them where no
 * device draws them. DrawSurface converts lengths with ToDevice, hands them to the Device methods
 * a subclass supplies, and brings measurements back through FromDevice. Font, unit, position and
 * line width are shared state, so setters must come before the drawing they are meant for.
 * RecordingSurface keeps what is drawn in one list of ops, from which its page and text queries
 * are answered.
 */
#include "printing/drawsurface.h"

#include <QFont>
#include <QStringList>

namespace printing {

// The colour is left out because a QFont holds none; whoever draws the text has to set it.
QFont ToQFont(const SurfaceFont& font) {
    QFont f(font.name);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setStrikeOut(font.strikethru);
    f.setUnderline(font.underline);
    return f;
}

bool DrawSurface::SetFontName(const QString& name) {
    if (name.trimmed().isEmpty()) return false;
    font_.name = name;
    return true;
}

bool DrawSurface::SetFontSize(double points) {
    // Written as a negated test so that NaN is refused too.
    if (!(points > 0) || points > 2160) return false;
    font_.size = points;
    return true;
}

// The position goes through device pixels because x_ and y_ hold bare numbers in the old unit:
// 25.4 mm becomes 1440 twips.
void DrawSurface::SetUnit(SurfaceUnit unit) {
    const double x = ToDevice(x_), y = ToDevice(y_);
    unit_ = unit;
    x_ = FromDevice(x);
    y_ = FromDevice(y);
}

// At 600 dpi, 25.4 mm or 1440 twips gives 600 pixels.
double DrawSurface::ToDevice(double length) const {
    const double perInch = unit_ == SurfaceUnit::Millimetres ? 25.4 : 1440.0;
    return length * DeviceDpi() / perInch;
}

double DrawSurface::FromDevice(double pixels) const {
    const double perInch = unit_ == SurfaceUnit::Millimetres ? 25.4 : 1440.0;
    return pixels * perInch / DeviceDpi();
}

double DrawSurface::TextWidth(const QString& text) const { return FromDevice(DeviceMeasure(font_, text).width()); }

double DrawSurface::TextHeight(const QString& text) const { return FromDevice(DeviceMeasure(font_, text).height()); }

void DrawSurface::Print(const QString& text) {
    DeviceText(QPointF(ToDevice(x_), ToDevice(y_)), font_, text);
    // An empty text is measured as one 国, so a blank line still moves down by a full line.
    y_ += TextHeight(text.isEmpty() ? QStringLiteral("国") : text);
    x_ = 0;
}

void DrawSurface::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, font_.color); }

void DrawSurface::Line(double x1, double y1, double x2, double y2, platform::WinColorValue color) {
    DeviceLine(QPointF(ToDevice(x1), ToDevice(y1)), QPointF(ToDevice(x2), ToDevice(y2)), color, drawWidth_);
    // The end point becomes the current position, so a Print after a line starts there.
    x_ = x2;
    y_ = y2;
}

void DrawSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height) {
    DevicePicture(picture, QRectF(ToDevice(x), ToDevice(y), ToDevice(width), ToDevice(height)));
}

// The unit is kept; only font, position and line width go back to their first values.
void DrawSurface::ResetState() {
    font_ = SurfaceFont();
    x_ = y_ = 0;
    drawWidth_ = 1;
}

RecordingSurface::RecordingSurface(QSizeF areaMillimetres)
    : area_(areaMillimetres.width() * 600 / 25.4, areaMillimetres.height() * 600 / 25.4) {}

QList<SurfaceOp> RecordingSurface::PageOps(int page) const {
    QList<SurfaceOp> out;
    int current = 1;
    for (const SurfaceOp& op : ops_) {
        // NewPage ops only separate pages and are left out; a page number past the end gives an
        // empty list.
        if (op.kind == SurfaceOp::NewPage) {
            ++current;
            continue;
        }
        if (current == page) out.append(op);
    }
    return out;
}

int RecordingSurface::Pages() const {
    int pages = 1;
    for (const SurfaceOp& op : ops_)
        if (op.kind == SurfaceOp::NewPage) ++pages;
    return pages;
}

QStringList RecordingSurface::Texts() const {
    QStringList out;
    for (const SurfaceOp& op : ops_)
        if (op.kind == SurfaceOp::Text) out << op.text;
    return out;
}

QSizeF RecordingSurface::DeviceMeasure(const SurfaceFont& font, const QString& text) const {
    // A 9-point font has an em of 75 pixels, so two characters measure 150 by 75.
    const double em = font.size * DeviceDpi() / 72.0;
    return QSizeF(em * text.size(), em);
}

void RecordingSurface::DeviceText(const QPointF& topLeft, const SurfaceFont& font, const QString& text) {
    SurfaceOp op(SurfaceOp::Text);
    // Stored in the unit of this moment; a later SetUnit does not convert recorded ops.
    op.x = FromDevice(topLeft.x());
    op.y = FromDevice(topLeft.y());
    op.text = text;
    op.font = font;
    op.deviceA = topLeft;
    ops_.append(op);
}

void RecordingSurface::DeviceLine(const QPointF& from, const QPointF& to, platform::WinColorValue color, int width) {
    SurfaceOp op(SurfaceOp::Line);
    op.x = FromDevice(from.x());
    op.y = FromDevice(from.y());
    op.x2 = FromDevice(to.x());
    op.y2 = FromDevice(to.y());
    op.color = color;
    op.width = width;
    op.deviceA = from;
    op.deviceB = to;
    ops_.append(op);
}

void RecordingSurface::DevicePicture(const QImage& picture, const QRectF& target) {
    SurfaceOp op(SurfaceOp::Picture);
    op.x = FromDevice(target.x());
    op.y = FromDevice(target.y());
    op.x2 = FromDevice(target.width());
    op.y2 = FromDevice(target.height());
    op.picture = picture;
    op.deviceA = target.topLeft();
    op.deviceB = QPointF(target.width(), target.height());
    ops_.append(op);
}

}  // namespace printing
