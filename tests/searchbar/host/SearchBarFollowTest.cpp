// The floating bar following the browsers the user takes up, where the cursor counts: the
// click that activates a browser on its close button moves nothing, and the filter library's
// reports of browsers' own messages, activation included, move the bar. A docked bar's About
// box brings the browser and the bar up with it.
#include "SearchBarDockingFixture.h"

#include <gtest/gtest.h>

#include <utility>

using namespace kivtest;

namespace {

using SearchBarFollowTest = SearchBarDockingTest;

// The place of the window among the top-level windows, from the top; -1 when it is none.
int ZOrderOf(HWND window) {
    int place = 0;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT), ++place) {
        if (w == window)
            return place;
    }
    return -1;
}

// Another program's window over the browsers and the bar, brought to the foreground.
HWND OpenCover() {
    HWND cover = CreateWindowExA(0, "STATIC", "cover", WS_POPUP | WS_VISIBLE, 50, 100, 900, 700,
                                 nullptr, nullptr, nullptr, nullptr);
    if (cover)
        SetForegroundWindow(cover);
    return cover;
}

// This thread answers what the system sends its windows meanwhile.
void Pump() {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

TEST_F(SearchBarFollowTest, ClosingItsBrowserTakesTheBarToTheNextOne) {
    OwnerRegistry owner(5303);
    SavePlacement(owner, kDockingAbove);
    BrowserProcess first, second;
    HWND frame = OpenBrowser(first);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(second.Open("iexplore"));
    HWND next = second.Frame();
    SetWindowPos(next, nullptr, 400, 400, 600, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    SearchHost host;
    StartBar(host, owner);
    HWND bar = host.Bar();
    HWND tracked = Handle(host.WindowEvent(WM_SIZE, frame)) == frame ? frame : next;
    HWND other = tracked == frame ? next : frame;
    EXPECT_TRUE(WaitRect(bar, Beside(tracked, true))) << Describe(WindowRect(bar));

    // Activating the other browser takes the bar along; activating it by its close button
    // does not. The bar looks where its last message came from.
    const RECT otherRect = WindowRect(other);
    const POINT close = {otherRect.right - 10, otherRect.top + 10};
    ASSERT_EQ(SendWithTimeout(other, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
    SetCursorPos(close.x, close.y);
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized"));
    EXPECT_EQ(Handle(host.WindowEvent(WM_ACTIVATE, other)), tracked);
    EXPECT_TRUE(WaitRect(bar, Beside(tracked, true)));
    SetCursorPos(otherRect.left + 20, otherRect.bottom - 20);
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized"));
    EXPECT_EQ(Handle(host.WindowEvent(WM_ACTIVATE, other)), other)
        << "frame " << frame << " next " << next << " tracked " << tracked;
    EXPECT_TRUE(WaitRect(bar, Beside(other, true))) << Describe(WindowRect(bar));
    // Docking, the bar brought that browser to the foreground; the browser reports its own
    // activation from its thread. Reported after the end below, it would take the bar back to
    // the browser that ended.
    ASSERT_TRUE(BrowserProcess::Sync(other));

    EXPECT_EQ(Handle(host.WindowEvent(WM_DESTROY, other)), tracked);
    EXPECT_TRUE(WaitRect(bar, Beside(tracked, true))) << Describe(WindowRect(bar));
    // Moving on may finish its docking by a posted message after the bar has moved.
    EXPECT_TRUE(WaitUntil([&] { return DockedPlacement(host, tracked) == 0x00240001; }))
        << DockedPlacement(host, tracked);
    CloseBar(host);
}

TEST_F(SearchBarFollowTest, TheFilterLibraryTellsTheBarOfItsBrowsersWindows) {
    OwnerRegistry owner(5308);
    BrowserProcess first;
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, first, host));
    HWND frame = first.Frame();
    HWND bar = host.Bar();

    // No event sent by this test: the browser's own messages reach the bar.
    SetWindowPos(frame, nullptr, 200, 300, 600, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitRect(bar, RECT{200, 264, 800, 300})) << Describe(WindowRect(bar));
    BrowserProcess second;
    ASSERT_TRUE(second.Open("iexplore"));
    HWND next = second.Frame();
    SetWindowPos(next, nullptr, 400, 450, 500, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    SetCursorPos(600, 650); // in the browser, away from its close button
    ASSERT_TRUE(host.Call("isminimized", "IsMinimized"));
    SendWithTimeout(next, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_TRUE(WaitRect(bar, RECT{400, 414, 900, 450})) << Describe(WindowRect(bar));
    PostMessageA(next, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitRect(bar, RECT{200, 264, 800, 300}))
        << "back to the browser before: " << Describe(WindowRect(bar));
    CloseBar(host);
}

TEST_F(SearchBarFollowTest, TheAboutBoxOfADockedBarBringsItsBrowserAndThenTheBarUp) {
    OwnerRegistry owner(5309);
    BrowserProcess browser;
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, browser, host));
    HWND frame = browser.Frame();
    HWND bar = host.Bar();

    // Another program's window over both, in the foreground.
    HWND cover = OpenCover();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        Pump();
        return GetForegroundWindow() == cover && ZOrderOf(cover) < ZOrderOf(frame) &&
               ZOrderOf(cover) < ZOrderOf(bar);
    }));

    PostCommand(bar, kAboutCommand);
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        return (about = FindProcessWindow(host.Pid(), "#32770", "About Kiv Plix!")) != nullptr;
    }));
    EXPECT_TRUE(WaitUntil([&] {
        Pump();
        return ZOrderOf(about) < ZOrderOf(bar) && ZOrderOf(bar) < ZOrderOf(frame) &&
               ZOrderOf(frame) < ZOrderOf(cover);
    })) << "about "
        << ZOrderOf(about) << ", bar " << ZOrderOf(bar) << ", browser " << ZOrderOf(frame)
        << ", cover " << ZOrderOf(cover);
    DestroyWindow(cover);
    PostMessageA(about, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
    CloseBar(host);
}

