// A hub of the test's own, with a recording frame control and chat engine around
// it, on the test's thread.
#pragma once

#include "BCPreferenceStore.h"
#include "FwPump.h"
#include "RecordingChatEngine.h"
#include "RecordingFrameControl.h"
#include "ZCDispatcherWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class HubFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hub = new ZCDispatcherWindow(&store);
        hub->SetEndRecord(&end);
        ASSERT_TRUE(hub->CreateHub());
        control.SetHub(hub->Handle());
        hub->SetFrameControl(&control);
        hub->SetEngine(&engine);
        hub->Session().ownerNumber = 4711;
    }
    void TearDown() override {
        if (!end.gone)
            DestroyWindow(hub->Handle());
        DrainQuit();
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(hub->Handle(), message, wParam, lParam);
    }
    LRESULT SendRecord(uint32_t kind, ULONG_PTR dwData, const void* data, size_t size) {
        COPYDATASTRUCT copy = {dwData, static_cast<DWORD>(size), const_cast<void*>(data)};
        return Send(WM_COPYDATA, kind, reinterpret_cast<LPARAM>(&copy));
    }
    void GoOnline() { hub->Connection().SetState(ZCONN_ONLINE); }

    // Handles what is queued the way the program's loop does; true when WM_QUIT came.
    bool Pump() {
        bool quit = false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                continue;
            }
            if (!fw::FwPump::PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        return quit;
    }
    void DrainQuit() {
        MSG message;
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    BCPreferenceStore store;
    ZCDispatcherWindow::End end;
    ZCDispatcherWindow* hub = nullptr;
    RecordingFrameControl control;
    RecordingChatEngine engine;
};
