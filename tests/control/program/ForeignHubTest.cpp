// A window of another program under the dispatcher window's title is not the hub: it would get
// the user's chat lines and own information, and its answers would be trusted.
#include "BrowserDriver.h"
#include "ZCDispatcherLink.h"
#include "ZCDispatcherProtocol.h"
#include "ZCTestHub.h"

#include <gtest/gtest.h>

namespace {

TEST(ForeignHub, AWindowOfAnotherProgramUnderTheHubsTitleIsNotTheHub) {
    kivtest::ChildProcess foreign;
    ASSERT_TRUE(foreign.Start(kivtest::ProgramDir() + "\\tolvwrap_foreign_hub.exe", ""));
    HWND window = nullptr;
    ASSERT_TRUE(kivtest::WaitUntil(
        [&] { return (window = FindWindowA(nullptr, kZCDispatcherWindowTitle)) != nullptr; }));
    EXPECT_EQ(FindDispatcher(), nullptr);
    EXPECT_EQ(SendToDispatcher(ZM_GET_STATE, 0, 0), 0) << "its answer (77) must not count";
    EXPECT_EQ(SendMailTo("joe@x.com"), 0);

    tolvtest::ZCTestHub hub;
    EXPECT_EQ(FindDispatcher(), hub.Handle());
    EXPECT_EQ(SendMailTo("joe@x.com"), 1);
    EXPECT_EQ(hub.Records(ZCD_MAIL_TO).size(), 1u);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(foreign.WaitExit(), 0);
}

// Other programs' hubs come and go while the control looks for its own, which it must find
// every time: a walk that stops where a window it stood on was destroyed would miss it.
TEST(ForeignHub, TheHubIsFoundWhileOtherProgramsHubsComeAndGo) {
    tolvtest::ZCTestHub hub;
    const char kStop[] = "TolvForeignHubChurnStop";
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, kStop);
    ASSERT_TRUE(stop);
    kivtest::ChildProcess churn;
    ASSERT_TRUE(churn.Start(kivtest::ProgramDir() + "\\tolvwrap_foreign_hub.exe",
                            std::string("--churn ") + kStop));
    // Windows of the churn are made above the hub, so every walk meets them first.
    int seen = 0;
    ASSERT_TRUE(kivtest::WaitUntil([&] {
        HWND first = FindWindowA(nullptr, kZCDispatcherWindowTitle);
        return first && first != hub.Handle() && ++seen >= 3;
    }));
    int missed = 0;
    for (int i = 0; i < 2000; ++i) {
        ForgetDispatcher();
        if (FindDispatcher() != hub.Handle())
            ++missed;
    }
    SetEvent(stop);
    EXPECT_EQ(churn.WaitExit(), 0);
    CloseHandle(stop);
    EXPECT_EQ(missed, 0);
}

} // namespace
