// The foot switch: the CTS changes of MSComm1 paired into captures.
#include <QApplication>
#include <QPointer>
#include <QThread>

#include "editor/datarecord.h"
#include "imaging/footswitch.h"
#include "platform/mscomm.h"
#include "platform/qvbotton.h"

namespace editor {

void DataRecord::MSComm1_OnComm() {
    platform::MSComm* port = ui_.MSComm1;
    if (!port || port->CommEvent() != platform::kCommEvCts) return;
    // The time the change happened at the port, not the time it is handled:
    // the two may lie far apart while this thread was busy.
    if (imaging::FootSwitchChange(footSwitch_, port->EventTick()) != imaging::FootSwitchStep::Pair) return;

    // The port stays closed from before the capture until the reopening, so
    // no second foot-switch event can enter meanwhile.
    port->SetPortOpen(false);
    platform::Qvbotton* capture = body_ ? ui_.BVidCapture : nullptr;
    if (opening_.ViewSytle == 1 && capture && capture->isEnabled()) BVidCapture_Click();

    // Clicks and keys waiting meanwhile run now; the editor may close, or its
    // load build a new port, in the middle of them. Only the same port of
    // the same open editor is opened again.
    QPointer<DataRecord> self(this);
    QPointer<platform::MSComm> same(port);
    QApplication::processEvents();
    if (!self || !same || same != ui_.MSComm1 || !loaded_) return;
    QThread::msleep(10);
    port->SetPortOpen(true);  // a failure leaves it closed without a message
}

}  // namespace editor
