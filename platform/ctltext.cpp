/*
 * Reports a key that has a Windows code before the text box edits with it, and swaps the password
 * character through a style of its own. That style is made on the first switch to password mode
 * and stays until the box is destroyed.
 */
#include "platform/ctltext.h"

#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>

namespace platform {

// Shows "*" for every character of a password.
class Ctltext::StarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

Ctltext::Ctltext(QWidget* parent) : QLineEdit(parent) {}

Ctltext::~Ctltext() {
    // A widget does not own the style set on it, so it is let go first and then deleted here.
    if (starStyle_) {
        setStyle(nullptr);
        delete starStyle_;
    }
}

void Ctltext::SetPasswordMode(bool on) {
    if (on && !starStyle_) {
        starStyle_ = new StarStyle();
        setStyle(starStyle_);
    }
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

int Ctltext::KeyCode(int key) {
    // Letters and digits give their ASCII codes; function keys count up from 112, so F5 gives 116.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        default: return 0;
    }
}

void Ctltext::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCode(event->key());
    QPointer<Ctltext> self(this);
    // Sent ahead of the edit, so a handler still sees the old text; a key without a code goes
    // straight to the edit.
    if (code) emit KeyPressed(code);
    if (!self) return;  // the handler closed the window
    QLineEdit::keyPressEvent(event);
}

}  // namespace platform
