#pragma once
#include <QImage>
#include <QWidget>

#include "platform/wincolor.h"

namespace platform {

// Picture box: a container with a back colour and a persistent drawing
// surface. What is drawn on Surface() stays and is shown again whenever the
// box is uncovered; drawing happens only when code draws, never in answer to
// a repaint. Growing the box extends the surface in the back colour.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetBackColor(WinColorValue color);  // clears the drawing, as a new back colour does
    WinColorValue BackColor() const { return back_; }

    // The drawing surface, as large as the box (pixels, origin top-left).
    QImage& Surface();
    // Erases the drawing to the back colour.
    void Cls();
    // Shows what was drawn; call after drawing on Surface().
    void Refresh() { update(); }

    // Free text kept with the control.
    QString Tag;

    // A sunken one-pixel edge drawn over the box (not part of its drawing).
    void SetSunkenEdge(bool on) { edge_ = on; update(); }

signals:
    void Resized();
    void MouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    WinColorValue back_;
    QImage surface_;
    bool edge_ = false;
};

// A line control: a straight horizontal or vertical line in its container's
// pixels, from (x1, y1) up to, not including, (x2, y2).
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent = nullptr);
    void SetPoints(int x1, int y1, int x2, int y2);
    void SetBorderColor(WinColorValue color);
    WinColorValue BorderColor() const { return color_; }
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    WinColorValue color_ = 0;
};

// A rectangle outline (shape control) of a given border width, transparent
// inside and to the mouse.
class ShapeFrame : public QWidget {
    Q_OBJECT
public:
    explicit ShapeFrame(QWidget* parent = nullptr);
    void SetBorderColor(WinColorValue color) { color_ = color; update(); }
    void SetBorderWidth(int width) { width_ = width; update(); }
    // A rounded rectangle in place of the square one.
    void SetRounded(bool rounded) { rounded_ = rounded; update(); }
    WinColorValue BorderColor() const { return color_; }
    int BorderWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    WinColorValue color_ = 0;
    int width_ = 1;
    bool rounded_ = false;
};

}  // namespace platform
