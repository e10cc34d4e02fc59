// The records the control sends to the dispatcher window, as the hub sees them, and how the
// control finds the hub.
#include "BCPropertyValue.h"
#include "Bytes.h"
#include "ZCControlFixture.h"
#include "ZCDispatcherLink.h"
#include "ZCDispatcherProtocol.h"
#include "ZCMessageFactory.h"
#include "ZCMessageTime.h"

#include <thread>

using namespace tolvtest;

namespace {

constexpr uint32_t kTime = 0x55667788;

uint32_t FixedClock() {
    return kTime;
}

class Records : public ZCControlFixture {
protected:
    void SetUp() override {
        ZCControlFixture::SetUp();
        ZCSetMessageClock(&FixedClock);
    }
    void TearDown() override {
        ZCSetMessageClock(nullptr);
        ZCControlFixture::TearDown();
    }
};

// Stands for a room user: the link only keeps the pointer.
ZCChatUser* const kAddressee = reinterpret_cast<ZCChatUser*>(0x1234);

// The room envelope's block, after what a record puts in front of it.
Bytes Envelope(Bytes front = Bytes()) {
    return front.U16(4).U32(kTime);
}

TEST_F(Records, EachRecordReachesTheHubWithItsKindAndBytes) {
    HWND browser = reinterpret_cast<HWND>(0x00ABCDEF);
    BCOwnInfoStore ownInfo;
    BCPropertyContainer& set = ownInfo.GetCollection();
    set.GetOwnProperty("Description")->SetString("");
    set.GetOwnProperty("NickName")->SetString("");
    for (int i = 0; i < 4; ++i)
        set.GetOwnProperty("InterestText")->GetElement(i)->SetString("");
    const std::string room(22, 'r');

    const struct {
        const char* name;
        std::function<bool()> send;
        uint32_t kind;
        ULONG_PTR dwData;
        Bytes bytes;
    } cases[] = {
        {"chat line",
         [&] {
             return bool(
                 SendRoomMessage(browser, ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, "hi")));
         },
         ZCD_SEND_ROOM_MESSAGE, 0x00ABCDEF, Envelope().U8(0x6D).U8(0x43).U16(2).Text("hi")},
        {"beep",
         [&] { return bool(SendRoomMessage(browser, ZCMessageFactory::CreateMessage(ZMSG_BEEP))); },
         ZCD_SEND_ROOM_MESSAGE, 0x00ABCDEF, Envelope().U8(0x70).U8(0x42)},
        {"chat open to user 7 of the site room",
         [&] {
             return bool(SendUserMessage(browser, kAddressee, 7,
                                         ZCMessageFactory::CreateTextMessage(ZMSG_CHAT_OPEN, ""),
                                         ZCD_SELECT_SITE_ROOM));
         },
         ZCD_SEND_USER_MESSAGE, 0x00ABCDEF,
         Envelope(Bytes().U32(7).U32(0)).U8(0x6F).U8(0x43).U16(0)},
        {"whisper in the current room",
         [&] {
             return bool(SendUserMessage(browser, kAddressee, 9,
                                         ZCMessageFactory::CreateTextMessage(ZMSG_WHISPER, "ab"),
                                         ZCD_SELECT_CURRENT_ROOM));
         },
         ZCD_SEND_USER_MESSAGE, 0x00ABCDEF,
         Envelope(Bytes().U32(9).U32(0xFFFFFFFF)).U8(0x70).U8(0x57).U16(2).Text("ab")},
        {"keep-alive", [&] { return SendRoomKeepAlive(room) != 0; }, ZCD_ROOM_KEEPALIVE, 0,
         Bytes().Text(room, true)},
        {"mail to", [&] { return SendMailTo("joe@x.com") != 0; }, ZCD_MAIL_TO, 0,
         Bytes().Text("joe@x.com", true)},
        {"own information", [&] { return SendOwnInfo(0, set) != 0; }, ZCD_OWN_INFO, 0,
         Bytes()
             .U32(0)
             .Counted("")
             .U32(1)
             .Counted("")
             .U32(0)
             .Counted("")
             .U32(0)
             .Counted("")
             .U32(0)
             .Counted("")
             .U32(0)
             .Counted("")
             .U32(0)},
    };
    for (const auto& c : cases) {
        hub.Clear();
        EXPECT_TRUE(c.send()) << c.name;
        ASSERT_EQ(hub.Messages().size(), 1u) << c.name;
        const HubMessage& record = hub.Messages()[0];
        EXPECT_EQ(record.message, static_cast<UINT>(WM_COPYDATA)) << c.name;
        EXPECT_EQ(record.wParam, c.kind) << c.name;
        EXPECT_EQ(record.dwData, c.dwData) << c.name;
        EXPECT_FALSE(record.posted) << c.name;
        EXPECT_EQ(Hex(record.bytes), Hex(c.bytes.Get())) << c.name;
    }
    EXPECT_EQ(cases[4].bytes.Size(), 23u);
    EXPECT_EQ(cases[6].bytes.Size(), 46u);
}

