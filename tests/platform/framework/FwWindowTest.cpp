#include "FwApp.h"
#include "FwPump.h"
#include "FwTestSupport.h"
#include "FwWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using fw::FwWindow;

namespace {

constexpr UINT kMsgAnswer = WM_USER + 0x0D;
constexpr UINT kMsgThrow = WM_USER + 0x20;

// Records the messages that reach its handlers, from the first one on.
class RecordingWindow : public FwWindow {
public:
    std::vector<UINT> seen;
    int preSubclassCalls = 0;
    int created = 0;
    std::vector<UINT> commands;
    std::vector<UINT_PTR> timers;
    static int deleted;
    ~RecordingWindow() override { ++deleted; }

    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    LRESULT OnCopyData(WPARAM kind, LPARAM lParam) {
        auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        return kind == 50 && data ? static_cast<LRESULT>(data->cbData) : 1;
    }
    void OnSend(UINT id) { commands.push_back(id); }
    void OnRange(UINT id) { commands.push_back(id); }
    void OnSelChange(UINT id) { commands.push_back(id + 100000); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen.push_back(message);
        return FwWindow::WindowProc(message, wParam, lParam);
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        static const fw::FwMessage<RecordingWindow> table[] = {
            {kMsgAnswer, &RecordingWindow::OnAnswer},
            {kMsgThrow, &RecordingWindow::OnThrow},
            {WM_COPYDATA, &RecordingWindow::OnCopyData},
        };
        return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
               FwWindow::OnMessage(message, wParam, lParam, result);
    }
    bool OnCommand(UINT id, UINT code, HWND control) override {
        static const fw::FwCommand<RecordingWindow> table[] = {
            {5004, 5004, &RecordingWindow::OnSend},
            {45010, 45210, &RecordingWindow::OnRange},
            {7000, 7000, &RecordingWindow::OnSelChange, CBN_SELCHANGE},
        };
        return fw::FwRouteCommand(this, table, id, code, control) ||
               FwWindow::OnCommand(id, code, control);
    }
    int OnCreate(CREATESTRUCTA* create) override {
        ++created;
        return FwWindow::OnCreate(create);
    }
    void PreSubclassWindow() override { ++preSubclassCalls; }
    void OnTimer(UINT_PTR id) override {
        timers.push_back(id);
        KillTimer(id);
    }
};
int RecordingWindow::deleted = 0;

std::string OwnClass() {
    return FwWindow::RegisterAnonymousClass(0);
}

bool Contains(const std::vector<UINT>& messages, UINT message) {
    for (UINT m : messages)
        if (m == message)
            return true;
    return false;
}

TEST(FwWindowBinding, CreationAttachesBeforeTheFirstMessage) {
    struct Case {
        const char* name;
        std::string className;
        DWORD style;
    } cases[] = {
        {"own class", OwnClass(), WS_OVERLAPPEDWINDOW},
        {"system BUTTON", "BUTTON", WS_POPUP},
        {"system EDIT", "EDIT", WS_POPUP},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        ASSERT_TRUE(
            window.CreateEx(0, c.className.c_str(), "t", c.style, RECT{0, 0, 50, 20}, nullptr, 0))
            << c.name;
        ASSERT_FALSE(window.seen.empty()) << c.name;
        EXPECT_TRUE(Contains(window.seen, WM_NCCREATE)) << c.name;
        EXPECT_EQ(window.created, 1) << c.name;
        EXPECT_EQ(window.preSubclassCalls, 1) << c.name;
        EXPECT_EQ(FwWindow::FromHandlePermanent(window.Handle()), &window) << c.name;
    }
}

TEST(FwWindowBinding, LaterSubclassSeesNoCreationAndIsUndone) {
    HWND button =
        CreateWindowA("BUTTON", "b", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(button);
    LONG_PTR original = GetWindowLongPtrA(button, GWLP_WNDPROC);
    {
        RecordingWindow window;
        ASSERT_TRUE(window.Subclass(button));
        EXPECT_EQ(window.created, 0);
        EXPECT_EQ(window.preSubclassCalls, 1);
        RecordingWindow second;
        EXPECT_FALSE(second.Subclass(button)) << "one object per window";
        EXPECT_EQ(window.SendMessage(kMsgAnswer, 2, 3), 5);
        EXPECT_TRUE(window.Unsubclass());
        EXPECT_EQ(GetWindowLongPtrA(button, GWLP_WNDPROC), original);
        EXPECT_EQ(FwWindow::FromHandlePermanent(button), nullptr);
    }
    // A subclass still in place when the window goes is undone with it.
    RecordingWindow window;
    ASSERT_TRUE(window.Subclass(button));
    DestroyWindow(button);
    EXPECT_FALSE(window.IsBound());
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_TRUE(Contains(window.seen, WM_NCDESTROY));
}

TEST(FwWindowRouting, PrivateMessagesCopyDataAndCommands) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateEx(0, OwnClass().c_str(), "hub", 0, RECT{}, nullptr, 0));
    EXPECT_EQ(window.SendMessage(kMsgAnswer, 40, 2), 42);
    EXPECT_EQ(window.SendMessage(WM_USER + 0x04, 1, 1), 0) << "unknown: default processing";

