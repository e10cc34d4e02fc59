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

} // namespace