TEST_F(Records, TheSentEnvelopeIsTheSendersRecordOfWhatWentOut) {
    BCRefPtr<ZCMessageEnvelope> room =
        SendRoomMessage(nullptr, ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, "x"));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetKind(), ZENV_SENT);
    EXPECT_EQ(room->GetPeer(), nullptr);
    EXPECT_EQ(room->GetTime(), kTime);
    EXPECT_EQ(ZCMessageText(room->GetMessage()), "x");

    BCRefPtr<ZCMessageEnvelope> user = SendUserMessage(
        nullptr, kAddressee, 7, ZCMessageFactory::CreateTextMessage(ZMSG_WHISPER, "y"), 1);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->GetPeer(), kAddressee);
    EXPECT_EQ(user->GetPeerId(), 7u);

    // Nothing to send: nothing sent.
    hub.Clear();
    EXPECT_FALSE(SendRoomMessage(nullptr, BCRefPtr<ZCChatMessage>()));
    EXPECT_FALSE(
        SendUserMessage(nullptr, nullptr, 7, ZCMessageFactory::CreateMessage(ZMSG_BEEP), 0));
    EXPECT_FALSE(SendUserMessage(nullptr, kAddressee, 7, BCRefPtr<ZCChatMessage>(), 0));
    EXPECT_FALSE(SendRoomMessage(
        nullptr, ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, std::string(70000, 'x'))));
    EXPECT_TRUE(hub.Messages().empty());
}

TEST_F(Records, AHubThatRefusesTheLineGetsItButTheSenderKeepsNoRecord) {
    hub.AnswerRecord(ZCD_SEND_ROOM_MESSAGE, 0);
    EXPECT_FALSE(SendRoomMessage(nullptr, ZCMessageFactory::CreateMessage(ZMSG_BEEP)));
    EXPECT_EQ(hub.Records(ZCD_SEND_ROOM_MESSAGE).size(), 1u);
}

TEST_F(Records, WithoutTheHubNothingIsSentAndTheNextSendLooksAgain) {
    hub.Destroy();
    EXPECT_EQ(FindDispatcher(), nullptr);
    EXPECT_FALSE(SendRoomMessage(nullptr, ZCMessageFactory::CreateMessage(ZMSG_BEEP)));
    EXPECT_EQ(SendToDispatcher(ZM_GET_STATE, 0, 0), 0);
    EXPECT_FALSE(PostToDispatcher(ZM_FRAME_CLOSED, 0, 0));

    ASSERT_TRUE(hub.Create());
    EXPECT_TRUE(SendRoomMessage(nullptr, ZCMessageFactory::CreateMessage(ZMSG_BEEP)));
    EXPECT_EQ(hub.Records(ZCD_SEND_ROOM_MESSAGE).size(), 1u);
    hub.Clear();

    // A hub that went after it was found is looked up again, never sent to through its old
    // handle.
    HWND old = hub.Handle();
    hub.Destroy();
    ASSERT_TRUE(hub.Create());
    EXPECT_NE(hub.Handle(), old);
    EXPECT_EQ(FindDispatcher(), hub.Handle());
    EXPECT_TRUE(SendRoomMessage(nullptr, ZCMessageFactory::CreateMessage(ZMSG_BEEP)));
    EXPECT_EQ(hub.Records(ZCD_SEND_ROOM_MESSAGE).size(), 1u);
}

TEST_F(Records, AWindowOfAnotherProgramUnderTheHubsTitleIsNotTheHub) {
    hub.Destroy();
    kivtest::ChildProcess foreign;
    ASSERT_TRUE(foreign.Start(kivtest::ProgramDir() + "\\tolvwrap_foreign_hub.exe", ""));
    ASSERT_TRUE(
        PumpUntil([&] { return FindWindowA(nullptr, kZCDispatcherWindowTitle) != nullptr; }));
    EXPECT_EQ(FindDispatcher(), nullptr);
    EXPECT_EQ(SendToDispatcher(ZM_GET_STATE, 0, 0), 0) << "its answer (77) must not count";
    EXPECT_EQ(SendMailTo("joe@x.com"), 0);

    ASSERT_TRUE(hub.Create());
    EXPECT_EQ(FindDispatcher(), hub.Handle());
    EXPECT_EQ(SendMailTo("joe@x.com"), 1);
}

TEST_F(Records, PostedMessagesArriveThroughTheQueue) {
    EXPECT_TRUE(PostToDispatcher(ZM_FRAME_CLOSED, 0, 0));
    EXPECT_TRUE(hub.Messages().empty());
    ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_FRAME_CLOSED) == 1; }));
    EXPECT_TRUE(hub.Received(ZM_FRAME_CLOSED)[0].posted);
}

TEST_F(Records, APrivateChatsThreadSendsThroughTheMainThread) {
    bool sent = false;
    std::thread chat([&] {
        sent = bool(SendRoomMessage(nullptr, ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, "t")));
    });
    ASSERT_TRUE(PumpUntil([&] { return hub.Records(ZCD_SEND_ROOM_MESSAGE).size() == 1; }));
    chat.join();
    EXPECT_TRUE(sent);
}

} // namespace
