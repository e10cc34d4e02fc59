// kivtolv.exe with TOLVWRAP.dll registered under the control's class id, as the run command
// and an installation have it: each browser gets a real chat frame, and the frame goes with it.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "KivTolvHarness.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

namespace {

using kivtest::ProgramRun;
using kivtest::ProgramSetup;

typedef HRESULT(STDAPICALLTYPE* ServerProc)();

// Registers the control over the recording one that the set-up registered.
bool RegisterControl() {
    HMODULE module = LoadLibraryA((kivtest::ProgramDir() + "\\TOLVWRAP.dll").c_str());
    auto registerServer = module ? reinterpret_cast<ServerProc>(reinterpret_cast<void*>(
                                       GetProcAddress(module, "DllRegisterServer")))
                                 : nullptr;
    bool ok = registerServer && SUCCEEDED(registerServer());
    if (module)
        FreeLibrary(module);
    return ok;
}

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

TEST(ProgramWithTheControl, EachBrowserGetsAChatFrameThatGoesWithIt) {
    ProgramSetup setup;
    ASSERT_TRUE(RegisterControl());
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
            return ClassOf(window) == "KivTolvFrameClass" &&
                   GetWindow(window, GW_OWNER) == browser.Frame();
        });
        return frame != nullptr;
    }));
    char title[64] = "";
    GetWindowTextA(frame, title, sizeof title);
    EXPECT_STREQ(title, "Kiv Tolv Chatroom");
    EXPECT_TRUE(kivtest::MessageBoxesOf(run.Pid()).empty());

    PostMessageA(browser.Frame(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return !IsWindow(frame); }));
    // That was the last frame: the program logs out and ends by itself.
    EXPECT_EQ(run.WaitExit(), 0);
}

} // namespace
