/*
 * Keeps one replaceable callback that opens the main window, and falls back to a bare window
 * showing the signed-in user when that callback is empty.
 */
#include "core/startup/mainwindowopener.h"

#include <QLabel>
#include <QMainWindow>

#include "core/session.h"

namespace core {
namespace {

// The local static is built on first use, so an opener can be set however early the call comes.
std::function<void()>& opener() {
    static std::function<void()> f;
    return f;
}

void OpenPlaceholder() {
    auto* w = new QMainWindow;
    w->setObjectName("FrmMain");
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle("Sonvara");
    auto* label = new QLabel(Mmain().CurrentUserName.isEmpty() ? Mmain().CurrentUserId : Mmain().CurrentUserName, w);
    label->setObjectName("LabelUser");
    label->setAlignment(Qt::AlignCenter);
    w->setCentralWidget(label);
    w->resize(640, 480);
    w->show();
}

}  // namespace

void SetMainWindowOpener(std::function<void()> f) { opener() = std::move(f); }

void OpenMainWindow() {
    if (opener())
        opener()();
    else
        OpenPlaceholder();
}

}  // namespace core
