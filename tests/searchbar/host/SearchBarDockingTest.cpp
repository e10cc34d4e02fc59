// The floating bar among browser stand-ins: which browsers its window finds as each Windows
// version lists other programs' modules, docking to one and following it as it moves, sizes,
// maximises and minimises, leaving it, the tray and back, the placement across a restart, the
// main program's registration, and window events and records that come from anywhere.
#include "SearchBarDockingFixture.h"
#include "ZCSearchTextRecord.h"
#include "ZCWebSearchProtocol.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>
#include <vector>

using namespace kivtest;

namespace {

TEST_F(SearchBarDockingTest, BrowsersAreFoundAsEachWindowsVersionListsTheirModules) {
    const struct {
        const char* name;
        const char* program;
        const char* options;
        bool browser;
    } cases[] = {
        {"Explorer", "iexplore", "", true},
        {"a shell window of the Explorer program", "explorer", "--class CabinetWClass", true},
        {"an Explorer frame of another program", "other", "", true},
        {"a shell window of another program", "other", "--class CabinetWClass", false},
        // Another program cannot read a class icon here, nor does this one match.
        {"Netscape with another class icon", "netscape",
         "--class NetscapeFrame --bar netscape --icon other", false},
        {"a frame without a menu bar", "iexplore", "--no-menu", false},
        {"a frame without a sizing frame", "iexplore", "--no-thickframe", false},
    };
    for (const char* version : {"winxp", "win98"}) {
        SCOPED_TRACE(version);
        ReportedWindowsVersion reported(version);
        OwnerRegistry owner(5301);
        SearchHost host;
        StartBar(host, owner);
        for (const auto& c : cases) {
            BrowserProcess browser;
            ASSERT_TRUE(browser.Open(c.program, c.options)) << c.name;
            HWND frame = browser.Frame();
            EXPECT_EQ(Handle(host.WindowEvent(WM_CREATE, frame)), c.browser ? frame : nullptr)
                << c.name;
            EXPECT_EQ(Handle(host.ToBarWindow(ZM_WEBSEARCH_GET_ADDRESS_EDIT)),
                      c.browser ? browser.AddressEdit() : nullptr)
                << c.name;
            // Closing, it is no longer followed.
            EXPECT_EQ(host.WindowEvent(WM_DESTROY, frame), 0) << c.name;
            EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_GET_ADDRESS_EDIT), 0) << c.name;
        }
        CloseBar(host);
    }
}

TEST_F(SearchBarDockingTest, TheBarDocksToItsBrowserFollowsItAndLeavesIt) {
    OwnerRegistry owner(5302);
    BrowserProcess browser;
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, browser, host));
    HWND frame = browser.Frame();
    HWND bar = host.Bar();
    EXPECT_EQ(DockedPlacement(host, frame), 0x00240001);
    EXPECT_EQ(DockedPlacement(host, host.HostWindow()), 0) << "not that window";

    SetWindowPos(frame, nullptr, 150, 300, 700, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Handle(host.WindowEvent(WM_SIZE, frame)), frame);
    EXPECT_TRUE(WaitRect(bar, RECT{150, 264, 850, 300})) << Describe(WindowRect(bar));

    // Maximised, the browser leaves the bar a strip of the work area.
    ShowWindow(frame, SW_MAXIMIZE);
    host.WindowEvent(WM_SIZE, frame);
    const RECT work = WorkAreaNow();
    EXPECT_TRUE(WaitRect(bar, RECT{work.left, work.top, work.right, work.top + 36}))
        << Describe(WindowRect(bar));
    EXPECT_TRUE(WaitRect(frame, RECT{work.left, work.top + 36, work.right, work.bottom}))
        << Describe(WindowRect(frame));
    ShowWindow(frame, SW_RESTORE);
    host.WindowEvent(WM_SIZE, frame);
    EXPECT_TRUE(WaitRect(bar, Beside(frame, true))) << Describe(WindowRect(bar));

    // A bar docked to a minimised browser waits off the screen and counts as minimised.
    const RECT beside = WindowRect(bar);
    ShowWindow(frame, SW_MINIMIZE);
    host.WindowEvent(WM_SIZE, frame);
    EXPECT_TRUE(WaitRect(bar, RECT{-100, -100, -100 + beside.right - beside.left, -100 + 36}))
        << Describe(WindowRect(bar));
    std::string line;
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized", &line));
    EXPECT_EQ(line, "IsMinimized -> 1");
    ASSERT_TRUE(host.Call("restore", "RestoreFromMinimize"));
    EXPECT_FALSE(IsIconic(frame));
    EXPECT_TRUE(WaitRect(bar, Beside(frame, true))) << Describe(WindowRect(bar));
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized", &line));
    EXPECT_EQ(line, "IsMinimized -> 0");

    PostCommand(bar, kDockBelowCommand);
    EXPECT_TRUE(WaitRect(bar, Beside(frame, false))) << Describe(WindowRect(bar));
    EXPECT_EQ(DockedPlacement(host, frame), 0x00240002);
    PostCommand(bar, kNotDockingCommand);
    EXPECT_TRUE(WaitRect(bar, kFloating)) << "back where it was: " << Describe(WindowRect(bar));
    EXPECT_EQ(DockedPlacement(host, frame), 0);
    EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_DOCK_TO), 0) << "no width needed";
    PostCommand(bar, kDockAboveCommand);
    EXPECT_TRUE(WaitRect(bar, Beside(frame, true))) << Describe(WindowRect(bar));
    EXPECT_GT(host.ToBarWindow(ZM_WEBSEARCH_DOCK_TO), 210) << "the width the docked bar needs";

    // The browser goes: the bar has no other to go to and is free again.
    EXPECT_EQ(host.WindowEvent(WM_DESTROY, frame), 0);
    EXPECT_TRUE(WaitRect(bar, kFloating)) << Describe(WindowRect(bar));
    CloseBar(host);
    EXPECT_EQ(Saved(owner, "WebSearchDockedState"), kDockingAbove);
}

