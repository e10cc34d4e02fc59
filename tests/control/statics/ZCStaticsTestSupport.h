// What the tests of the frame's small displays share: a fixed Internet Time clock, a parent
// window for loose displays, and timer ticks handed to a window.
#pragma once

#include "ZCFrameTestSupport.h"
#include "ZCInternetTime.h"

#include <windows.h>

namespace staticstest {

// 2000-01-01 12:00:00 UTC: day 1, beat 541.
constexpr int64_t kNoonOfTheYear = 946728000;

inline int64_t& ClockSeconds() {
    static int64_t seconds = kNoonOfTheYear;
    return seconds;
}
inline int64_t FixedClock() {
    return ClockSeconds();
}

// Ticks of a timer handed to the window as the system would.
inline void Tick(HWND window, UINT_PTR id, int count = 1) {
    for (int i = 0; i < count; ++i)
        SendMessageA(window, WM_TIMER, id, 0);
}

class StaticsFixture : public frametest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ClockSeconds() = kNoonOfTheYear;
        ZCSetInternetTimeClock(&FixedClock);
    }
    void TearDown() override {
        ZCSetInternetTimeClock(nullptr);
        FrameFixture::TearDown();
    }
};

} // namespace staticstest
