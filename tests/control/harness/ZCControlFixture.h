// The one fixture of the chat frame control's tests. Each test gets, in its own process:
//  - the fake hub (ZCTestHub), the dispatcher window the control answers;
//  - the control, built into the test program and hosted as the main program hosts it: made by
//    its class id as a hidden child of the hub, called by DISPID through IDispatch;
//  - the objects the main program lends it (a preference store, a statistics block, the own
//    number), lent by Initialize();
//  - browser stand-ins (the "other" copy, which no launch hook reacts to) as the frames'
//    browsers, each started on first use and ended with the test;
//  - the box watcher, which answers the control's message boxes.
// Tests reach the control object and its frames directly too (Control(), Frame()).
#pragma once

#include "BCPreferenceStore.h"
#include "BrowserDriver.h"
#include "FwControlSite.h"
#include "ZCBoxWatcher.h"
#include "ZCSessionStatistics.h"
#include "ZCTestHub.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CKivTolvWrapperCtrl;
class ZCChatFrame;

namespace tolvtest {

class ZCControlFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control through its dispatch methods, as the main program calls it.
    long Initialize();
    HWND AddFrame(HWND browser);
    bool DeleteFrame(HWND browser);
    long Execute(HWND browser, uint32_t code, int32_t parameter = 0, const void* data = nullptr,
                 uint32_t size = 0);
    // With a text and its length as the data (ZX_ROOM_ENTERING and the like).
    long ExecuteText(HWND browser, uint32_t code, int32_t parameter, const std::string& text);
    // A browser with an initialized control's new frame on it; fails the test when it cannot.
    HWND BrowserWithFrame(int index = 1);

    // Closes the control as the main program does when it ends; Control() is then invalid.
    void DestroyControl();
    CKivTolvWrapperCtrl& Control() const { return *m_control; }
    const fw::FwDispatchCaller& Dispatch() const { return m_site.Caller(); }
    // The control's first frame of that browser window, or null.
    ZCChatFrame* Frame(HWND browser) const;
    // The frame window of the browser stand-in number index (1-based): each runs in a process
    // of its own, started on first use.
    HWND Browser(int index = 1);
    kivtest::BrowserProcess& BrowserProcessOf(int index);

    // Handles this thread's messages until the condition holds; false after the deadline.
    static bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);
    // Handles what is queued now.
    static void Pump();

    // Lent by Initialize(); set them before.
    BCPreferenceStore store;
    ZCSessionStatistics statistics;
    uint32_t ownNumber = 1001;

    ZCTestHub hub;
    ZCBoxWatcher boxes;

private:
    HRESULT HostControl();

    bool m_oleStarted = false;
    DWORD m_classCookie = 0;
    fw::FwControlSite m_site;
    CKivTolvWrapperCtrl* m_control = nullptr;
    std::vector<std::unique_ptr<kivtest::BrowserProcess>> m_browsers;
};

// A text of the record's bytes, for messages that compare records.
std::string Hex(const std::vector<uint8_t>& bytes);

} // namespace tolvtest
