// The program's start-up in the test's own process, against the stand-ins: the client API, the
// chat engine and the recording control registered under the control's class id. Each hub a
// test makes is prepared by Prepare before its window is made.
#pragma once

#include "BCPreferenceStore.h"
#include "KivTolvHarness.h"
#include "ZCDispatcherWindow.h"

#include <gtest/gtest.h>

#include <ole2.h>

class StartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kivtest::ProgramSetup::RegisterStandIns());
        OleInitialize(nullptr);
        ASSERT_TRUE(MakeHub());
    }
    void TearDown() override {
        EndHub();
        // A quit the logout posted would end the next loop of this process.
        MSG message;
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        OleUninitialize();
    }
    virtual void Prepare(ZCDispatcherWindow&) {}

    bool MakeHub() {
        hub = new ZCDispatcherWindow(&store);
        end = ZCDispatcherWindow::End();
        hub->SetEndRecord(&end);
        // The login goes on as after OK unless a test shows the dialog itself.
        hub->SetLoginDialog([](int) { return 1; });
        Prepare(*hub);
        return hub->CreateHub();
    }
    // The start-up as the program runs it: Start, then the hub's first turn of its loop, where
    // the rest of the start runs. A quit the start posted stays queued.
    int StartHub() {
        const int result = hub->Start();
        if (result == 0)
            HandleHubQueue();
        return result;
    }
    // Handles what the hub has posted itself so far, as its loop would.
    void HandleHubQueue() {
        bool quit = false;
        WPARAM code = 0;
        MSG message;
        while (PeekMessageA(&message, hub->Handle(), 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                code = message.wParam;
                continue;
            }
            DispatchMessageA(&message);
        }
        if (quit)
            PostQuitMessage(static_cast<int>(code));
    }
    // Only the rest of the start, without what it posts in turn.
    void FinishStart() {
        MSG message;
        while (PeekMessageA(&message, hub->Handle(), ZM_FINISH_START, ZM_FINISH_START, PM_REMOVE))
            DispatchMessageA(&message);
    }
    // Quits (which saves and shuts down) and destroys the hub.
    void EndHub() {
        if (hub && !end.gone) {
            SendMessageA(hub->Handle(), ZM_QUIT, 0, 0);
            DestroyWindow(hub->Handle());
        }
        hub = nullptr;
    }

    kivtest::ProgramSetup setup;
    BCPreferenceStore store;
    ZCDispatcherWindow::End end;
    ZCDispatcherWindow* hub = nullptr;
};
