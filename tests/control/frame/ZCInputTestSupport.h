// What the tests of the chat input, the frame's commands and its timer share: a frame whose
// site room is entered, a fixed clock for the rate meters, and typing into the input.
#pragma once

#include "ZCFrameTestSupport.h"

#include "ZCRateMeter.h"

namespace frametest {

// The rate meters' clock: it moves only when a test moves it.
inline uint32_t& RateClock() {
    static uint32_t now = 100000;
    return now;
}

inline uint32_t RateNow() {
    return RateClock();
}

// Cancels this process's dialog of that title when one shows; true when there was one.
inline bool CancelOwnDialog(const char* title) {
    HWND dialog = FindWindowA(nullptr, title);
    DWORD process = 0;
    GetWindowThreadProcessId(dialog, &process);
    if (!dialog || process != GetCurrentProcessId())
        return false;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
}

class InputFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        RateClock() = 100000;
        ZCRateMeter::SetTickSource(&RateNow);
        Set("ShowBeepNote", 0);
    }
    void TearDown() override {
        ZCRateMeter::SetTickSource(nullptr);
        FrameFixture::TearDown();
    }

    // A new frame on the browser with its site room entered (the own user Online in it).
    ZCChatFrame& NewFrame() {
        if (!browser)
            browser = BrowserWithFrame();
        else
            EXPECT_TRUE(AddFrame(browser));
        EnterRoom(browser, kSite, kSiteRoom);
        hub.Clear();
        boxes.Clear();
        return *Frame(browser);
    }
    void EndFrame() {
        if (browser && Frame(browser))
            DeleteFrame(browser);
    }

    HWND Typing(ZCChatFrame& frame) const {
        return GetWindow(frame.InputView()->Handle(), GW_CHILD);
    }
    // Types the text (in place of what the input held); the input's HTML.
    std::string Type(ZCChatFrame& frame, const std::string& text) {
        SendMessageA(Typing(frame), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return frame.InputView()->GetBuffer();
    }
    // A line whose HTML is exactly that long.
    std::string TypeHtmlOfLength(ZCChatFrame& frame, size_t length) {
        const size_t markup = Type(frame, "x").size() - 1;
        return Type(frame, std::string(length - markup, 'x'));
    }
    void Enter(ZCChatFrame& frame) { SendMessageA(Typing(frame), WM_KEYDOWN, VK_RETURN, 0x1C0001); }
    void Click(ZCChatFrame& frame, UINT id) {
        SendMessageA(frame.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(frame.GetDlgItem(static_cast<int>(id))));
    }
    void Tick(ZCChatFrame& frame, int times = 1) {
        for (int i = 0; i < times && frame.IsWindow(); ++i)
            SendMessageA(frame.Handle(), WM_TIMER, ZC_TIMER_FRAME, 0);
    }
    std::vector<tolvtest::HubMessage> Lines() const { return hub.Records(ZCD_SEND_ROOM_MESSAGE); }

    static constexpr const char* kSiteRoom = "http://site.test/page";
    HWND browser = nullptr;
};

} // namespace frametest
