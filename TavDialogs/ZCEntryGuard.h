// The dialogs module's windows run inside the main program's message loop, which never re-throws
// what this module's copy of the framework keeps: an exception that left a handler of ours would
// wait there and end the module's next modal dialog instead. So every entry of the module's
// windows catches everything itself, drops it with a diagnostic and answers neutrally.
#pragma once

#include <windows.h>

#include <exception>
#include <utility>

void ZCReportDroppedException(UINT message, const char* what);

// The message's neutral answer: creation fails, painting counts as done, anything else 0.
inline LRESULT ZCNeutralResult(HWND window, UINT message) {
    switch (message) {
    case WM_NCCREATE:
        return FALSE;
    case WM_CREATE:
        return -1;
    case WM_PAINT:
        ValidateRect(window, nullptr);
        return 0;
    default:
        return 0;
    }
}

// The call's result, or the fallback when it threw.
template <class Result, class Call>
Result ZCGuardEntry(UINT message, Result fallback, Call&& call) noexcept {
    try {
        return std::forward<Call>(call)();
    } catch (const std::exception& error) {
        ZCReportDroppedException(message, error.what());
    } catch (...) {
        ZCReportDroppedException(message, nullptr);
    }
    return fallback;
}

template <class Call> LRESULT ZCGuardMessage(HWND window, UINT message, Call&& call) noexcept {
    bool failed = false;
    LRESULT result = ZCGuardEntry(message, LRESULT(0), [&] {
        failed = true;
        LRESULT answer = std::forward<Call>(call)();
        failed = false;
        return answer;
    });
    return failed ? ZCNeutralResult(window, message) : result;
}
