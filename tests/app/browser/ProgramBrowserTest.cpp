// kivtolv.exe with its filter library follows browser stand-ins opened while it runs: each gets
// a chat frame, a typed address reaches the program once, and a closed browser closes its frame.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BrowserDriver.h"
#include "KivTolvHarness.h"
#include "ZCDispatcherProtocol.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace kivtest;

namespace {

// A window as the recording control writes it.
std::string Hex(HWND window) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX",
                  static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

class ProgramWithBrowsers : public ::testing::Test {
protected:
    // A start with a settings file of a former run: no login, and a wait before a typed
    // address is entered, so that the frame is told of each completed typed address.
    bool Start() {
        BCPreferenceStore store;
        BCPropertyContainer& settings = store.GetCollection();
        settings.GetOwnProperty("ShowLoginDialog")->SetBool(0);
        settings.GetOwnProperty("SetWaitBeforeConnectNewURL")->SetBool(1);
        if (!SaveStore(store, setup.SettingsFile()))
            return false;
        setup.Apply();
        return run.Launch() && run.WaitStarted();
    }
    // The control's calls for the browser window that begin with the text.
    size_t Calls(const std::string& method, HWND window, const std::string& rest) {
        const std::string begin = method + " " + Hex(window) + rest;
        std::vector<std::string> log = setup.ControlLog();
        return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.compare(0, begin.size(), begin) == 0;
        });
    }
    bool Known(HWND window) {
        return run.Send(ZM_IS_KNOWN_WINDOW, reinterpret_cast<WPARAM>(window)) == 1;
    }

    ProgramSetup setup;
    ProgramRun run;
};

TEST_F(ProgramWithBrowsers, ABrowserOpenedWhileTheProgramRunsIsFollowedUntilItCloses) {
    ASSERT_TRUE(Start());
    BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore", "--no-navigate"));
    HWND frame = browser.Frame();
    HWND edit = browser.AddressEdit();
    ASSERT_TRUE(WaitUntil([&] { return Calls("AddFrame", frame, " -> frame") == 1; }));
    EXPECT_TRUE(Known(frame));
    EXPECT_TRUE(Known(edit));

    // The connection waits "WaitBeforeConnectNewURL" seconds: the frame hears of it.
    const std::string connecting = " " + std::to_string(ZX_ROOM_CONNECTING) + " 1 ";
    SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("http://typed.test/"));
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x1C0001);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    ASSERT_TRUE(WaitUntil([&] { return Calls("Execute", frame, connecting) > 0; }));
    ASSERT_TRUE(browser.Sync());
    ASSERT_TRUE(browser.Sync());
    EXPECT_EQ(Calls("Execute", frame, connecting), 1u) << "once for the edit and the navigation";

    PostMessageA(frame, WM_CLOSE, 0, 0);
    const std::string close = " " + std::to_string(ZX_CLOSE_FRAME) + " 0 ";
    EXPECT_TRUE(WaitUntil([&] { return Calls("Execute", frame, close) == 1; }));
    EXPECT_FALSE(Known(frame));
    // That was the last frame: the program logs out and ends by itself.
    EXPECT_EQ(run.WaitExit(), 0);
}

TEST_F(ProgramWithBrowsers, WindowsThatAreNotBrowsersGetNoChatFrame) {
    ASSERT_TRUE(Start());
    const struct {
        const char* name;
        const char* browser;
        const char* options;
    } cases[] = {
        {"folder window", "explorer", "--class CabinetWClass --folder"},
        {"no address bar", "iexplore", "--no-address"},
    };
    std::vector<HWND> frames;
    for (const auto& c : cases) {
        BrowserProcess other;
        ASSERT_TRUE(other.Open(c.browser, c.options + std::string(" --no-navigate"))) << c.name;
        ASSERT_TRUE(other.Sync()) << c.name;
        frames.push_back(other.Frame());
        EXPECT_FALSE(Known(other.Frame())) << c.name;
    }
    // A browser opened after them is followed: the program was listening all along.
    BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore", "--no-navigate"));
    ASSERT_TRUE(WaitUntil([&] { return Calls("AddFrame", browser.Frame(), " -> frame") == 1; }));
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(Calls("AddFrame", frames[i], ""), 0u) << cases[i].name;
    EXPECT_EQ(run.Quit(), 0);
}

} // namespace
