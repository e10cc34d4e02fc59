#include "KivTolvHarness.h"
#include "StartFixture.h"
#include "ZCHotKeyTable.h"
#include "ZCScreenSaver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Under Wine the switch is the display's own screen saver: every program that starts on the
// display turns it off and on again, so these tests run while no other test does.
bool Active() {
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active != FALSE;
}

TEST(ScreenSaver, IsSwitchedOffOnlyWhenOnAndBackOnAtTheEnd) {
    bool before = Active();
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_SENDCHANGE);
    EXPECT_TRUE(SwitchScreenSaverOff()) << "it was on";
    EXPECT_FALSE(Active());
    EXPECT_FALSE(SwitchScreenSaverOff()) << "it is off now";
    SwitchScreenSaverOn();
    EXPECT_TRUE(Active());
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, before, nullptr, SPIF_SENDCHANGE);
}

class DispatcherStart : public StartFixture {};

TEST_F(DispatcherStart, ARefusedAuthorizationUndoesWhatTheStartSetUp) {
    const std::string filterLog = setup.InstallFolder() + "\\SKivHook.log";
    SetEnvironmentVariableA("SKIVHOOK_LOG", filterLog.c_str());
    setup.client.failSends = 5;
    setup.Apply();
    const bool saverBefore = Active();
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
    // The start waits in its message box until somebody answers it.
    kivtest::ShownBox box;
    std::thread user([&] {
        if (kivtest::WaitForMessageBox(GetCurrentProcessId(), box))
            kivtest::AnswerMessageBox(box);
    });
    EXPECT_EQ(StartHub(), 0) << "the loop ends with the quit";
    user.join();
    EXPECT_EQ(box.text,
              "Failed to send authorization request\nCheck if your Kiv program is running");

    EXPECT_TRUE(Active()) << "switched back on";
    const ZCHotKeyChord list = UnpackHotKey(1, 0x4C0003);
    EXPECT_TRUE(RegisterHotKey(nullptr, 0x7100, list.modifiers, list.virtualKey)) << "freed";
    UnregisterHotKey(nullptr, 0x7100);
    std::vector<std::string> calls;
    for (const std::string& line : kivtest::ProgramSetup::Lines(filterLog)) {
        if (line.find("InstallFilter") != std::string::npos)
            calls.push_back(line.substr(line.find("InstallFilter")));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"InstallFilter 1 -> 1", "InstallFilter 0 -> 1"}));
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the loop ends";

    SetEnvironmentVariableA("SKIVHOOK_LOG", nullptr);
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, saverBefore, nullptr, 0);
}

} // namespace
