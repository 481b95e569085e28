#pragma once
#include <QAbstractButton>
#include <QMap>

#include "platform/wincolor.h"

namespace platform {

// The maker's flat button: a caption, an accelerator letter, an enabled
// state, a Click, and eleven properties known by their numbers
// (0x68030000 + 0x0B, 0x0D-0x0F, 0x11-0x17). Each of the caption, the first
// (top) face colour and the second (bottom) face colour has a colour under
// the pointer, pressed and at rest, in that order of numbers; 0x11 is the
// frame and 0x0B the border style at rest. The face is a gradient from the
// first colour at the top to the second at the bottom. Unset colours fall
// back to the system button colours, an unset second face colour to the
// first.
class Qvbotton : public QAbstractButton {
    Q_OBJECT
public:
    enum ColorProperty : unsigned {
        BorderStyleOut = 0x6803000B,  // border style at rest: 0 none, 1 the frame
        ColorTextHover = 0x6803000D,
        ColorTextDown = 0x6803000E,
        ColorTextNormal = 0x6803000F,
        ColorFrame = 0x68030011,
        ColorTopHover = 0x68030012,
        ColorTopDown = 0x68030013,
        ColorTopNormal = 0x68030014,
        ColorBottomHover = 0x68030015,
        ColorBottomDown = 0x68030016,
        ColorBottomNormal = 0x68030017,
    };

    explicit Qvbotton(QWidget* parent = nullptr);
    Qvbotton(const QString& caption, QWidget* parent = nullptr);

    void SetColor(unsigned property, WinColorValue value);
    WinColorValue Color(unsigned property) const;
    bool HasColor(unsigned property) const { return colors_.contains(property); }

    // Caption (set it with SetCaption: QAbstractButton::setText drops the
    // accelerator); a letter given as accelerator is shown in the tip as "(E)" and
    // triggers the button with Alt+letter.
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    void SetAccelerator(QChar letter);
    QChar Accelerator() const { return accel_; }
    // An explicit tip; without one, a button with an accelerator shows its
    // caption without spaces and the letter in brackets ("退出(Q)").
    void SetToolTipText(const QString& tip);

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    bool IsHovered() const { return hover_; }

    // Border style at rest, under the pointer and pressed: 0 no border, 1 the
    // frame (the default in every state).
    enum BorderState { BorderOut = 0, BorderMove = 1, BorderDown = 2 };
    int BorderStyle(BorderState state) const { return borderStyle_[state]; }
    void SetBorderStyle(BorderState state, int style);

    QSize sizeHint() const override;

signals:
    // A mouse button went down over the button: 1 left, 2 right, 4 middle.
    void MouseDown(int button);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;

private:
    WinColorValue colorOr(unsigned property, WinColorValue fallback) const;
    void updateTip();

    QMap<unsigned, WinColorValue> colors_;
    QChar accel_;
    bool hover_ = false;
    bool explicitTip_ = false;
    int borderStyle_[3] = {1, 1, 1};
};

}  // namespace platform
