/*
 * Puts messages to the user and brings back the answer as the program's own enum, so callers need
 * not know Qt's buttons. ShowMessage is the single way through: an installed handler gets the
 * request, otherwise a modal box runs until it is answered. The handler is one process-wide value
 * without a lock.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {
// A local static is built on first use, so the handler can be set even while other files' globals
// are being initialised.
MessageHandler& handler() {
    static MessageHandler h;
    return h;
}

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Error: return QMessageBox::Critical;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::Ok: break;
    }
    return QMessageBox::Ok;
}
}  // namespace

MsgAnswer ShowMessage(MsgIcon icon, const QString& title, const QString& text, MsgButtons buttons,
                      QWidget* parent) {
    // Checked before any widget is touched, so a handler's answer needs no window and is passed on
    // unchanged.
    if (handler()) return handler()({icon, title, text, buttons});
    // Without an active window the parent stays null and the box stands on its own.
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(toQtIcon(icon), title, text, toQtButtons(buttons), parent);
    box.setObjectName("MsgBox");
    switch (box.exec()) {
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        // An OK button lands here. A Yes/No box that ends in some other way counts as No, so its
        // caller never gets an Ok it did not offer.
        default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
}

void SetMessageHandler(MessageHandler h) { handler() = std::move(h); }

// The reference is to a constant with static lifetime, so callers may keep it.
const QString& TitleText(MsgTitle title) {
    switch (title) {
        case MsgTitle::SystemError: return kSystemErrorTitle;
        case MsgTitle::Notice: return kNoticeTitle;
        case MsgTitle::Error: break;
    }
    return kErrorTitle;
}

void ShowError(const QString& text, QWidget* parent, const QString& title) {
    ShowMessage(MsgIcon::Error, title, text, MsgButtons::Ok, parent);
}

}  // namespace platform