    char bytes[7] = "abcdef";
    COPYDATASTRUCT data = {0, sizeof bytes, bytes};
    EXPECT_EQ(window.SendMessage(WM_COPYDATA, 50, reinterpret_cast<LPARAM>(&data)), 7);
    EXPECT_EQ(window.SendMessage(WM_COPYDATA, 100, reinterpret_cast<LPARAM>(&data)), 1);

    HWND combo = CreateWindowA("COMBOBOX", "", WS_CHILD, 0, 0, 10, 10, window.Handle(),
                               reinterpret_cast<HMENU>(7000), nullptr, nullptr);
    struct Case {
        const char* name;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<UINT> expected;
    } cases[] = {
        {"menu item", MAKEWPARAM(5004, 0), 0, {5004}},
        {"accelerator", MAKEWPARAM(5004, 1), 0, {5004}},
        {"button click", MAKEWPARAM(5004, BN_CLICKED), reinterpret_cast<LPARAM>(combo), {5004}},
        {"list selection code 1 is no click",
         MAKEWPARAM(5004, 1),
         reinterpret_cast<LPARAM>(combo),
         {}},
        {"range start", MAKEWPARAM(45010, 0), 0, {45010}},
        {"range end", MAKEWPARAM(45210, 0), 0, {45210}},
        {"past the range", MAKEWPARAM(45211, 0), 0, {}},
        {"code-specific entry",
         MAKEWPARAM(7000, CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(combo),
         {107000}},
        {"code-specific entry, other code",
         MAKEWPARAM(7000, CBN_DROPDOWN),
         reinterpret_cast<LPARAM>(combo),
         {}},
    };
    for (const Case& c : cases) {
        window.commands.clear();
        window.SendMessage(WM_COMMAND, c.wParam, c.lParam);
        EXPECT_EQ(window.commands, c.expected) << c.name;
    }
}

TEST(FwWindowRouting, TimersReachOnTimerWithTheirId) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateEx(0, OwnClass().c_str(), "", 0, RECT{}, nullptr, 0));
    ASSERT_TRUE(window.SetTimer(10000, 10));
    ASSERT_TRUE(fwtest::PumpUntil([&] { return !window.timers.empty(); }));
    EXPECT_EQ(window.timers.front(), 10000u);
}

// An aligned timer goes on at its period after its first, shorter wait, until it is killed;
// the plain timer of the same id that replaces it keeps its own period.
TEST(FwWindowRouting, AlignedTimersGoOnAfterTheirFirstTickUntilKilled) {
    struct Ticking : FwWindow {
        std::vector<UINT_PTR> ticks;
        void OnTimer(UINT_PTR id) override { ticks.push_back(id); }
        long Count(UINT_PTR id) const { return std::count(ticks.begin(), ticks.end(), id); }
    } window;
    ASSERT_TRUE(window.CreateEx(0, OwnClass().c_str(), "", 0, RECT{}, nullptr, 0));
    ASSERT_TRUE(window.SetAlignedTimer(7, 30));
    ASSERT_TRUE(window.SetAlignedTimer(8, 60));
    EXPECT_TRUE(fwtest::PumpUntil([&] { return window.Count(7) >= 4 && window.Count(8) >= 2; }));
    EXPECT_TRUE(window.KillTimer(7));
    ASSERT_TRUE(window.SetTimer(8, 10));
    window.ticks.clear();
    EXPECT_TRUE(fwtest::PumpUntil([&] { return window.Count(8) >= 5; }));
    EXPECT_EQ(window.Count(7), 0);
}