// A thread of another process held still while the object lives.
class HeldThread {
public:
    explicit HeldThread(DWORD id) : m_thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, id)) {
        m_held = m_thread && SuspendThread(m_thread) != static_cast<DWORD>(-1);
    }
    ~HeldThread() { Release(); }
    HeldThread(const HeldThread&) = delete;
    HeldThread& operator=(const HeldThread&) = delete;
    bool Held() const { return m_held; }
    void Release() {
        if (m_held)
            ResumeThread(m_thread);
        m_held = false;
        if (m_thread)
            CloseHandle(std::exchange(m_thread, nullptr));
    }

private:
    HANDLE m_thread;
    bool m_held = false;
};

// Before its About box, a docked bar waits for its browser to come up, answering what other
// threads send it meanwhile; a client that closes and releases the bar then (here with a
// WM_CLOSE sent to its window) gets no box and ends cleanly.
TEST_F(SearchBarFollowTest, AHostThatClosesTheBarWhileItWaitsForItsBrowserEndsCleanly) {
    OwnerRegistry owner(5310);
    BrowserProcess browser;
    SearchHost host;
    host.CheckFreedMemory();
    ASSERT_NO_FATAL_FAILURE(StartDocked(owner, browser, host));
    HWND frame = browser.Frame();
    HWND bar = host.Bar();
    const DWORD browserThread = GetWindowThreadProcessId(frame, nullptr);

    // Another program's window in the foreground: the browser's thread no longer has an
    // active window, and held still it cannot take the activation the bar gives it.
    HWND cover = OpenCover();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        Pump();
        GUITHREADINFO info = {sizeof info};
        return GetForegroundWindow() == cover && GetGUIThreadInfo(browserThread, &info) &&
               !info.hwndActive;
    }));
    HeldThread held(browserThread);
    ASSERT_TRUE(held.Held());

    PostCommand(bar, kAboutCommand);
    ASSERT_TRUE(WaitUntil([&] {
        Pump();
        return GetForegroundWindow() != cover;
    })) << "the bar brings its browser up";
    DWORD_PTR answer = 0;
    EXPECT_TRUE(
        SendMessageTimeoutA(host.HostWindow(), WM_CLOSE, 0, 0, SMTO_NORMAL, 10000, &answer));
    held.Release();
    EXPECT_EQ(host.WaitExit(), 0) << HostLog(host);
    EXPECT_TRUE(host.HasLine("Closed site-references=0")) << HostLog(host);
    EXPECT_FALSE(host.HasLine("Heap damaged")) << "written to after it was freed";
    DestroyWindow(cover);
}

} // namespace
