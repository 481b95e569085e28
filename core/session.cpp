/*
 * Holds the process-wide state in one object, created on first use.
 */
#include "core/session.h"

namespace core {

MainState& Mmain() {
    static MainState state;
    return state;
}

}  // namespace core