// The aligned timers of many windows come as one message of the thread per tick, not one for
// each window; a killed timer and a window's end stop only theirs.
TEST(FwWindowRouting, AlignedTimersOfManyWindowsTickThroughOneMessage) {
    struct Ticking : FwWindow {
        int ticks = 0;
        void OnTimer(UINT_PTR id) override { ticks += id == 3 ? 1 : 0; }
    } windows[3];
    for (Ticking& window : windows) {
        ASSERT_TRUE(window.CreateEx(0, OwnClass().c_str(), "", 0, RECT{}, nullptr, 0));
        ASSERT_TRUE(window.SetAlignedTimer(3, 20));
    }
    int windowMessages = 0;
    auto pump = [&](const std::function<bool()>& done) {
        const DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > 5000)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                windowMessages += message.message == WM_TIMER && message.hwnd ? 1 : 0;
                DispatchMessageA(&message);
            }
        }
        return true;
    };
    EXPECT_TRUE(pump(
        [&] { return windows[0].ticks >= 3 && windows[1].ticks >= 3 && windows[2].ticks >= 3; }));
    EXPECT_EQ(windowMessages, 0) << "no timer message of a window's own";

    EXPECT_TRUE(windows[0].KillTimer(3));
    EXPECT_FALSE(windows[0].KillTimer(3)) << "once";
    windows[1].DestroyWindow();
    const int first = windows[0].ticks;
    const int second = windows[1].ticks;
    const int third = windows[2].ticks;
    EXPECT_TRUE(pump([&] { return windows[2].ticks >= third + 3; })) << "the others go on";
    EXPECT_EQ(windows[0].ticks, first);
    EXPECT_EQ(windows[1].ticks, second);
    windows[0].DestroyWindow();
    windows[2].DestroyWindow();
}

// Aligned timers of different periods tick on one thread timer, at the step that divides both:
// a tick of the longer period comes in a message that ticks the shorter one too, not in a
// wake-up of its own. Killing the shorter one leaves the longer on its own step.
TEST(FwWindowRouting, AlignedTimersOfPeriodsThatShareAStepTickThroughOneMessage) {
    struct Ticking : FwWindow {
        std::vector<UINT_PTR> ticks;
        void OnTimer(UINT_PTR id) override { ticks.push_back(id); }
    } window;
    ASSERT_TRUE(window.CreateEx(0, OwnClass().c_str(), "", 0, RECT{}, nullptr, 0));
    ASSERT_TRUE(window.SetAlignedTimer(5, 20));
    ASSERT_TRUE(window.SetAlignedTimer(6, 60));
    int longer = 0, alone = 0, shorter = 0;
    const DWORD start = GetTickCount();
    while (longer < 3 && GetTickCount() - start < 5000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            window.ticks.clear();
            DispatchMessageA(&message);
            const bool six = std::count(window.ticks.begin(), window.ticks.end(), 6) > 0;
            const bool five = std::count(window.ticks.begin(), window.ticks.end(), 5) > 0;
            longer += six;
            shorter += five;
            alone += six && !five;
        }
    }
    EXPECT_GE(longer, 3);
    EXPECT_GE(shorter, longer);
    EXPECT_EQ(alone, 0) << "a tick of 60 ms without the one of 20 ms due with it";

    EXPECT_TRUE(window.KillTimer(5));
    window.ticks.clear();
    EXPECT_TRUE(fwtest::PumpUntil(
        [&] { return std::count(window.ticks.begin(), window.ticks.end(), 6) >= 2; }));
    EXPECT_EQ(std::count(window.ticks.begin(), window.ticks.end(), 5), 0);
    window.DestroyWindow();
}