TEST_F(SearchBarDockingTest, NoticesAndSystemCommandsLeaveTheBarWhereItBelongs) {
    OwnerRegistry owner(5309);
    BrowserProcess browser;
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, browser, host));
    HWND bar = host.Bar();
    for (WPARAM command : {SC_MAXIMIZE, SC_MINIMIZE, SC_KEYMENU}) {
        SendWithTimeout(bar, WM_SYSCOMMAND, command, 0);
        EXPECT_FALSE(IsZoomed(bar) || IsIconic(bar)) << command;
        EXPECT_TRUE(Equal(WindowRect(bar), kDockedAbove)) << command;
    }
    // Come apart from its browser, the bar goes back to it when the shell's bars change.
    const UINT notice = RegisterWindowMessageA("AppBarNotify");
    SetWindowPos(bar, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendWithTimeout(bar, notice, ABN_POSCHANGED, 0);
    EXPECT_TRUE(Equal(WindowRect(bar), kDockedAbove)) << Describe(WindowRect(bar));

    // Free and on top, it gives way to a full-screen window while that is open.
    PostCommand(bar, kNotDockingCommand);
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized")) << "the command has run";
    ASSERT_TRUE(Equal(WindowRect(bar), kFloating));
    auto onTop = [&] { return (GetWindowLongA(bar, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_TRUE(onTop());
    SendWithTimeout(bar, notice, ABN_FULLSCREENAPP, TRUE);
    EXPECT_FALSE(onTop());
    SendWithTimeout(bar, notice, ABN_FULLSCREENAPP, FALSE);
    EXPECT_TRUE(onTop());
    CloseBar(host);
}

TEST_F(SearchBarDockingTest, TheTrayKeepsTheBarAcrossARestartOfItsHost) {
    OwnerRegistry owner(5304);
    SavePlacement(owner, kNotDocking);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "after a restart");
        SearchHost host;
        StartBar(host, owner);
        HWND bar = host.Bar();
        std::string line;
        if (run == 0) {
            EXPECT_TRUE(WaitRect(bar, kFloating)) << Describe(WindowRect(bar));
            PostCommand(bar, kMinimizeCommand);
        }
        EXPECT_TRUE(WaitRect(bar, RECT{-100, -100, 358, -64})) << Describe(WindowRect(bar));
        ASSERT_TRUE(host.Call("isminimized", "IsMinimized", &line));
        EXPECT_EQ(line, "IsMinimized -> 1");
        EXPECT_TRUE(BarTrayIconShown(bar));
        ASSERT_TRUE(host.Call("restore", "RestoreFromMinimize"));
        EXPECT_TRUE(WaitRect(bar, kFloating)) << Describe(WindowRect(bar));
        ASSERT_TRUE(host.Call("isminimized", "IsMinimized", &line));
        EXPECT_EQ(line, "IsMinimized -> 0");
        PostCommand(bar, kMinimizeCommand);
        EXPECT_TRUE(WaitRect(bar, RECT{-100, -100, 358, -64}));
        CloseBar(host);
        DWORD size = 0, position = 0, docked = 0;
        ASSERT_TRUE(owner.ReadDword("WebSearchSizeAndZOrder", size));
        ASSERT_TRUE(owner.ReadDword("WebSearchWindowPos", position));
        ASSERT_TRUE(owner.ReadDword("WebSearchDockedState", docked));
        EXPECT_EQ(size, kSize);
        EXPECT_EQ(position, kPosition) << "where it stood before the tray";
        EXPECT_EQ(docked, 0x0000FF00u) << "in the tray";
    }
}

TEST_F(SearchBarDockingTest, EventsAndRecordsFromAnyWindowChangeNothingButWhatTheySay) {
    OwnerRegistry owner(5305);
    BrowserProcess browser;
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, browser, host));
    HWND frame = browser.Frame();
    HWND bar = host.Bar();
    const RECT docked = kDockedAbove;
    HWND gone = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    DestroyWindow(gone);
    const struct {
        const char* name;
        HWND window;
    } windows[] = {{"a window that is gone", gone},
                   {"the host's window", host.HostWindow()},
                   {"the desktop", GetDesktopWindow()},
                   {"no window", nullptr}};
    for (const auto& w : windows) {
        for (UINT message : {WM_CREATE, WM_SIZE, WM_ACTIVATE, WM_DESTROY})
            EXPECT_EQ(Handle(host.WindowEvent(message, w.window)), frame) << w.name << message;
        EXPECT_EQ(host.WindowEvent(WM_STYLECHANGED, w.window), 0) << w.name;
        EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_DOCK_TO, 0, Param(w.window)),
                  w.window ? 0 : host.ToBarWindow(ZM_WEBSEARCH_DOCK_TO))
            << w.name;
        EXPECT_EQ(DockedPlacement(host, frame), 0x00240001) << w.name;
        EXPECT_TRUE(Equal(WindowRect(bar), docked)) << w.name;
    }

    // A window that is not the main program's cannot suspend docking.
    HWND stranger = CreateWindowExA(0, "Static", "Stranger", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr);
    EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_REGISTER, reinterpret_cast<WPARAM>(stranger),
                               kZCRegisterMainProgram),
              1);
    EXPECT_EQ(DockedPlacement(host, frame), 0x00240001);
    DestroyWindow(stranger);

    HWND field = GetWindow(host.Child(kFieldId), GW_CHILD);
    const struct {
        const char* name;
        std::string bytes;
        std::string field;
    } records[] = {
        {"a text", WriteSearchTextRecord({true, "hello"}), "hello"},
        {"a record shorter than it says", std::string("\x01\0\0\0\x32\0hello", 12), "hello"},
        {"a record without a text", WriteSearchTextRecord({false, "ignored"}), "hello"},
        {"a long text", WriteSearchTextRecord({true, std::string(400, 'y')}),
         std::string(255, 'y')},
    };
    for (const auto& r : records) {
        EXPECT_EQ(host.SendRecord(r.bytes), 1) << r.name;
        EXPECT_EQ(host.Text(field), r.field) << r.name;
    }
    CloseBar(host);
}

