// What the framework keeps per user-interface thread. Internal to the framework.
#pragma once

#include <windows.h>

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace fw {

class FwMenu;
class FwThread;
class FwWindow;

// The aligned timers of one period on a thread.
struct FwSharedTimer {
    UINT period = 0;
    uint64_t due = 0; // the multiple of the period (ms on the performance counter) ticked next
    std::vector<std::pair<HWND, UINT_PTR>> members; // window and timer id
};

// The one thread timer that ticks for all of a thread's aligned timers, at the largest step
// that divides every period: ticks due at one moment wake the thread once.
struct FwSharedStep {
    UINT period = 0;
    UINT_PTR system = 0;
    bool first = true; // its first wait, to the next multiple of the step, is still on
};

struct FwThreadState {
    FwThread* thread = nullptr;   // the thread object running this thread, if any
    FwWindow* creating = nullptr; // the object that takes the next window created
    HHOOK createHook = nullptr;   // WH_CBT hook while a creation is under way
    int createDepth = 0;
    std::exception_ptr pending; // the first exception caught in a callback
    std::vector<FwMenu*> menus; // the menu objects of this thread, oldest first
    std::vector<FwSharedTimer> sharedTimers;
    FwSharedStep sharedStep;
    int messageDepth = 0; // messages of this module's windows under way, nested ones included
    std::vector<FwWindow*> deleteAfterMessage; // objects deleted once the depth is back at 0
};

// The calling thread's state, made on first use.
FwThreadState& FwCurrentThreadState();
// The calling thread's state, or null when none was made.
FwThreadState* FwExistingThreadState();
// Frees the calling thread's state (at the end of a framework thread).
void FwReleaseThreadState();

} // namespace fw
