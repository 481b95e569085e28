/*
 * Draws a push button by hand in three looks, at rest, under the pointer and pressed, on top of
 * QAbstractButton, which keeps the click, shortcut and pressed logic. Setters store colours and
 * border styles and ask for a repaint; paintEvent then picks the look from isDown() and hover_ and
 * looks up the colours with fallbacks. Enter and leave events keep hover_ current. Caption,
 * accelerator and tip are tied together, so changing one may rewrite the shortcut or the tip.
 */
#include "platform/qvbotton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace platform {
namespace {
constexpr WinColorValue kSysGrayText = 0x80000011;
}

Qvbotton::Qvbotton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, true);
}

Qvbotton::Qvbotton(const QString& caption, QWidget* parent) : Qvbotton(parent) { SetCaption(caption); }

void Qvbotton::SetColor(unsigned property, WinColorValue value) {
    colors_.insert(property, value);
    // paintEvent reads the style from borderStyle_, not from the colour map, so the value is
    // copied there.
    if (property == BorderStyleOut) borderStyle_[BorderOut] = static_cast<int>(value);
    update();
}

WinColorValue Qvbotton::Color(unsigned property) const { return colors_.value(property, 0); }

WinColorValue Qvbotton::colorOr(unsigned property, WinColorValue fallback) const {
    return colors_.value(property, fallback);
}

void Qvbotton::SetBorderStyle(BorderState state, int style) {
    borderStyle_[state] = style;
    update();
}

void Qvbotton::SetCaption(const QString& caption) {
    setText(caption);  // drops the shortcut: set it again
    if (!accel_.isNull()) setShortcut(QKeySequence(QStringLiteral("Alt+") + accel_));
    updateTip();
    updateGeometry();
    update();
}

void Qvbotton::SetAccelerator(QChar letter) {
    accel_ = letter.toUpper();
    if (accel_.isNull()) {
        setShortcut(QKeySequence());
    } else {
        setShortcut(QKeySequence(QStringLiteral("Alt+") + accel_));
    }
    updateTip();
}

void Qvbotton::SetToolTipText(const QString& tip) {
    explicitTip_ = !tip.isEmpty();
    setToolTip(tip);
    // An empty tip hands control back to the text derived from caption and accelerator.
    if (!explicitTip_) updateTip();
}

void Qvbotton::updateTip() {
    if (explicitTip_) return;
    if (accel_.isNull()) {
        setToolTip(QString());
        return;
    }
    QString caption = text();
    caption.remove(QChar(' '));
    caption.remove(QChar(0x3000));  // ideographic space
    // Caption "Save As" with the letter S gives "SaveAs(S)".
    setToolTip(caption + "(" + accel_ + ")");
}

QSize Qvbotton::sizeHint() const {
    const QFontMetrics fm(font());
    // A caption 30 pixels wide would give 46 and is raised to 60; one of 80 gives 96.
    return {std::max(fm.horizontalAdvance(text()) + 16, 60), std::max(fm.height() + 8, 23)};
}

void Qvbotton::enterEvent(QEnterEvent* e) {
    hover_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void Qvbotton::leaveEvent(QEvent* e) {
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void Qvbotton::mousePressEvent(QMouseEvent* e) {
    int button = 0;
    switch (e->button()) {
        case Qt::LeftButton: button = 1; break;
        case Qt::RightButton: button = 2; break;
        case Qt::MiddleButton: button = 4; break;
        default: break;
    }
    // Sent before the base class handles the press, so isDown() is not yet set for it. Other mouse
    // buttons leave the code at 0 and send nothing.
    if (button && isEnabled()) emit MouseDown(button);
    QAbstractButton::mousePressEvent(e);
}

void Qvbotton::changeEvent(QEvent* e) {
    // Forgets the pointer, so that enabling the button again does not bring back an old hover
    // look.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) hover_ = false;
    QAbstractButton::changeEvent(e);
}

void Qvbotton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const bool enabled = isEnabled();
    const bool down = enabled && isDown();
    // Pressed wins over hover, and a disabled button has neither, so it takes the colours and
    // border of the rest state.
    const bool hover = enabled && hover_ && !down;

    // Face: the state's first colour in the top row inside the frame, its
    // second colour in the bottom row, shaded in between.
    const unsigned topColor = down ? ColorTopDown : (hover ? ColorTopHover : ColorTopNormal);
    const unsigned bottomColor = down ? ColorBottomDown : (hover ? ColorBottomHover : ColorBottomNormal);
    const WinColorValue top = colorOr(topColor, kSysButtonFace);
    // The bottom colour falls back to the top one already resolved, so a button with neither set
    // is a flat system face.
    const QColor ct = WinColor(top), cb = WinColor(colorOr(bottomColor, top));
    auto mix = [](const QColor& a, const QColor& b, double f) {
        return QColor(qRound(a.red() + (b.red() - a.red()) * f), qRound(a.green() + (b.green() - a.green()) * f),
                      qRound(a.blue() + (b.blue() - a.blue()) * f));
    };
    const int first = 1, last = r.height() - 2;
    for (int y = 0; y < r.height(); ++y) {
        // The outermost rows lie under the frame and repeat their neighbour's colour. At height 23
        // the shading runs from row 1 to row 21, and row 11 gets f = 0.5. The inner max keeps the
        // clamp's bounds in order when the button is under 3 pixels high.
        const int row = std::clamp(y, first, std::max(first, last));
        // At height 3 first and last are both 1, and the test avoids dividing by zero.
        const double f = last > first ? double(row - first) / (last - first) : 0.0;
        p.fillRect(QRect(0, y, r.width(), 1), mix(ct, cb, f));
    }

    // Frame, unless the state's border style is 0.
    const int border = borderStyle_[down ? BorderDown : (hover ? BorderMove : BorderOut)];
    p.setPen(WinColor(colorOr(ColorFrame, kSysButtonShadow)));
    // A one-pixel pen draws the right and bottom sides just outside the given size, hence the -1.
    if (border != 0) p.drawRect(r.adjusted(0, 0, -1, -1));

    // Caption.
    WinColorValue textColor = colorOr(ColorTextNormal, kSysButtonText);
    if (!enabled)
        textColor = kSysGrayText;
    else if (down)
        textColor = colorOr(ColorTextDown, kSysButtonText);
    else if (hover)
        textColor = colorOr(ColorTextHover, kSysButtonText);
    QRect textRect = r.adjusted(2, 2, -2, -2);
    // The caption moves by a pixel when pressed, and the icon follows because it is centred on the
    // same rectangle.
    if (down) textRect.translate(1, 1);
    if (!enabled) {
        // Engraved look: a white copy one pixel down and right.
        p.setPen(Qt::white);
        p.drawText(textRect.translated(1, 1), Qt::AlignCenter, text());
    }
    p.setPen(WinColor(textColor));
    p.drawText(textRect, Qt::AlignCenter, text());
    // An icon button shows its icon centred.
    if (!icon().isNull()) {
        const QSize size = iconSize().boundedTo(r.size() - QSize(4, 4));
        QRect place(QPoint(0, 0), size);
        place.moveCenter(textRect.center());
        icon().paint(&p, place, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    }

    if (hasFocus() && enabled) {
        QPen pen(WinColor(colorOr(ColorFrame, kSysButtonShadow)), 1, Qt::DotLine);
        p.setPen(pen);
        // Leaves three pixels free on each side, again allowing one for the pen.
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

}  // namespace platform
