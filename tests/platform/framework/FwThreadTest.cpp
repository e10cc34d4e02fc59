#include "FwDialog.h"
#include "FwPump.h"
#include "FwTestRes.h"
#include "FwTestSupport.h"
#include "FwThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

using fw::FwDialog;
using fw::FwThread;
using fw::FwWindow;

namespace {

constexpr UINT kCmdMessageTime = 41210;
constexpr UINT kMsgThrow = WM_USER + 0x20;

std::atomic<int> g_deleted{0};
std::atomic<int> g_exits{0};

// A modeless dialog on its own thread that deletes itself and, through the framework, ends
// its thread when it goes; its keys pass an accelerator table before the dialog sees them.
class ThreadDialog : public FwDialog {
public:
    std::atomic<int>* commands;
    explicit ThreadDialog(std::atomic<int>* seen)
        : FwDialog(IDD_MODELESS, nullptr), commands(seen) {
        SetAutoDelete(true);
        ACCEL keys[] = {{FVIRTKEY, VK_F2, static_cast<WORD>(kCmdMessageTime)}};
        m_accelerators = CreateAcceleratorTableA(keys, 1);
    }
    ~ThreadDialog() override { DestroyAcceleratorTable(m_accelerators); }
    bool PreTranslateMessage(MSG* message) override {
        if (TranslateAcceleratorA(Handle(), m_accelerators, message))
            return true;
        return FwDialog::PreTranslateMessage(message);
    }

protected:
    bool OnCommand(UINT id, UINT code, HWND control) override {
        if (id == kCmdMessageTime) {
            ++*commands;
            return true;
        }
        return FwDialog::OnCommand(id, code, control);
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT&) override {
        if (message == kMsgThrow)
            throw std::runtime_error("handler on the thread failed");
        return false;
    }

private:
    HACCEL m_accelerators;
};

class ChatThread : public FwThread {
public:
    bool fail = false;
    std::atomic<bool> initialised{false};
    std::atomic<HWND> window{nullptr};
    std::atomic<int> commands{0};
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~ChatThread() override {
        CloseHandle(ready);
        ++g_deleted;
    }
    bool InitInstance() override {
        initialised = true;
        if (fail) {
            SetEvent(ready);
            return false;
        }
        auto* dialog = new ThreadDialog(&commands);
        if (!dialog->CreateModeless(nullptr)) {
            delete dialog;
            SetEvent(ready);
            return false;
        }
        SetMainWindow(dialog);
        dialog->ShowWindow(SW_SHOW);
        window = dialog->Handle();
        SetEvent(ready);
        return true;
    }
    int ExitInstance() override {
        ++g_exits;
        return FwThread::ExitInstance();
    }
};

bool WaitHandle(HANDLE handle) {
    return WaitForSingleObject(handle, 10000) == WAIT_OBJECT_0;
}

TEST(FwThreads, RunsAfterResumeEndsWithItsWindowAndDeletesItself) {
    g_deleted = 0;
    g_exits = 0;
    auto* thread = new ChatThread();
    ASSERT_TRUE(thread->Start(THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    EXPECT_FALSE(thread->initialised) << "nothing runs while suspended";
    HANDLE done = thread->DuplicateWaitHandle();
    ASSERT_NE(done, nullptr);
    HANDLE ready = thread->ready;
    thread->Resume();
    ASSERT_TRUE(WaitHandle(ready));
    HWND window = thread->window;
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(FwWindow::FromHandlePermanent(window), nullptr) << "another thread's object";

    // F2 through the thread's pre-translation reaches the dialog as its command.
    PostMessageA(GetDlgItem(window, IDC_FIRST), WM_KEYDOWN, VK_F2, 0);
    EXPECT_TRUE(fwtest::PumpUntil([&] { return thread->commands == 1; }));

    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitHandle(done)) << "the thread ends with its main window";
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(g_exits, 1);
    DWORD code = 1234;
    EXPECT_TRUE(GetExitCodeThread(done, &code)) << "the duplicated handle is still valid";
    EXPECT_EQ(code, 0u);
    CloseHandle(done);
}

// A thread object that another thread also holds: its own thread lets go of it through Delete.
class SharedThread : public FwThread {
public:
    std::atomic<int> holders{2};
    std::atomic<DWORD> letGoOn{0};
    ~SharedThread() override { ++g_deleted; }
    bool InitInstance() override { return false; }
    void Delete() override {
        letGoOn = GetCurrentThreadId();
        LetGo();
    }
    void LetGo() {
        if (--holders == 0)
            delete this;
    }
};

TEST(FwThreads, TheThreadLetsGoOfItsObjectThroughDelete) {
    g_deleted = 0;
    auto* thread = new SharedThread();
    ASSERT_TRUE(thread->Start(THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    HANDLE done = thread->DuplicateWaitHandle();
    const DWORD id = thread->ThreadId();
    thread->Resume();
    ASSERT_TRUE(WaitHandle(done));
    EXPECT_EQ(thread->letGoOn, id) << "on the thread itself";
    EXPECT_EQ(g_deleted, 0) << "still held here";
    thread->LetGo();
    EXPECT_EQ(g_deleted, 1);
    CloseHandle(done);
}

TEST(FwThreads, FailedInitEndsTheThreadAtOnce) {
    g_deleted = 0;
    g_exits = 0;
    auto* thread = new ChatThread();
    thread->fail = true;
    ASSERT_TRUE(thread->Start(THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    HANDLE done = thread->DuplicateWaitHandle();
    thread->Resume();
    ASSERT_TRUE(WaitHandle(done));
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(g_exits, 1);
    CloseHandle(done);
}

TEST(FwThreads, ExceptionInAHandlerEndsTheLoopNotTheProcess) {
    g_deleted = 0;
    g_exits = 0;
    auto* thread = new ChatThread();
    ASSERT_TRUE(thread->Start());
    HANDLE done = thread->DuplicateWaitHandle();
    ASSERT_TRUE(WaitHandle(thread->ready));
    HWND window = thread->window;
    PostMessageA(window, kMsgThrow, 0, 0);
    ASSERT_TRUE(WaitHandle(done));
    EXPECT_EQ(g_exits, 1);
    EXPECT_EQ(g_deleted, 1);
    CloseHandle(done);
}

} // namespace
