// What needs the desktop: the status menu tracked for real at the strip's click and chosen
// from the keyboard, and the clock holding the mouse while the cursor is over it.
#include "ZCStaticsTestSupport.h"

#include <gtest/gtest.h>

using namespace staticstest;
using frametest::kSite;

namespace {

class StaticsDesktop : public StaticsFixture {
protected:
    // The frame shown and in front, its own user in the site room.
    ZCChatFrame& ShownFrame() {
        browser = BrowserWithFrame();
        ZCChatFrame& frame = *Frame(browser);
        EnterRoom(browser, kSite, "http://a.b/");
        frame.SetWindowPos(HWND_TOP, 100, 100, 600, 300, SWP_SHOWWINDOW);
        PumpUntil([&] {
            SetForegroundWindow(frame.Handle());
            return GetForegroundWindow() == frame.Handle();
        });
        hub.Clear();
        return frame;
    }
    static void CALLBACK PressKeys(HWND, UINT, UINT_PTR timer, DWORD) {
        // The menu's loop takes the thread's keys: three down from nothing selected is Away.
        if (!s_target)
            return;
        KillTimer(nullptr, timer);
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
            PostMessageA(s_target, WM_KEYDOWN, key, 0);
    }
    static HWND s_target;
    HWND browser = nullptr;
};
HWND StaticsDesktop::s_target = nullptr;

TEST_F(StaticsDesktop, TheStripsClickTracksTheStatusMenuAndAppliesTheChoice) {
    ZCChatFrame& frame = ShownFrame();
    HWND strip = frame.GetDlgItem(ZC_ID_STATUS_STRIP);
    RECT box = {};
    GetWindowRect(strip, &box);
    SetCursorPos(box.left + 4, box.top + 4);
    s_target = frame.Handle();
    SetTimer(nullptr, 0, 200, &StaticsDesktop::PressKeys);
    SendMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageA(strip, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    s_target = nullptr;
    const std::vector<tolvtest::HubMessage> told = hub.Received(ZM_SET_STATUS);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].wParam, static_cast<WPARAM>(ZSTATUS_AWAY));
    EXPECT_EQ(frame.ShownStatus(kSite), ZSTATUS_AWAY);
}

TEST_F(StaticsDesktop, TheClockHoldsTheMouseWhileTheCursorIsOverIt) {
    ZCChatFrame& frame = ShownFrame();
    ZCBeatClockButton& clock = frame.InternetTimeButton();
    clock.SetWindowPos(nullptr, 10, 10, 88, 31, SWP_NOZORDER | SWP_SHOWWINDOW);
    SendMessageA(clock.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 10));
    EXPECT_EQ(GetCapture(), clock.Handle());
    SendMessageA(clock.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 12));
    EXPECT_EQ(GetCapture(), clock.Handle());
    SendMessageA(clock.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 12));
    EXPECT_NE(GetCapture(), clock.Handle());
}

} // namespace
