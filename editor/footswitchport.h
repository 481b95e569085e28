#pragma once
#include <QObject>
#include <functional>

#include "imaging/footswitch.h"

namespace platform { class MSComm; }

namespace editor {

// The foot switch on the editor's serial port: the CTS changes of the port
// paired into captures. The pair counters last from one opening to the next.
class FootSwitchPort : public QObject {
public:
    // capture runs a capture when the editor may take one (the video page
    // shown, its capture button enabled); current gives the port of the open
    // editor, null while it is not loaded.
    FootSwitchPort(std::function<void()> capture, std::function<platform::MSComm*()> current, QObject* parent);

    // Listens to the changes of a freshly built port.
    void Watch(platform::MSComm* port);
    const imaging::FootSwitchState& State() const { return state_; }

private:
    void onComm(platform::MSComm* port);

    std::function<void()> capture_;
    std::function<platform::MSComm*()> current_;
    imaging::FootSwitchState state_;
};

}  // namespace editor
