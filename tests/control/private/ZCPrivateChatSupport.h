// What the private chats' tests share: a frame in a site room and a domain room that both hold
// bob (id 7, Kiv#12345), the chats of that frame found and read through their windows, and a
// watchdog that ends the test program when a scenario hangs.
#pragma once

#include "ZCFrameTestSupport.h"

#include "BCWindowRegistry.h"
#include "KivQel.h"
#include "ZCMessageCodes.h"
#include "ZCPrivateChatDialog.h"
#include "ZCPrivateChatThread.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace privatetest {

using namespace frametest;

constexpr char kSiteRoom[] = "http://a.b/page";
constexpr char kDomainRoom[] = "domain::http://a.b";
constexpr uint32_t kBobId = 7;
constexpr uint32_t kBobNumber = 12345;
constexpr DWORD kTimeoutMs = 15000;

inline const char* RoomNameOf(uint32_t room) {
    return room == kDomain ? kDomainRoom : kSiteRoom;
}

// Ends the whole test program when the scope is not left in time: a hang is a failure that a
// deadline inside the scope could not report.
class Watchdog {
public:
    Watchdog(const char* what, DWORD seconds)
        : m_done(CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_thread([this, what, seconds] {
              if (WaitForSingleObject(m_done, seconds * 1000) == WAIT_TIMEOUT) {
                  std::fprintf(stderr, "watchdog: \"%s\" did not end within %lu s\n", what,
                               static_cast<unsigned long>(seconds));
                  std::fflush(stderr);
                  TerminateProcess(GetCurrentProcess(), 3);
              }
          }) {}
    ~Watchdog() {
        SetEvent(m_done);
        m_thread.join();
        CloseHandle(m_done);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    HANDLE m_done;
    std::thread m_thread;
};

inline std::string QelBuffer(HWND pane) {
    if (!pane)
        return std::string();
    DWORD length = 0, first = 0, what = 0xFF;
    const char* html = GetQelBuffer(pane, &length, &first, &what);
    return html ? std::string(html, length) : std::string();
}

inline int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PrivateChatFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        ZCChatFrame::SetUserInfoDialogRunner(nullptr);
        browser = BrowserWithFrame();
        frame = Frame(browser);
        ASSERT_NE(frame, nullptr);
        for (uint32_t room : {kSite, kDomain}) {
            EnterRoom(browser, room, RoomNameOf(room));
            Info(browser, ZXRoomCode(ZX_USER_INFO, room), ZCD_USER_INFO_UPDATE, Bob());
        }
    }
    void TearDown() override {
        // Whatever a test left open ends with its frame.
        if (frame)
            DeleteFrame(browser);
        EXPECT_TRUE(PumpUntil([] { return TheWindowRegistry().GetCount() == 0; }, kTimeoutMs))
            << "every chat ended";
        ZCChatFrame::SetUserInfoDialogRunner(nullptr);
        FrameFixture::TearDown();
    }

    static zctest::Record Bob(const std::string& nick = "bob") {
        return zctest::Record(kBobId, nick, kBobNumber);
    }
    BCRefPtr<ZCChatUser> Peer(uint32_t room = kSite) const {
        return frame->RoomList(room)->FindUserById(kBobId);
    }
    BCRefPtr<ZCChatUser> Own(uint32_t room = kSite) const {
        return frame->RoomList(room)->GetOwnUser();
    }

    // The chat of bob in the room, held; null when there is none.
    static BCRefPtr<ZCPrivateChatThread> Chat(uint32_t room = kSite) {
        return BCRefPtr<ZCPrivateChatThread>(dynamic_cast<ZCPrivateChatThread*>(
            TheWindowRegistry().Hold(BCWR_TAG_CHAT, kBobId, RoomNameOf(room)).Get()));
    }
    static HWND ChatWindow(uint32_t room = kSite) {
        BCRefPtr<ZCPrivateChatThread> chat = Chat(room);
        HWND window = chat ? chat->DialogWindow() : nullptr;
        return window && IsWindow(window) ? window : nullptr;
    }
    // Opens bob's chat of the room as the room list does, and waits for its window.
    HWND Open(uint32_t room = kSite) {
        frame->OpenPrivateChat(Own(room), Peer(room), RoomNameOf(room));
        HWND window = nullptr;
        EXPECT_TRUE(PumpUntil(
            [&] { return (window = ChatWindow(room)) && IsWindowVisible(window); }, kTimeoutMs))
            << "the chat window of room " << room;
        return window;
    }
    static bool TakeForeground(HWND window) {
        return PumpUntil(
            [&] {
                SetForegroundWindow(window);
                return GetForegroundWindow() == window;
            },
            kTimeoutMs);
    }
    static std::string History(HWND chat) {
        return QelBuffer(GetDlgItem(chat, ZC_PRIVATE_HISTORY));
    }
    static HWND Input(HWND chat) { return GetDlgItem(chat, ZC_PRIVATE_INPUT); }
    // Types the text into the chat's input, as the user types.
    static void Type(HWND chat, const std::string& text) {
        HWND typing = GetWindow(Input(chat), GW_CHILD);
        SendMessageA(typing, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    // A private line of bob's to the own user, as the main program hands it on.
    void FromBob(uint32_t room, const std::string& words, uint16_t code = ZMSG_WHISPER) {
        Info(browser, ZXRoomCode(ZX_USER_INFO, room), ZCD_USER_INFO_PRIVATE_SENDER, Bob());
        Data(browser, ZXRoomCode(ZX_ROOM_DATA, room), 2, Block(RoomEnvelope(code, words)));
    }
    // A line the own user sent bob from another frame of the room.
    void ToBob(uint32_t room, const std::string& words) {
        Data(browser, ZXRoomCode(ZX_PRIVATE_ECHO, room), static_cast<int32_t>(kBobId),
             Block(RoomEnvelope(ZMSG_WHISPER, words)));
    }
    static bool ThreadsGone() { return TheWindowRegistry().GetCount() == 0; }

    HWND browser = nullptr;
    ZCChatFrame* frame = nullptr;
};

} // namespace privatetest
