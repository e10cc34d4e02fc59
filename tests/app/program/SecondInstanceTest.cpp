#include "KivTolvHarness.h"

#include "ZCDispatcherProtocol.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

// A window of this test titled like the program's hub, standing for a running first instance:
// it answers ZM_GET_ACTIVE_FRAME as told and records what reaches it.
class FakeRunningInstance {
public:
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool sent;
    };

    explicit FakeRunningInstance(LRESULT activeFrame) : m_activeFrame(activeFrame) {
        m_mutex = CreateMutexA(nullptr, FALSE, "KivTavelonMutex");
        WNDCLASSA type = {};
        type.lpfnWndProc = &Procedure;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "FakeRunningInstance";
        RegisterClassA(&type);
        m_window = CreateWindowExA(0, type.lpszClassName, kZCDispatcherWindowTitle, 0, 0, 0, 0, 0,
                                   nullptr, nullptr, type.hInstance, nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~FakeRunningInstance() {
        DestroyWindow(m_window);
        CloseHandle(m_mutex);
    }
    bool Ok() const { return m_window && m_mutex; }
    const std::vector<Received>& Messages() const { return m_received; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self =
            reinterpret_cast<FakeRunningInstance*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message >= WM_USER) {
            self->m_received.push_back({message, wParam, lParam, InSendMessage() != FALSE});
            if (message == ZM_GET_ACTIVE_FRAME)
                return self->m_activeFrame;
            return 1;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    LRESULT m_activeFrame;
    HANDLE m_mutex = nullptr;
    HWND m_window = nullptr;
    std::vector<Received> m_received;
};

TEST(SecondInstance, WithSettingsTheRunningOneOpensItsPreferences) {
    FakeRunningInstance first(0);
    ASSERT_TRUE(first.Ok());
    kivtest::ProgramRun second;
    ASSERT_TRUE(second.Launch("/settings"));
    EXPECT_GE(second.WaitExit(), 0);
    kivtest::WaitUntil([] { return false; }, 100); // what was posted arrives
    ASSERT_EQ(first.Messages().size(), 1u);
    EXPECT_EQ(first.Messages()[0].message, ZM_SHOW_PREFERENCES);
    EXPECT_EQ(first.Messages()[0].wParam, 0u);
    EXPECT_EQ(first.Messages()[0].lParam, -1);
    EXPECT_FALSE(first.Messages()[0].sent) << "posted, not sent";
    EXPECT_TRUE(kivtest::MessageBoxesOf(second.Pid()).empty());
}

TEST(SecondInstance, BeforeTheLoginEndsSilently) {
    FakeRunningInstance first(-1);
    ASSERT_TRUE(first.Ok());
    kivtest::ProgramRun second;
    ASSERT_TRUE(second.Launch());
    EXPECT_GE(second.WaitExit(), 0) << "no message box holds it up";
    ASSERT_EQ(first.Messages().size(), 1u);
    EXPECT_EQ(first.Messages()[0].message, ZM_GET_ACTIVE_FRAME);
    EXPECT_EQ(first.Messages()[0].wParam, 0u);
    EXPECT_EQ(first.Messages()[0].lParam, 1);
}

TEST(SecondInstance, AfterTheLoginSaysAnotherInstanceRuns) {
    FakeRunningInstance first(0);
    ASSERT_TRUE(first.Ok());
    kivtest::ProgramRun second;
    ASSERT_TRUE(second.Launch("http://a.b/"));
    kivtest::ShownBox box;
    ASSERT_TRUE(kivtest::WaitForMessageBox(second.Pid(), box));
    EXPECT_EQ(box.caption, "Kiv Tolv");
    EXPECT_EQ(box.text, "Another instance of Kiv Tolv is currently running");
    kivtest::AnswerMessageBox(box);
    EXPECT_GE(second.WaitExit(), 0);
    EXPECT_EQ(kivtest::FindHubOf(second.Pid()), nullptr);
}

TEST(SecondInstance, WithoutAWindowToHandOverToEndsSilently) {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "KivTavelonMutex");
    ASSERT_NE(mutex, nullptr);
    kivtest::ProgramRun second;
    ASSERT_TRUE(second.Launch("/settings"));
    EXPECT_GE(second.WaitExit(), 0);
    CloseHandle(mutex);
}

TEST(FirstInstance, HoldsTheMutexAndAnswersAsItsHub) {
    kivtest::ProgramSetup setup;
    kivtest::ProgramRun first;
    ASSERT_TRUE(first.Launch());
    ASSERT_NE(first.WaitHub(), nullptr);
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, "KivTavelonMutex");
    EXPECT_NE(mutex, nullptr) << "the launch hook finds the program by it";
    if (mutex)
        CloseHandle(mutex);
    EXPECT_EQ(first.Send(ZM_BAR_OFFSET_QUERY), 0);

    // A second start hands its request over and leaves the first one running.
    kivtest::ProgramRun second;
    ASSERT_TRUE(second.Launch("/settings"));
    EXPECT_GE(second.WaitExit(), 0);
    EXPECT_TRUE(first.Running());

    EXPECT_GE(first.Quit(), 0);
}

} // namespace
