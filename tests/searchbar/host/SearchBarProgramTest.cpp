// The floating bar beside the running main program, kivtolv.exe: the program registers with the
// bar's window when it starts, which suspends docking, and unregisters when it quits; a bar
// that starts while the program runs leaves a maximised browser below it to the program.
#include "SearchBarHostFixture.h"
#include "ZCWebSearchProtocol.h"

#include <gtest/gtest.h>

#include <string>

using namespace kivtest;

namespace {

constexpr DWORD kSize = 0x00FF01CA;
constexpr DWORD kPosition = 300 | 600 << 16;
constexpr RECT kFloating = {300, 600, 758, 636};
constexpr RECT kDocked = {100, 164, 900, 200};

class SearchBarProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        lists.Write(kSearchList);
        ASSERT_TRUE(ProgramSetup::RegisterStandIns());
    }

    void SavePlacement(DWORD docked) {
        owner.WriteDword("WebSearchSizeAndZOrder", kSize);
        owner.WriteDword("WebSearchWindowPos", kPosition);
        owner.WriteDword("WebSearchDockedState", docked);
    }

    void StartBar() {
        ASSERT_TRUE(host.Start("--owner " + std::to_string(owner.Owner())));
        std::string init;
        ASSERT_TRUE(host.Call("init", "Init -> ", &init));
        ASSERT_EQ(init, "Init -> 1");
    }

    void StartProgram() {
        setup.Apply();
        ASSERT_TRUE(program.Launch() && program.WaitStarted());
    }

    LRESULT DockedPlacement(HWND browser) {
        return host.ToBarWindow(ZM_WEBSEARCH_REGISTER, 0, reinterpret_cast<LPARAM>(browser));
    }

    SearchListFile lists;
    OwnerRegistry owner{5311};
    ProgramSetup setup;
    BrowserProcess browser;
    SearchHost host;
    ProgramRun program;
};

TEST_F(SearchBarProgramTest, TheProgramSuspendsDockingWhileItRuns) {
    SavePlacement(0xFFFFFF00); // docking above
    ASSERT_TRUE(browser.Open("iexplore"));
    HWND frame = browser.Frame();
    SetWindowPos(frame, nullptr, 100, 200, 800, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    StartBar();
    HWND bar = host.Bar();
    ASSERT_TRUE(WaitRect(bar, kDocked)) << Describe(WindowRect(bar));

    StartProgram();
    EXPECT_TRUE(WaitRect(bar, kFloating)) << Describe(WindowRect(bar));
    EXPECT_EQ(DockedPlacement(frame), 0);
    EXPECT_EQ(program.Quit(), 0);
    EXPECT_TRUE(WaitRect(bar, kDocked)) << Describe(WindowRect(bar));
    EXPECT_EQ(DockedPlacement(frame), 0x00240001);
    PostCommand(bar, kCloseCommand);
    EXPECT_EQ(host.WaitExit(), 0);
}

TEST_F(SearchBarProgramTest, ABarThatStartsBesideTheProgramLeavesItsMaximisedBrowserToIt) {
    StartProgram();
    SavePlacement(0xFFFF0000); // docking below
    ASSERT_TRUE(browser.Open("iexplore"));
    HWND frame = browser.Frame();
    ShowWindow(frame, SW_MAXIMIZE);
    const RECT maximised = WindowRect(frame);
    StartBar();
    HWND bar = host.Bar();
    EXPECT_TRUE(WaitRect(bar, kFloating)) << "no docking at start beside the program";

    EXPECT_EQ(host.WindowEvent(WM_CREATE, frame), reinterpret_cast<LRESULT>(frame));
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(WaitRect(bar, RECT{work.left, work.bottom - 36, work.right, work.bottom}))
        << Describe(WindowRect(bar));
    ASSERT_TRUE(browser.Sync());
    EXPECT_TRUE(Equal(WindowRect(frame), maximised))
        << "the program sizes it: " << Describe(WindowRect(frame));
    EXPECT_EQ(DockedPlacement(frame), 0x00240002);
    PostCommand(bar, kCloseCommand);
    EXPECT_EQ(host.WaitExit(), 0);
    EXPECT_EQ(program.Quit(), 0);
}

} // namespace
