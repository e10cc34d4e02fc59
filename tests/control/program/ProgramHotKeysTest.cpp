// kivtolv.exe with TOLVWRAP.dll and one browser: the system's hot-key message reaches the hub,
// which hands the key to its active frame; the frame's panes, docking, focus and displayed
// room answer, read from outside the program.
#include "ProgramWithBrowser.h"

#include "ZCChatFrame.h"
#include "ZCFrameRect.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kivtest::ProgramSetup;
using programtest::RectOf;

bool Shown(HWND frame, int id) {
    HWND child = GetDlgItem(frame, id);
    return child && IsWindowVisible(child);
}

// The room list on display: the frame shows one of its two.
HWND ShownList(HWND frame) {
    for (HWND child = FindWindowExA(frame, nullptr, "SysListView32", nullptr); child;
         child = FindWindowExA(frame, child, "SysListView32", nullptr)) {
        if (IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// The window that has the keyboard focus on the frame's thread.
HWND FocusOf(HWND frame) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &info) ? info.hwndFocus
                                                                             : nullptr;
}

TEST(ProgramHotKeys, TheHubHandsEachKeyToTheActiveFrame) {
    ProgramSetup setup;
    ASSERT_TRUE(ProgramSetup::RegisterModule("TOLVWRAP.dll"));
    programtest::RunWithBrowser session;
    ASSERT_TRUE(session.Start(setup));
    HWND frame = session.frame;
    HWND hub = kivtest::FindHubOf(session.run.Pid());
    ASSERT_TRUE(hub);
    HWND browser = session.browser.Frame();
    // The frame becomes the active one as the user clicks into it.
    SendMessageA(frame, WM_ACTIVATE, WA_ACTIVE, 0);

    auto key = [&](int id) { EXPECT_EQ(SendMessageA(hub, WM_HOTKEY, id, 0), 1) << id; };
    auto listShown = [&] { return Shown(frame, ZC_ID_LIST_WIDTH); };
    auto chatShown = [&] { return Shown(frame, ZC_ID_CHAT_HEIGHT); };
    auto floating = [&] { return GetWindow(frame, GW_OWNER) == nullptr; };
    // Both panes shown to begin with.
    if (!listShown())
        key(1);
    if (!chatShown())
        key(2);
    ASSERT_TRUE(kivtest::WaitUntil([&] { return listShown() && chatShown(); }));

    const struct {
        int id;
        std::function<bool()> done;
    } cases[] = {
        {1, [&] { return !listShown() && chatShown(); }},
        {1, [&] { return listShown(); }},
        {2, [&] { return !chatShown() && listShown(); }},
        {2, [&] { return chatShown(); }},
        {5, [&] { return FocusOf(frame) && FocusOf(frame) == ShownList(frame); }},
        {6, [&] { return FocusOf(frame) && GetParent(GetParent(FocusOf(frame))) == frame; }},
        {10, [&] { return floating(); }},
        {10, [&] { return !floating() && GetWindow(frame, GW_OWNER) == browser; }},
    };
    for (const auto& c : cases) {
        key(c.id);
        EXPECT_TRUE(kivtest::WaitUntil(c.done)) << "hot key " << c.id;
    }

    // The width and height toggles: docked, the browser makes room or takes it back.
    const RECT before = RectOf(browser);
    key(3);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return ZCWidth(RectOf(browser)) != ZCWidth(before); }));
    key(4);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return ZCHeight(RectOf(browser)) != ZCHeight(before); }));

    // The other room goes on display, and back.
    HWND site = ShownList(frame);
    ASSERT_TRUE(site);
    key(12);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return ShownList(frame) && ShownList(frame) != site; }));
    key(12);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return ShownList(frame) == site; }));

    // Keys outside the twelve change nothing.
    const RECT still = RectOf(frame);
    key(0);
    key(13);
    const RECT now = RectOf(frame);
    EXPECT_TRUE(EqualRect(&still, &now));
    EXPECT_TRUE(listShown() && chatShown() && !floating());

    EXPECT_EQ(session.End(), 0);
}

} // namespace