TEST(FwWindowLifetime, SelfDeleteHappensExactlyOnce) {
    struct Case {
        const char* name;
        bool viaClose;
    } cases[] = {{"DestroyWindow", false}, {"WM_CLOSE", true}};
    for (const Case& c : cases) {
        RecordingWindow::deleted = 0;
        auto* window = new RecordingWindow();
        window->SetAutoDelete(true);
        ASSERT_TRUE(
            window->CreateEx(0, OwnClass().c_str(), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
        HWND handle = window->Handle();
        if (c.viaClose)
            SendMessageA(handle, WM_CLOSE, 0, 0);
        else
            DestroyWindow(handle);
        EXPECT_FALSE(IsWindow(handle)) << c.name;
        EXPECT_EQ(RecordingWindow::deleted, 1) << c.name;
        // Later messages to the dead handle reach nobody.
        SendMessageA(handle, kMsgAnswer, 1, 1);
        EXPECT_EQ(RecordingWindow::deleted, 1) << c.name;
    }
}

constexpr UINT kMsgDestroySelf = WM_USER + 0x21;

// A self-deleting window whose memory stays reserved after its delete, filled with a pattern:
// a write to the object after it is gone shows as a changed byte.
class KeptWindow : public FwWindow {
public:
    static constexpr unsigned char kPattern = 0xDD;
    static void* block;
    static size_t size;

    static void* operator new(size_t bytes) {
        block = ::operator new(bytes);
        size = bytes;
        return block;
    }
    static void operator delete(void* object, size_t bytes) {
        std::memset(object, kPattern, bytes);
    }
    // The first byte written after the delete, or -1.
    static int FirstWrittenByte() {
        const auto* bytes = static_cast<const unsigned char*>(block);
        for (size_t i = 0; i < size; ++i) {
            if (bytes[i] != kPattern)
                return static_cast<int>(i);
        }
        return -1;
    }
    static void FreeBlock() {
        ::operator delete(block);
        block = nullptr;
    }

protected:
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message != kMsgDestroySelf)
            return false;
        DestroyWindow();
        result = 0;
        return true;
    }
};
void* KeptWindow::block = nullptr;
size_t KeptWindow::size = 0;

TEST(FwWindowLifetime, AWindowThatItsOwnHandlerDestroysIsDeletedAfterTheHandler) {
    struct Case {
        const char* name;
        UINT message;
    } cases[] = {{"WM_CLOSE", WM_CLOSE}, {"a handler that destroys the window", kMsgDestroySelf}};
    for (const Case& c : cases) {
        auto* window = new KeptWindow();
        window->SetAutoDelete(true);
        ASSERT_TRUE(
            window->CreateEx(0, OwnClass().c_str(), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0))
            << c.name;
        HWND handle = window->Handle();
        SendMessageA(handle, c.message, 0, 0);
        EXPECT_FALSE(IsWindow(handle)) << c.name;
        EXPECT_EQ(KeptWindow::FirstWrittenByte(), -1) << c.name << ": written after its delete";
        KeptWindow::FreeBlock();
    }
}

constexpr UINT kMsgOuter = WM_USER + 0x22;
constexpr UINT kMsgLetGo = WM_USER + 0x23;

// Its handler of kMsgOuter sends kMsgLetGo to the window named by wParam and goes on with the
// object after that nested message, as a handler does whose call lets the object go; its own
// kMsgLetGo lets it go.
class LetGoWindow : public KeptWindow {
public:
    static int deleted;
    static bool deletedDuringOuter;
    ~LetGoWindow() override { ++deleted; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        result = 0;
        if (message == kMsgOuter) {
            ::SendMessageA(reinterpret_cast<HWND>(wParam), kMsgLetGo, 0, 0);
            deletedDuringOuter = deleted > 0;
            m_outerDone = true; // a write to the object after the nested message
            return true;
        }
        if (message == kMsgLetGo) {
            DeleteAfterMessage();
            return true;
        }
        return KeptWindow::OnMessage(message, wParam, lParam, result);
    }

private:
    bool m_outerDone = false;
};
int LetGoWindow::deleted = 0;
bool LetGoWindow::deletedDuringOuter = false;

// Lets the target go on kMsgLetGo.
struct LettingGo : FwWindow {
    FwWindow* target = nullptr;
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message != kMsgLetGo)
            return false;
        target->DeleteAfterMessage();
        result = 0;
        return true;
    }
};

