#include "editor/footswitchport.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

#include "platform/mscomm.h"

namespace editor {

FootSwitchPort::FootSwitchPort(std::function<void()> capture, std::function<platform::MSComm*()> current,
                               QObject* parent)
    : QObject(parent), capture_(std::move(capture)), current_(std::move(current)) {}

void FootSwitchPort::Watch(platform::MSComm* port) {
    connect(port, &platform::MSComm::OnComm, this, [this, port] { onComm(port); });
}

void FootSwitchPort::onComm(platform::MSComm* port) {
    if (port->CommEvent() != platform::kCommEvCts) return;
    // The time the change happened at the port, not the time it is handled:
    // the two may lie far apart while this thread was busy.
    if (imaging::FootSwitchChange(state_, port->EventTick()) != imaging::FootSwitchStep::Pair) return;

    // The port stays closed from before the capture until the reopening, so
    // no second foot-switch event can enter meanwhile.
    port->SetPortOpen(false);
    capture_();

    // Clicks and keys waiting meanwhile run now; the editor may close, or its
    // load build a new port, in the middle of them. Only the same port of
    // the same open editor is opened again.
    QPointer<FootSwitchPort> self(this);
    QPointer<platform::MSComm> same(port);
    QApplication::processEvents();
    if (!self || !same || same != current_()) return;
    QThread::msleep(10);
    port->SetPortOpen(true);  // a failure leaves it closed without a message
}

}  // namespace editor
