#pragma once
#include <QtGlobal>

// The foot switch's pedal closes and opens the CTS line: one press and release
// gives two changes. A pair 50 to 700 ms apart is one capture; changes within
// 50 ms of the first are contact bounce; a press held longer captures nothing.
namespace imaging {

// The counters of the pair being watched (idle while EdgeCount is 0).
struct FootSwitchState {
    qint32 EdgeCount = 0;
    quint32 FirstEdgeTick = 0;
    quint32 LastEdgeTick = 0;
};

enum class FootSwitchStep {
    FirstEdge,  // a pair begins
    Bounce,     // within 50 ms of the first: counted and ignored
    Dropped,    // more than 700 ms after the first: back to idle, this change lost
    Pair,       // a press and release: close the port, capture, reopen (the state is idle again)
};

constexpr quint32 kFootSwitchBounce = 50;   // ms
constexpr quint32 kFootSwitchLongest = 700;  // ms

// One change of the line at the tick counter's value tick (milliseconds, a
// 32-bit counter that may wrap between the two changes).
FootSwitchStep FootSwitchChange(FootSwitchState& state, quint32 tick);

}  // namespace imaging
