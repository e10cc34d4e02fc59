// The dialogs module's windows run inside the main program's message loop, which never re-throws
// what this module's copy of the framework keeps: an exception that left a handler of ours would
// wait there and end the module's next modal dialog instead. So every entry of the module's
// windows catches everything itself, drops it with a diagnostic and answers neutrally.
#pragma once

#include "FwWindow.h"

#include <exception>
#include <utility>

void ZCReportDroppedException(UINT message, const char* what);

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

// The call's result, or the message's neutral answer when it threw.
template <class Call> LRESULT ZCGuardMessage(HWND window, UINT message, Call&& call) noexcept {
    bool failed = true;
    LRESULT result = ZCGuardEntry(message, LRESULT(0), [&] {
        LRESULT answer = std::forward<Call>(call)();
        failed = false;
        return answer;
    });
    return failed ? fw::FwNeutralResult(window, message) : result;
}

// A window class of the framework whose own messages, and those its parent hands it as the
// child, are guarded.
template <class Base> class ZCGuarded : public Base {
public:
    using Base::Base;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        return ZCGuardMessage(this->Handle(), message,
                              [&] { return Base::WindowProc(message, wParam, lParam); });
    }
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        return ZCGuardEntry(message, false,
                            [&] { return Base::OnChildNotify(message, wParam, lParam, result); });
    }
};