// A window of this test standing in for the main program's: it answers what the bar asks and
// keeps what it was sent.
class FakeMainProgram {
public:
    explicit FakeMainProgram(const char* title = kZCMainProgramWindowTitle) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KivFakeMainProgram";
        RegisterClassA(&wc);
        m_window = CreateWindowExA(0, wc.lpszClassName, title, WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~FakeMainProgram() { Close(); }
    HWND Window() const { return m_window; }
    void Close() {
        if (m_window)
            DestroyWindow(m_window);
        m_window = nullptr;
    }
    WPARAM Handle() const { return reinterpret_cast<WPARAM>(m_window); }

    LRESULT browserMovedAnswer = 0;
    LRESULT offsets = 0;
    std::vector<std::string> received;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FakeMainProgram*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && (message == ZM_BROWSER_MOVED || message == ZM_BAR_OFFSET_QUERY)) {
            const bool moved = message == ZM_BROWSER_MOVED;
            self->received.push_back(std::string(moved ? "moved " : "offsets ") +
                                     (wParam ? "browser " : "none ") + std::to_string(lParam));
            return moved ? self->browserMovedAnswer : self->offsets;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
};

TEST_F(SearchBarDockingTest, TheMainProgramsRegistrationSuspendsDocking) {
    OwnerRegistry owner(5306);
    BrowserProcess browser;
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, browser, host));
    HWND frame = browser.Frame();
    HWND bar = host.Bar();
    const RECT docked = kDockedAbove;

    FakeMainProgram main;
    EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_REGISTER, main.Handle(), kZCRegisterMainProgram), 1);
    EXPECT_TRUE(WaitRect(bar, kFloating)) << Describe(WindowRect(bar));
    EXPECT_EQ(DockedPlacement(host, frame), 0);
    host.WindowEvent(WM_SIZE, frame);
    EXPECT_TRUE(Equal(WindowRect(bar), kFloating)) << "registered, the bar follows no browser";
    EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_REGISTER, main.Handle(), 5), 1);
    FakeMainProgram other;
    EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_REGISTER, other.Handle(), kZCUnregisterMainProgram), 1);
    EXPECT_EQ(DockedPlacement(host, frame), 0) << "only the registered window unregisters";

    EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_REGISTER, main.Handle(), kZCUnregisterMainProgram), 1);
    EXPECT_TRUE(WaitRect(bar, docked)) << Describe(WindowRect(bar));
    EXPECT_EQ(DockedPlacement(host, frame), 0x00240001);

    // A main program that goes without unregistering counts as gone.
    EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_REGISTER, main.Handle(), kZCRegisterMainProgram), 1);
    EXPECT_TRUE(WaitRect(bar, kFloating));
    main.Close();
    EXPECT_TRUE(WaitRect(bar, docked)) << Describe(WindowRect(bar));

    // Closed while the main program suspends it, the bar keeps the docking it had.
    EXPECT_EQ(host.ToBarWindow(ZM_WEBSEARCH_REGISTER, other.Handle(), kZCRegisterMainProgram), 1);
    EXPECT_TRUE(WaitRect(bar, kFloating));
    CloseBar(host);
    EXPECT_EQ(Saved(owner, "WebSearchDockedState"), kDockingAbove);
}

