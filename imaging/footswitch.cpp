/*
 * Sorts line changes by their distance from the one that opened the pair; the caller's state
 * carries count and ticks between calls.
 */
#include "imaging/footswitch.h"

#include <climits>

namespace imaging {

FootSwitchStep FootSwitchChange(FootSwitchState& state, quint32 tick) {
    if (state.EdgeCount == 0) {
        state.FirstEdgeTick = tick;
        state.EdgeCount = 1;
        return FootSwitchStep::FirstEdge;
    }
    state.LastEdgeTick = tick;
    // Survives a wrap: from 0xFFFFFFF0 to 0x50 is 96 ms.
    const quint32 elapsed = state.LastEdgeTick - state.FirstEdgeTick;  // modulo 2^32
    if (elapsed < kFootSwitchBounce) {
        if (state.EdgeCount < INT_MAX) ++state.EdgeCount;
        return FootSwitchStep::Bounce;
    }
    state.EdgeCount = 0;
    return elapsed > kFootSwitchLongest ? FootSwitchStep::Dropped : FootSwitchStep::Pair;
}

}  // namespace imaging