// An object let go inside a message of this module's windows is deleted once the outermost
// of them has returned, whichever window's handler let it go; with none under way, at once.
TEST(FwWindowLifetime, AnObjectLetGoInsideAMessageIsDeletedAfterTheOutermostOne) {
    struct Case {
        const char* name;
        bool byAnotherWindow; // kMsgLetGo goes to a second window of the module
        bool insideMessage;
    } cases[] = {
        {"its own nested message", false, true},
        {"a nested message of another window", true, true},
        {"no message under way", false, false},
    };
    for (const Case& c : cases) {
        LetGoWindow::deleted = 0;
        LetGoWindow::deletedDuringOuter = false;
        auto* window = new LetGoWindow();
        ASSERT_TRUE(
            window->CreateEx(0, OwnClass().c_str(), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0))
            << c.name;
        HWND handle = window->Handle();
        LettingGo second;
        second.target = window;
        ASSERT_TRUE(second.CreateEx(0, OwnClass().c_str(), "", WS_POPUP, RECT{}, nullptr, 0));
        if (c.insideMessage) {
            HWND letGo = c.byAnotherWindow ? second.Handle() : handle;
            SendMessageA(handle, kMsgOuter, reinterpret_cast<WPARAM>(letGo), 0);
            EXPECT_FALSE(LetGoWindow::deletedDuringOuter) << c.name;
        } else {
            window->DeleteAfterMessage();
        }
        EXPECT_EQ(LetGoWindow::deleted, 1) << c.name;
        EXPECT_FALSE(IsWindow(handle)) << c.name << ": its window goes with it";
        EXPECT_EQ(KeptWindow::FirstWrittenByte(), -1) << c.name << ": written after its delete";
        KeptWindow::FreeBlock();
        second.DestroyWindow();
    }
}

constexpr UINT kMsgQueuedWork = WM_USER + 0x24;

// Counts the work its queue runs and the messages that come for it.
class QueuingWindow : public FwWindow {
public:
    int runs = 0;
    int arrivals = 0;
    fw::FwQueuedWork work{*this, kMsgQueuedWork, [this] { ++runs; }};

protected:
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message != work.Message())
            return false;
        ++arrivals;
        work.Arrived();
        result = 0;
        return true;
    }
};

// Work asked for many times while its message waits runs once, from the queue; cancelled, not
// at all; when nothing can be posted, at once, each time it is asked for.
TEST(FwQueuedWork, RunsOnceFromTheQueueOrAtOnceWhenItsMessageCannotWait) {
    enum class Window { kLive, kGone, kNone };
    struct Case {
        const char* name;
        Window window;
        int requests;
        bool cancel;
        int rounds; // requests, then the queue handled
        int runsAtOnce;
        int runs;
        int arrivals;
    } cases[] = {
        {"asked three times", Window::kLive, 3, false, 1, 0, 1, 1},
        {"asked again once it ran", Window::kLive, 2, false, 2, 0, 2, 2},
        {"cancelled while it waits", Window::kLive, 2, true, 1, 0, 0, 1},
        {"a window that is gone", Window::kGone, 2, false, 1, 2, 2, 0},
        {"no window", Window::kNone, 1, false, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        QueuingWindow window;
        if (c.window == Window::kLive) {
            ASSERT_TRUE(window.CreateEx(0, OwnClass().c_str(), "", WS_POPUP, RECT{}, nullptr, 0))
                << c.name;
        } else if (c.window == Window::kGone) {
            HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                        nullptr, nullptr);
            DestroyWindow(gone);
            window.Attach(gone);
        }
        HWND handle = window.Handle();
        for (int round = 0; round < c.rounds; ++round) {
            for (int i = 0; i < c.requests; ++i)
                EXPECT_EQ(window.work.Request(), c.window == Window::kLive) << c.name;
            if (round == 0) {
                EXPECT_EQ(window.runs, c.runsAtOnce) << c.name;
            }
            if (c.cancel)
                window.work.Cancel();
            const int arrived = window.arrivals;
            if (c.window == Window::kLive) {
                EXPECT_TRUE(fwtest::PumpUntil([&] { return window.arrivals > arrived; })) << c.name;
            }
        }
        MSG more;
        EXPECT_FALSE(handle &&
                     PeekMessageA(&more, handle, kMsgQueuedWork, kMsgQueuedWork, PM_NOREMOVE))
            << c.name << ": one message for all of a round's requests";
        EXPECT_EQ(window.runs, c.runs) << c.name;
        EXPECT_EQ(window.arrivals, c.arrivals) << c.name;
        EXPECT_FALSE(window.work.Waiting()) << c.name;
        if (c.window == Window::kLive)
            window.DestroyWindow();
        else
            window.Detach();
    }
}