TEST_F(SearchBarDockingTest, BesideARunningMainProgramTheBarAsksForItsFramesRoom) {
    FakeMainProgram main;
    main.offsets = 30 | 40 << 16;
    OwnerRegistry owner(5307);
    SavePlacement(owner, kDockingBelow);
    BrowserProcess browser;
    HWND frame = OpenBrowser(browser);
    ASSERT_TRUE(frame);
    SearchHost host;
    StartBar(host, owner);
    HWND bar = host.Bar();
    EXPECT_TRUE(WaitRect(bar, kFloating)) << "it runs: the bar does not dock at start";
    EXPECT_TRUE(main.received.empty());

    // A browser that opens is docked to, below its frame's bottom bar and left of its left one.
    EXPECT_EQ(Handle(host.WindowEvent(WM_CREATE, frame)), frame);
    EXPECT_TRUE(WaitRect(bar, RECT{70, 740, 900, 776})) << Describe(WindowRect(bar));
    ASSERT_FALSE(main.received.empty());
    EXPECT_EQ(main.received.back(), "offsets browser 0");

    // Maximised: asked whether it sizes the browser itself; it does not, then it does.
    ShowWindow(frame, SW_MAXIMIZE);
    main.received.clear();
    host.WindowEvent(WM_SIZE, frame);
    const RECT work = WorkAreaNow();
    EXPECT_TRUE(WaitRect(bar, RECT{work.left, work.bottom - 36, work.right, work.bottom}));
    EXPECT_TRUE(WaitRect(frame, RECT{work.left + 30, work.top, work.right, work.bottom - 36 - 40}))
        << Describe(WindowRect(frame));
    EXPECT_EQ(main.received, (std::vector<std::string>{"moved browser 1", "offsets browser 0"}));
    main.browserMovedAnswer = 1;
    SetWindowPos(frame, nullptr, work.left, work.top, work.right - work.left,
                 work.bottom - work.top, SWP_NOZORDER | SWP_NOACTIVATE);
    host.WindowEvent(WM_SIZE, frame);
    ASSERT_TRUE(browser.Sync());
    EXPECT_TRUE(Equal(WindowRect(frame), work)) << "the main program sizes it";

    // Closing, the bar tells the main program that it leaves the browser below.
    main.received.clear();
    CloseBar(host);
    EXPECT_TRUE(WaitUntil([&] { return !main.received.empty(); }));
    EXPECT_EQ(main.received.front(), "moved browser 1");
}

} // namespace
