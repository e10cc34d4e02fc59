// What the chat frame's tests share: the fixture with a frame on a browser stand-in, the
// blocks the main program hands a frame, and what a frame shows read back from its windows.
#pragma once

#include "BCPropertyValue.h"
#include "CKivTolvWrapperCtrl.h"
#include "KivQel.h"
#include "ZCChatFrame.h"
#include "ZCChatLineHtml.h"
#include "ZCChatLineRenderer.h"
#include "ZCControlFixture.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"
#include "ZCMessageTime.h"
#include "ZCUserTestSupport.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace frametest {

constexpr uint32_t kSite = ZX_SITE_ROOM;
constexpr uint32_t kDomain = ZX_DOMAIN_ROOM;
constexpr uint32_t kOwnNumber = 1001;

inline std::tm Noon() {
    std::tm time = {};
    time.tm_hour = 12;
    return time;
}

inline uint32_t FixedTime() {
    return 0x40302010;
}

// [u32 length][bytes], as room lines, echoes and private messages travel.
inline std::vector<uint8_t> Block(const std::vector<uint8_t>& bytes, uint32_t length) {
    std::vector<uint8_t> block;
    for (int shift = 0; shift < 32; shift += 8)
        block.push_back(static_cast<uint8_t>(length >> shift));
    block.insert(block.end(), bytes.begin(), bytes.end());
    return block;
}

inline std::vector<uint8_t> Block(const std::vector<uint8_t>& bytes) {
    return Block(bytes, static_cast<uint32_t>(bytes.size()));
}

// The record a chat view's library fills for a link under the mouse.
inline QELLINK ChatLink(const std::string& text, DWORD flags) {
    QELLINK link = {};
    link.flags = flags;
    link.cch = sizeof link.text;
    lstrcpynA(link.text, text.c_str(), sizeof link.text);
    return link;
}

// The room form of a message of that code (a text message when it takes one).
inline std::vector<uint8_t> RoomEnvelope(uint16_t code, const std::string& text = "") {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetTime(FixedTime());
    BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateTextMessage(code, text);
    envelope->SetMessage(message ? message : ZCMessageFactory::CreateMessage(code));
    return ZCRoomEnvelopeBytes(*envelope);
}

class FrameFixture : public tolvtest::ZCControlFixture {
protected:
    void SetUp() override {
        ZCControlFixture::SetUp();
        ZCChatLineHtml::SetLocalClock(&Noon);
        ZCSetMessageClock(&FixedTime);
        ownNumber = kOwnNumber;
        Set("ShowSysMessage", 1);
    }
    void TearDown() override {
        ZCControlFixture::TearDown();
        ZCChatLineHtml::SetLocalClock(nullptr);
        ZCSetMessageClock(nullptr);
    }

    void Set(const char* name, int32_t value) {
        store.GetCollection().GetOwnProperty(name)->SetInt(value);
    }
    uint32_t Setting(const char* name) {
        return store.GetCollection().GetOwnProperty(name)->GetUInt();
    }

    long Info(HWND browser, uint32_t code, int32_t parameter, const zctest::Record& record) {
        return Execute(browser, code, parameter, &record.bytes, sizeof record.bytes);
    }
    long Data(HWND browser, uint32_t code, int32_t parameter, const std::vector<uint8_t>& data) {
        return Execute(browser, code, parameter, data.data(), static_cast<uint32_t>(data.size()));
    }
    // A room named, its own user in it and joined, as the main program enters one.
    void EnterRoom(HWND browser, uint32_t room, const std::string& name) {
        ExecuteText(browser, ZXRoomCode(ZX_ROOM_ENTERING, room), 1, name);
        Execute(browser, ZXRoomCode(ZX_ROOM_CONNECTING, room), 0);
        Info(browser, ZXRoomCode(ZX_USER_INFO, room), ZCD_USER_INFO_UPDATE,
             zctest::Record(1, "Me", kOwnNumber));
        ASSERT_EQ(Execute(browser, ZXRoomCode(ZX_ROOM_JOINED, room), 0), 1);
    }
    // A public line of the user with that id: the sender is named, then the line.
    void Say(HWND browser, uint32_t room, const zctest::Record& sender,
             const std::vector<uint8_t>& envelope) {
        Info(browser, ZXRoomCode(ZX_USER_INFO, room), ZCD_USER_INFO_PUBLIC_SENDER, sender);
        Data(browser, ZXRoomCode(ZX_ROOM_DATA, room), 1, Block(envelope));
    }

    // The room's rows, by their text (the nickname), in list order.
    static std::vector<std::string> Rows(ZCChatFrame& frame, uint32_t room) {
        std::vector<std::string> rows;
        HWND list = frame.RoomList(room)->Handle();
        int count = ListView_GetItemCount(list);
        for (int i = 0; i < count; ++i) {
            char text[128] = "";
            ListView_GetItemText(list, i, 0, text, sizeof text);
            rows.push_back(text);
        }
        return rows;
    }
    static std::string Html(ZCChatFrame& frame, uint32_t room) {
        return frame.ChatView(room)->GetBuffer();
    }
    // What the renderer writes for a chat line: its head, then its body.
    std::string ExpectedLine(ZCChatFrame& frame, const std::string& label, const std::string& nick,
                             const std::string& body, bool own) {
        ZCQelWindow scratch;
        EXPECT_TRUE(scratch.Create(0xE2C9, 0, RECT{0, 0, 100, 100}, frame.Handle(), 1));
        ZCChatLineRenderer::AddChatLine(*frame.InputView(), scratch, label, body, nick,
                                        ZCChatLineRenderer::TimeStamp(), own, false);
        std::string html = scratch.GetBuffer();
        scratch.DestroyWindow();
        return html;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> sounds;
        for (const tolvtest::HubMessage& message : hub.Received(ZM_PLAY_SOUND))
            sounds.push_back(message.text);
        return sounds;
    }
};

inline bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace frametest
