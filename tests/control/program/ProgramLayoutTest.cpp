// kivtolv.exe with TOLVWRAP.dll and a browser the filter follows: the frame docks around the
// browser and follows it as the program relays the browser's notices; floated and moved, it
// writes its layout when its browser closes, the settings file keeps it, and the next run's
// frame opens floating where the last one was.
#include "ProgramWithBrowser.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "ZCChatFrame.h"
#include "ZCFrameRect.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

namespace {

using kivtest::ProgramSetup;
using programtest::RectOf;
using programtest::RunWithBrowser;

// The docked frame's rectangle around the browser's.
RECT Around(const RECT& browser, int listWidth, int chatHeight) {
    return RECT{browser.left - listWidth, browser.top, browser.right, browser.bottom + chatHeight};
}

TEST(ProgramFrameLayout, TheFrameFollowsItsBrowserAndKeepsItsLayoutAcrossRuns) {
    ProgramSetup setup;
    ASSERT_TRUE(ProgramSetup::RegisterModule("TOLVWRAP.dll"));
    BCPreferenceStore store;
    store.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
    store.GetCollection().GetOwnProperty("LeftBar")->SetInt(150);
    ASSERT_TRUE(SaveStore(store, setup.SettingsFile()));
    // The floating list keeps its own width ("LeftFloaterBar", 104 at the narrowest).
    const RECT floating = {210, 160, 210 + 104 + 450, 160 + 400};
    {
        RunWithBrowser first;
        ASSERT_TRUE(first.Start(setup));
        HWND frame = first.frame, browser = first.browser.Frame();
        EXPECT_EQ(GetWindow(frame, GW_OWNER), browser);
        // The saved list width came through the program's working keys.
        EXPECT_TRUE(kivtest::WaitUntil(
            [&] { return ZCSameRect(RectOf(frame), Around(RectOf(browser), 150, 160)); }));

        // The browser moves and grows; the filter tells the program, the frame follows.
        RECT moved = RectOf(browser);
        ASSERT_TRUE(SetWindowPos(browser, nullptr, moved.left + 60, moved.top + 40,
                                 moved.right - moved.left + 80, moved.bottom - moved.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE));
        moved = RectOf(browser);
        EXPECT_TRUE(kivtest::WaitUntil([&] {
            return ZCSameRect(RectOf(frame), Around(moved, 150, 160));
        })) << "frame "
            << RectOf(frame).left << ", " << RectOf(frame).top;

        // Floated and moved by the user.
        SendMessageA(frame, WM_COMMAND, MAKEWPARAM(ZC_ID_DOCKING, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(frame, ZC_ID_DOCKING)));
        EXPECT_EQ(GetWindow(frame, GW_OWNER), nullptr);
        ASSERT_TRUE(SetWindowPos(frame, nullptr, floating.left, floating.top,
                                 floating.right - floating.left, floating.bottom - floating.top,
                                 SWP_NOZORDER | SWP_NOACTIVATE));
        EXPECT_EQ(first.End(), 0);
    }

    BCPreferenceStore saved;
    ASSERT_TRUE(LoadStore(saved, setup.SettingsFile()));
    auto value = [&](const char* name) {
        return saved.GetCollection().GetOwnProperty(name)->GetInt();
    };
    EXPECT_EQ(value("IsFloating"), 1);
    EXPECT_EQ(static_cast<uint32_t>(value("FloatLocation")), (160u << 16) | 210u);
    EXPECT_EQ(static_cast<uint32_t>(value("FloatDimension")), (400u << 16) | 450u);
    EXPECT_EQ(value("LeftBar"), 150);

    RunWithBrowser second;
    ASSERT_TRUE(second.Start(setup));
    EXPECT_EQ(GetWindow(second.frame, GW_OWNER), nullptr);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return ZCSameRect(RectOf(second.frame), floating); }))
        << "frame " << RectOf(second.frame).left << ", " << RectOf(second.frame).top;
    EXPECT_EQ(second.End(), 0);
}

} // namespace
