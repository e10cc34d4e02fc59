// The floating bar beside the running main program, kivtolv.exe: the program registers with the
// bar's window when it starts, which suspends docking, and unregisters when it quits; a bar
// that starts while the program runs leaves a maximised browser below it to the program.
#include "SearchBarDockingFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace kivtest;

namespace {

class SearchBarProgramTest : public SearchBarDockingTest {
protected:
    void SetUp() override {
        SearchBarDockingTest::SetUp();
        ASSERT_TRUE(ProgramSetup::RegisterStandIns());
    }

    void StartProgram() {
        setup.Apply();
        ASSERT_TRUE(program.Launch() && program.WaitStarted());
    }

    OwnerRegistry owner{5311};
    ProgramSetup setup;
    BrowserProcess browser;
    SearchHost host;
    ProgramRun program;
};

TEST_F(SearchBarProgramTest, TheProgramSuspendsDockingWhileItRuns) {
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, browser, host));
    HWND frame = browser.Frame();
    HWND bar = host.Bar();

    StartProgram();
    EXPECT_TRUE(WaitRect(bar, kFloating)) << Describe(WindowRect(bar));
    EXPECT_EQ(DockedPlacement(host, frame), 0);
    EXPECT_EQ(program.Quit(), 0);
    EXPECT_TRUE(WaitRect(bar, kDockedAbove)) << Describe(WindowRect(bar));
    EXPECT_EQ(DockedPlacement(host, frame), 0x00240001);
    CloseBar(host);
}

TEST_F(SearchBarProgramTest, ABarThatStartsBesideTheProgramLeavesItsMaximisedBrowserToIt) {
    StartProgram();
    SavePlacement(owner, kDockingBelow);
    ASSERT_TRUE(browser.Open("iexplore"));
    HWND frame = browser.Frame();
    ShowWindow(frame, SW_MAXIMIZE);
    const RECT maximised = WindowRect(frame);
    StartBar(host, owner);
    HWND bar = host.Bar();
    EXPECT_TRUE(WaitRect(bar, kFloating)) << "no docking at start beside the program";

    EXPECT_EQ(host.WindowEvent(WM_CREATE, frame), reinterpret_cast<LRESULT>(frame));
    const RECT work = WorkAreaNow();
    EXPECT_TRUE(WaitRect(bar, RECT{work.left, work.bottom - 36, work.right, work.bottom}))
        << Describe(WindowRect(bar));
    ASSERT_TRUE(browser.Sync());
    EXPECT_TRUE(Equal(WindowRect(frame), maximised))
        << "the program sizes it: " << Describe(WindowRect(frame));
    EXPECT_EQ(DockedPlacement(host, frame), 0x00240002);
    CloseBar(host);
    EXPECT_EQ(program.Quit(), 0);
}

} // namespace
