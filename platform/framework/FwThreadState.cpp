#include "FwThreadState.h"

namespace fw {

namespace {
thread_local FwThreadState* t_state = nullptr;
}

FwThreadState& FwCurrentThreadState() {
    if (!t_state)
        t_state = new FwThreadState();
    return *t_state;
}

FwThreadState* FwExistingThreadState() {
    return t_state;
}

void FwReleaseThreadState() {
    delete t_state;
    t_state = nullptr;
}

} // namespace fw
