// kivtolv.exe with TOLVWRAP.dll registered under the control's class id, as the run command
// and an installation have it: each browser gets a real chat frame, and the frame goes with it.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "KivTolvHarness.h"
#include "ZCControlFixture.h"
#include "ZCControlIds.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

namespace {

using kivtest::ProgramRun;
using kivtest::ProgramSetup;

TEST(ProgramWithTheControl, EachBrowserGetsAChatFrameThatGoesWithIt) {
    ProgramSetup setup;
    // Over the recording control that the set-up registered.
    ASSERT_TRUE(ProgramSetup::RegisterModule("TOLVWRAP.dll"));
    BCPreferenceStore store;
    store.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
    ASSERT_TRUE(SaveStore(store, setup.SettingsFile()));
    setup.Apply();
    ProgramRun run;
    ASSERT_TRUE(run.Launch());
    ASSERT_TRUE(run.WaitStarted());
    EXPECT_TRUE(setup.ControlLog().empty()) << "the recording control is not the one made";

    kivtest::BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore", "--no-navigate"));
    HWND frame = nullptr;
    ASSERT_TRUE(kivtest::WaitUntil([&] {
        frame = kivtest::FindWindowOf(run.Pid(), [&](HWND window) {
            return tolvtest::ClassOf(window) == kZCFrameClassName &&
                   GetWindow(window, GW_OWNER) == browser.Frame();
        });
        return frame != nullptr;
    }));
    EXPECT_EQ(tolvtest::TextOf(frame), "Kiv Tolv Chatroom");
    EXPECT_TRUE(kivtest::MessageBoxesOf(run.Pid()).empty());

    PostMessageA(browser.Frame(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return !IsWindow(frame); }));
    // That was the last frame: the program logs out and ends by itself.
    EXPECT_EQ(run.WaitExit(), 0);
}

} // namespace
