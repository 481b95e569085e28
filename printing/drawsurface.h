#pragma once
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include "platform/wincolor.h"

class QFont;

// One drawing surface for everything printed: the printer, the preview's
// picture box and, in tests, a recording of the calls. Lengths and positions
// are in the surface's unit (millimetres or twips) from the top-left corner
// of its drawing area (the printable area of a printer); line widths are in
// device pixels. Fonts are set property by property; a property that the
// surface refuses stays as it was.
namespace printing {

enum class SurfaceUnit { Millimetres, Twips };

// The font a surface draws text in (size in points).
struct SurfaceFont {
    QString name = QStringLiteral("宋体");
    double size = 9;
    platform::WinColorValue color = 0;
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
};

// The QFont of a surface font (point size; the device gives the pixels).
QFont ToQFont(const SurfaceFont& font);

class DrawSurface {
public:
    virtual ~DrawSurface() = default;

    // Font properties, each on its own; false (and no change) when refused:
    // an empty typeface name, a size not above 0 or above 2160 points.
    bool SetFontName(const QString& name);
    bool SetFontSize(double points);
    void SetForeColor(platform::WinColorValue color) { font_.color = color; }
    void SetFontBold(bool on) { font_.bold = on; }
    void SetFontItalic(bool on) { font_.italic = on; }
    void SetFontStrikethru(bool on) { font_.strikethru = on; }
    void SetFontUnderline(bool on) { font_.underline = on; }
    const SurfaceFont& Font() const { return font_; }

    // The unit of every length; changing it keeps the position where it is on the page.
    void SetUnit(SurfaceUnit unit);
    SurfaceUnit Unit() const { return unit_; }

    // Width and height of one line of the text in the current font.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("国")) const;

    // The current position.
    double CurrentX() const { return x_; }
    double CurrentY() const { return y_; }
    void SetCurrentX(double x) { x_ = x; }
    void SetCurrentY(double y) { y_ = y; }

    // Draws one line of text with its top-left corner at the current position
    // in the current font and colour, then moves to the start of the next
    // line: x to 0, y down by the line's height.
    void Print(const QString& text);

    // Line width in device pixels (at least 1) for the lines drawn after it.
    void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int DrawWidth() const { return drawWidth_; }
    // A straight line in the given colour (the fore colour when none is given).
    void Line(double x1, double y1, double x2, double y2);
    void Line(double x1, double y1, double x2, double y2, platform::WinColorValue color);
    // A picture stretched into the rectangle.
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);

    // Erases everything drawn (picture surfaces; a printer ignores it).
    virtual void Cls() {}
    // Ends the page and starts the next (printers; others ignore it).
    virtual void NewPage() {}
    // Ends the document and sends it to the device (printers).
    virtual bool EndDoc() { return true; }
    // Throws the document begun away: nothing of it reaches the device.
    virtual void KillDoc() {}

    // Size of the drawing area in the unit.
    double ScaleWidth() const { return FromDevice(DeviceArea().width()); }
    double ScaleHeight() const { return FromDevice(DeviceArea().height()); }

    // Length conversions between the unit and device pixels.
    double ToDevice(double length) const;
    double FromDevice(double pixels) const;

protected:
    // Dots per inch of the device.
    virtual double DeviceDpi() const = 0;
    // Size of the drawing area in device pixels.
    virtual QSizeF DeviceArea() const = 0;
    // Width and height of one line of text in device pixels.
    virtual QSizeF DeviceMeasure(const SurfaceFont& font, const QString& text) const = 0;
    // The drawing itself, in device pixels.
    virtual void DeviceText(const QPointF& topLeft, const SurfaceFont& font, const QString& text) = 0;
    virtual void DeviceLine(const QPointF& from, const QPointF& to, platform::WinColorValue color, int width) = 0;
    virtual void DevicePicture(const QImage& picture, const QRectF& target) = 0;

    // The font reset to the surface's first font (a new printer).
    void ResetState();

private:
    SurfaceFont font_;
    SurfaceUnit unit_ = SurfaceUnit::Millimetres;
    double x_ = 0, y_ = 0;
    int drawWidth_ = 1;
};

// One call recorded by a RecordingSurface, positions in the surface's unit.
struct SurfaceOp {
    enum Kind { Text, Line, Picture, Clear, NewPage };
    explicit SurfaceOp(Kind k = Text) : kind(k) {}
    Kind kind;
    double x = 0, y = 0;          // text: top-left; line: start; picture: corner
    double x2 = 0, y2 = 0;        // line: end; picture: width and height
    QString text;                 // text
    SurfaceFont font;             // text
    platform::WinColorValue color = 0;  // line
    int width = 0;                // line width in device pixels
    QImage picture;               // picture
    QPointF deviceA, deviceB;     // the same in device pixels: start / corner, end / size
};

// A surface that records what is drawn instead of drawing it. Without a
// device of its own it measures on a fixed model, which tests can reckon
// with: every character is one em of the font wide, a line one em high
// (a 72-point font draws 25.4 mm characters), at 600 device pixels an inch.
class RecordingSurface : public DrawSurface {
public:
    explicit RecordingSurface(QSizeF areaMillimetres = QSizeF(210, 297));

    const QList<SurfaceOp>& Ops() const { return ops_; }
    void ClearOps() { ops_.clear(); }
    // The ops of one page (1-based): the ops after the (page − 1)-th NewPage.
    // Clear ops end nothing; see Cls.
    QList<SurfaceOp> PageOps(int page) const;
    int Pages() const;
    // The texts printed, in order.
    QStringList Texts() const;

    void Cls() override { ops_.append(SurfaceOp(SurfaceOp::Clear)); }
    void NewPage() override { ops_.append(SurfaceOp(SurfaceOp::NewPage)); }
    void KillDoc() override { ops_.clear(); }

    // One em of a font in millimetres on the fixed model.
    static double EmMillimetres(double points) { return points * 25.4 / 72.0; }

protected:
    double DeviceDpi() const override { return 600; }
    QSizeF DeviceArea() const override { return area_; }
    QSizeF DeviceMeasure(const SurfaceFont& font, const QString& text) const override;
    void DeviceText(const QPointF& topLeft, const SurfaceFont& font, const QString& text) override;
    void DeviceLine(const QPointF& from, const QPointF& to, platform::WinColorValue color, int width) override;
    void DevicePicture(const QImage& picture, const QRectF& target) override;
    void SetDeviceArea(QSizeF pixels) { area_ = pixels; }

    QList<SurfaceOp> ops_;

private:
    QSizeF area_;
};

}  // namespace printing