TEST(FwWindowLifetime, DeletingTheObjectDestroysItsOwnWindowOnly) {
    auto* owned = new RecordingWindow();
    ASSERT_TRUE(owned->CreateEx(0, OwnClass().c_str(), "", WS_POPUP, RECT{}, nullptr, 0));
    HWND ownedHandle = owned->Handle();
    HWND foreign =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    auto* subclass = new RecordingWindow();
    ASSERT_TRUE(subclass->Subclass(foreign));
    delete owned;
    delete subclass;
    EXPECT_FALSE(IsWindow(ownedHandle));
    EXPECT_TRUE(IsWindow(foreign));
    EXPECT_EQ(SendMessageA(foreign, kMsgAnswer, 1, 1), 0) << "the subclass is gone";
    DestroyWindow(foreign);
}

class FailingCreate : public RecordingWindow {
protected:
    int OnCreate(CREATESTRUCTA*) override { throw std::runtime_error("no resources"); }
};

TEST(FwWindowExceptions, ThrowingCreateFailsTheCreationAndKeepsTheObject) {
    RecordingWindow::deleted = 0;
    FailingCreate window;
    window.SetAutoDelete(true);
    EXPECT_FALSE(window.CreateEx(0, OwnClass().c_str(), "", WS_POPUP, RECT{}, nullptr, 0));
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_EQ(RecordingWindow::deleted, 0);
    EXPECT_THROW(fw::FwPump::RethrowPending(), std::runtime_error);
    EXPECT_FALSE(fw::FwPump::HasPending());
}

TEST(FwWindowExceptions, HandlerExceptionLeavesTheLoopAfterTheProcedureReturned) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateEx(0, OwnClass().c_str(), "", 0, RECT{}, nullptr, 0));
    // A sent message: the window procedure returns normally with a neutral result, and the
    // exception waits for a framework loop.
    EXPECT_EQ(window.SendMessage(kMsgThrow), 0);
    EXPECT_TRUE(fw::FwPump::HasPending());
    EXPECT_THROW(fw::FwPump::RethrowPending(), std::runtime_error);
    // A posted one comes out of the loop once DispatchMessage has returned.
    window.PostMessage(kMsgThrow);
    window.PostMessage(kMsgAnswer);
    EXPECT_THROW(fw::FwPump::Run(), std::runtime_error);
    EXPECT_EQ(window.seen.back(), kMsgThrow) << "the loop stopped right after that message";
    EXPECT_EQ(window.SendMessage(kMsgAnswer, 1, 2), 3) << "the window still works";
}

// An application whose start creates its main window and whose loop is wrapped as the
// program's is: an exception that escapes the loop is caught around it.
class TestApp : public fw::FwApp {
public:
    bool throwInLoop = false;
    bool caught = false;
    int exitCalls = 0;
    RecordingWindow* window = nullptr;

    bool InitInstance() override {
        window = new RecordingWindow();
        window->SetAutoDelete(true);
        if (!window->CreateEx(0, OwnClass().c_str(), "main", 0, RECT{}, nullptr, 0))
            return false;
        SetMainWindow(window);
        window->PostMessage(throwInLoop ? kMsgThrow : WM_CLOSE);
        return true;
    }
    int Run() override {
        try {
            return FwApp::Run();
        } catch (const std::runtime_error&) {
            caught = true;
            return 7;
        }
    }
    int ExitInstance() override {
        ++exitCalls;
        if (MainWindow())
            MainWindow()->DestroyWindow();
        return FwApp::ExitInstance();
    }
};

