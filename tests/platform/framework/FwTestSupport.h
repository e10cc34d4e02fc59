// Helpers of the framework tests: pumping messages until a condition holds, with a deadline.
#pragma once

#include <windows.h>

#include "FwPump.h"

#include <functional>

namespace fwtest {

// Dispatches this thread's messages until the condition holds or the time is up; with
// preTranslate, through the framework's pre-translation (dialog navigation, accelerators).
inline bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000,
                      bool preTranslate = false) {
    DWORD start = GetTickCount();
    while (!condition()) {
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (preTranslate && fw::FwPump::PreTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return true;
}

inline bool FwPumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
    return PumpUntil(condition, timeoutMs, true);
}

} // namespace fwtest