TEST(FwApplication, ExceptionInAHandlerComesOutOfRun) {
    TestApp app;
    app.throwInLoop = true;
    RecordingWindow::deleted = 0;
    EXPECT_EQ(
        fw::FwRunApplication(GetModuleHandleA(nullptr), const_cast<LPSTR>("x /settings"), SW_SHOW),
        7);
    EXPECT_TRUE(app.caught);
    EXPECT_EQ(app.CommandLine(), "x /settings");
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_EQ(RecordingWindow::deleted, 1) << "ExitInstance destroyed the main window";
}

TEST(FwApplication, LoopEndsWhenTheMainWindowGoes) {
    TestApp app;
    RecordingWindow::deleted = 0;
    EXPECT_EQ(fw::FwRunApplication(GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_SHOW), 0);
    EXPECT_FALSE(app.caught);
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_EQ(RecordingWindow::deleted, 1);
    EXPECT_EQ(app.exitCalls, 1);
}

TEST(FwApplication, TheThreadForgetsTheApplicationWhenItIsGone) {
    {
        TestApp app;
        EXPECT_EQ(fw::FwRunApplication(GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_SHOW),
                  0);
        EXPECT_EQ(fw::FwThread::Current(), &app);
    }
    EXPECT_EQ(fw::FwThread::Current(), nullptr);
    // A later loop of the thread translates without it.
    MSG message = {nullptr, WM_NULL, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(fw::FwPump::PreTranslate(message));
}

} // namespace

namespace {

bool g_heapHookCalled = false;
BOOL HeapHookCall(HWND, MSG*) {
    g_heapHookCalled = true;
    return TRUE;
}

} // namespace

// A window may carry the hook of a module that was freed since: the loop follows a hook only
// while a loaded module holds it, and takes a stale one off the window.
TEST(FwPumpHooks, AHookNoLoadedModuleHoldsIsTakenOffAndNotCalled) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // In the heap, as a freed module's address is in none.
    auto* stale = new fw::FwTranslateHook{&HeapHookCall};
    SetPropA(window, fw::kFwTranslateProp, stale);
    MSG message = {window, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    g_heapHookCalled = false;
    EXPECT_FALSE(fw::FwPump::PreTranslate(message));
    EXPECT_FALSE(g_heapHookCalled);
    EXPECT_EQ(GetPropA(window, fw::kFwTranslateProp), nullptr) << "taken off";

    // This module's own hook on a window it does not know translates nothing, and stays.
    SetPropA(window, fw::kFwTranslateProp,
             const_cast<fw::FwTranslateHook*>(FwWindow::OwnTranslateHook()));
    EXPECT_FALSE(fw::FwPump::PreTranslate(message));
    EXPECT_NE(GetPropA(window, fw::kFwTranslateProp), nullptr);
    RemovePropA(window, fw::kFwTranslateProp);
    DestroyWindow(window);
    delete stale;
}

// Nobody translates a timer or a paint: the loop hands them straight to their window, without
// the walk up its parents; a key is still offered on the way.
TEST(FwPumpHooks, TimersAndPaintsSkipTheTranslateWalkKeysDoNot) {
    struct Swallowing : FwWindow {
        std::vector<UINT> offered;
        std::vector<UINT_PTR> timers;
        bool PreTranslateMessage(MSG* message) override {
            offered.push_back(message->message);
            return message->message == WM_KEYDOWN;
        }
        void OnTimer(UINT_PTR id) override { timers.push_back(id); }
    } window;
    ASSERT_TRUE(window.CreateEx(0, OwnClass().c_str(), "", 0, RECT{}, nullptr, 0));
    ASSERT_TRUE(PostMessageA(window.Handle(), WM_TIMER, 41, 0));
    ASSERT_TRUE(PostMessageA(window.Handle(), WM_KEYDOWN, VK_TAB, 0));
    ASSERT_TRUE(PostMessageA(window.Handle(), WM_TIMER, 42, 0));
    PostQuitMessage(0);
    EXPECT_EQ(fw::FwPump::Run(), 0);
    EXPECT_EQ(window.timers, (std::vector<UINT_PTR>{41, 42}));
    EXPECT_EQ(window.offered, (std::vector<UINT>{WM_KEYDOWN}));
    window.DestroyWindow();
}
