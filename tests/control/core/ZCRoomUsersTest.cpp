#include "ZCUserTestSupport.h"

#include "BCMemoryStream.h"
#include "BCPropertyValue.h"
#include "ZCUserInfoMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

using zctest::Envelope;
using zctest::FakeFrame;
using zctest::FakeView;
using zctest::LogListener;
using zctest::Record;
using zctest::TypeName;

namespace {

using Log = std::vector<std::string>;

constexpr uint32_t kOwnNumber = 777;

class RoomUsersTest : public ::testing::Test {
protected:
    explicit RoomUsersTest(bool domain = false) : room(&frame, domain) {
        room.SetView(&view);
        room.SetRoomName("http://a.example/");
        room.SetOwnNumber(kOwnNumber, &mutex);
    }

    uint32_t Add(const ZCUserInfoRecord& record) {
        std::string before, after;
        return room.AddOrUpdateUser(record, before, after, nullptr);
    }
    // The own user Online, then Bob (id 2) and Carl (id 3), in a connected room.
    void Enter() {
        room.SetConnected(true);
        Add(Record(1, "me", kOwnNumber));
        Add(Record(2, "Bob", 200));
        Add(Record(3, "Carl", 0));
        frame.Take();
    }
    BCRefPtr<ZCChatUser> User(uint32_t id) { return room.FindUserById(id); }
    bool Deliver(uint16_t type, uint32_t from) {
        return room.DeliverUserMessage(Envelope(type, User(from).Get()));
    }

    BCPreferenceStore preferences; // the module's store
    // Of the tests' own: other test programs' frames take the system's mutex meanwhile.
    ZCUserInfoMutex mutex{"KivTolvTestUserInfoMutex"};
    FakeFrame frame;
    FakeView view;
    ZCRoomUsers room;
};

TEST_F(RoomUsersTest, OwnRecordEntersTheRoomOnceAndOthersFollowInOrder) {
    EXPECT_TRUE(view.blinking);
    EXPECT_EQ(Add(Record(2, "Bob", 200)), ZC_USER_ADDED);
    EXPECT_EQ(view.columns, 0) << "no own user yet";
    EXPECT_EQ(room.GetBackground(), ZC_ROOM_BACKGROUND_EMPTY);

    std::string before = "x", after = "x";
    int dummy = 0;
    EXPECT_EQ(room.AddOrUpdateUser(Record(1, "me", kOwnNumber).Status(ZSTATUS_AWAY), before, after,
                                   reinterpret_cast<ZCQelWindow*>(&dummy)),
              ZC_USER_ADDED);
    EXPECT_EQ(frame.Take(), (Log{"joined", "entered", "status 2"}));
    EXPECT_EQ(view.columns, 4);
    EXPECT_EQ(view.background, ZC_ROOM_BACKGROUND_ENTERED);
    EXPECT_FALSE(view.animation);
    ASSERT_TRUE(room.GetOwnUser());
    EXPECT_TRUE(room.GetOwnUser()->IsOwnUser());
    EXPECT_EQ(room.GetUsers()[0].Get(), room.GetOwnUser().Get());

    EXPECT_EQ(Add(Record(1, "me", kOwnNumber).Status(ZSTATUS_AWAY)), ZC_USER_UPDATED);
    EXPECT_EQ(Add(Record(4, "anna", 0)), ZC_USER_ADDED);
    EXPECT_EQ(Add(Record(2, "Bob", 200).Description("golf")), ZC_USER_UPDATED);
    EXPECT_EQ(view.Nicknames(), "me anna Bob") << "own user first, then sorted";
    EXPECT_EQ(room.GetUsers().size(), 3u);
    EXPECT_EQ(room.GetUsers()[2]->GetNickname(), "anna") << "the array keeps joining order";
    EXPECT_EQ(before, "x") << "no rename, names untouched";
}

TEST_F(RoomUsersTest, RenameHandsBackBothNamesCut) {
    Enter();
    std::string before, after;
    const std::string longName(200, 'r');
    EXPECT_EQ(room.AddOrUpdateUser(Record(2, longName, 200), before, after, nullptr),
              ZC_USER_RENAMED);
    EXPECT_EQ(before, "Bob");
    EXPECT_EQ(after, std::string(127, 'r'));
    EXPECT_EQ(User(2)->GetNickname(), longName.substr(0, 127)) << "the field holds 127";
}

TEST_F(RoomUsersTest, OwnNumberMakesTheOwnUserOnlyOnceAndNeverWhenUnknown) {
    ZCRoomUsers unnumbered(&frame, false);
    unnumbered.SetView(&view);
    std::string a, b;
    unnumbered.AddOrUpdateUser(Record(8, "anon", 0), a, b, nullptr);
    EXPECT_FALSE(unnumbered.GetOwnUser()) << "own number 0 matches nobody";
    unnumbered.DeleteAllUsers();

    Enter();
    EXPECT_EQ(Add(Record(9, "me again", kOwnNumber)), ZC_USER_ADDED);
    EXPECT_EQ(room.GetOwnUser()->GetId(), 1u) << "the same number a second time is another user";
    EXPECT_EQ(view.Nicknames(), "me Bob Carl me again");
}

struct ChatStateCase {
    const char* name;
    bool connected;
    uint32_t ownStatus;
    bool paneShown;
    Log sent;
};

class DomainRoomUsersTest : public RoomUsersTest {
protected:
    DomainRoomUsersTest() : RoomUsersTest(true) {}
};

TEST_F(DomainRoomUsersTest, NewUserHearsTheChatPaneStateWhileTheOwnUserIsOnline) {
    const ChatStateCase cases[] = {
        {"shown", true, ZSTATUS_ONLINE, true, {"send Co to 9 room 1"}},
        {"hidden", true, ZSTATUS_ONLINE, false, {"send Cc to 9 room 1"}},
        {"away", true, ZSTATUS_AWAY, true, {}},
        {"not connected", false, ZSTATUS_ONLINE, true, {}},
    };
    for (const ChatStateCase& c : cases) {
        room.ClearRoom();
        room.SetConnected(c.connected);
        Add(Record(1, "me", kOwnNumber).Status(static_cast<uint8_t>(c.ownStatus)));
        frame.chatPaneShown = c.paneShown;
        frame.Take();
        Add(Record(9, "Dora", 900));
        EXPECT_EQ(frame.Take(), c.sent) << c.name;
    }
}

TEST_F(RoomUsersTest, ChatStateGoesToEveryoneWithTheRoomOnDisplay) {
    Enter();
    frame.domainDisplayed = true;
    room.BroadcastChatState();
    EXPECT_EQ(frame.Take(),
              (Log{"send Cc to 1 room 0", "send Cc to 2 room 0", "send Cc to 3 room 0"}))
        << "the other room is on display";
    frame.domainDisplayed = false;
    room.RefreshAll(true);
    EXPECT_EQ(frame.Take(),
              (Log{"send Co to 1 room 0", "send Co to 2 room 0", "send Co to 3 room 0"}));
    room.GetOwnUser()->SetStatus(ZSTATUS_AWAY);
    room.RefreshAll(true);
    EXPECT_TRUE(frame.Take().empty());
    room.SetConnected(false);
    room.RefreshAll(false);
    EXPECT_TRUE(frame.Take().empty());
}

TEST_F(RoomUsersTest, LeavingUsersGoWithWhereTheyWent) {
    std::string goneTo = "unchanged";
    EXPECT_FALSE(room.RemoveUserByRecord(Record(2, "Bob", 200), goneTo)) << "no own user";
    Enter();
    EXPECT_EQ(room.SetUserGoneTo(2, std::string(300, 'g')), 300u);
    EXPECT_EQ(room.SetUserGoneTo(42, "x"), 0u);
    EXPECT_TRUE(room.RemoveUserByRecord(Record(2, "Bob", 200), goneTo));
    EXPECT_EQ(goneTo, std::string(259, 'g'));
    EXPECT_FALSE(room.FindUserById(2));
    EXPECT_FALSE(room.RemoveUserByRecord(Record(2, "Bob", 200), goneTo));

    EXPECT_FALSE(room.RemoveUserByRecord(Record(1, "new me", kOwnNumber), goneTo));
    EXPECT_EQ(room.GetOwnUser()->GetNickname(), "new me") << "the own record updates";
    EXPECT_EQ(view.Nicknames(), "new me Carl");
}

struct DeliveryCase {
    const char* name;
    uint16_t type;
    bool kept;
    std::string pending; // the sender's pending types, first first
    int history;
    Log heard;
};

std::string PendingTypes(const BCRefPtr<ZCChatUser>& user) {
    std::string types;
    for (int32_t i = 0; i < user->GetPendingCount(); ++i)
        types += (types.empty() ? "" : " ") + TypeName(ZCEnvelopeType(user->GetPendingAt(i)));
    return types;
}

TEST_F(RoomUsersTest, MessagesToTheOwnUserBecomePendingEventsByType) {
    const DeliveryCase cases[] = {
        {"private line", ZMSG_WHISPER, true, "Bp Wp", 0, {"received Wp"}},
        {"chat open", ZMSG_CHAT_OPEN, true, "Bp", 1, {}},
        {"chat closed", ZMSG_CHAT_CLOSED, true, "Bp", 1, {}},
        {"number request", ZMSG_NUMBER_REQUEST, true, "RI Bp", 0, {}},
        {"number sent", ZMSG_NUMBER_SENT, true, "SI Bp", 0, {}},
        {"declined", ZMSG_NUMBER_DECLINED, true, "DI Bp", 0, {}},
        {"accepted", ZMSG_NUMBER_ACCEPTED, true, "AI Bp", 0, {}},
        {"number data request is asked", ZMSG_NUMBER_DATA_REQUEST, true, "RD Bp", 0, {}},
        {"other", ZMSG_CHAT, true, "Bp Cm", 0, {"received Cm"}},
    };
    for (const DeliveryCase& c : cases) {
        room.DeleteAllUsers();
        Enter();
        BCRefPtr<ZCChatUser> bob = User(2);
        ASSERT_TRUE(Deliver(ZMSG_BEEP, 2));
        LogListener listener;
        bob->AddListener(&listener);
        listener.log.clear();
        EXPECT_EQ(room.AcceptsUserMessage(Envelope(c.type, bob.Get())),
                  c.type != ZMSG_NUMBER_REQUEST && c.type != ZMSG_NUMBER_SENT &&
                      c.type != ZMSG_NUMBER_DECLINED && c.type != ZMSG_NUMBER_ACCEPTED)
            << c.name;
        EXPECT_EQ(Deliver(c.type, 2), c.kept) << c.name;
        EXPECT_EQ(PendingTypes(bob), c.pending) << c.name;
        EXPECT_EQ(bob->GetHistoryCount(), c.history) << c.name;
        EXPECT_EQ(listener.log, c.heard) << c.name;
        bob->RemoveListener(&listener);
    }
}

// Every user's pending types, "nick:types" in the user array's order, for users with some.
std::string AllPending(const ZCRoomUsers& room) {
    std::string all;
    for (const BCRefPtr<ZCChatUser>& user : room.GetUsers()) {
        if (user->GetPendingCount() == 0)
            continue;
        std::string types = PendingTypes(user);
        std::replace(types.begin(), types.end(), ' ', ',');
        all += (all.empty() ? "" : " ") + user->GetNickname() + ":" + types;
    }
    return all;
}

struct Step {
    const char* name;
    std::function<uint32_t()> act;
    uint32_t result;
    const char* rows;
    const char* pending;
};

TEST_F(RoomUsersTest, RecordsAndMessagesInSequenceMakeTheRoom) {
    auto add = [this](ZCUserInfoRecord record) { return [this, record] { return Add(record); }; };
    auto deliver = [this](uint16_t type, uint32_t from) {
        return [this, type, from] { return Deliver(type, from) ? 1u : 0u; };
    };
    auto remove = [this](uint32_t id) {
        return [this, id] {
            std::string goneTo;
            return room.RemoveUserByRecord(Record(id, "", 0, 0), goneTo) ? 1u : 0u;
        };
    };
    const Step steps[] = {
        {"Bob before the own user", add(Record(2, "Bob", 200)), ZC_USER_ADDED, "Bob", ""},
        {"a line before the own user", deliver(ZMSG_WHISPER, 2), 0, "Bob", ""},
        {"own user", add(Record(1, "me", kOwnNumber)), ZC_USER_ADDED, "me Bob", ""},
        {"anna", add(Record(3, "anna", 0)), ZC_USER_ADDED, "me anna Bob", ""},
        {"anna again", add(Record(3, "anna", 0)), ZC_USER_UPDATED, "me anna Bob", ""},
        {"Bob renamed", add(Record(2, "Robert", 200)), ZC_USER_RENAMED, "me anna Robert", ""},
        {"Bob away", add(Record(2, "Robert", 200).Status(ZSTATUS_AWAY)), ZC_USER_UPDATED,
         "me anna Robert", ""},
        {"anna writes", deliver(ZMSG_WHISPER, 3), 1, "me anna Robert", "anna:Wp"},
        {"Bob asks", deliver(ZMSG_WHISPER, 2), 1, "me anna Robert", "Robert:Wp anna:Wp"},
        {"Bob asks a number", deliver(ZMSG_NUMBER_REQUEST, 2), 1, "me anna Robert",
         "Robert:RI,Wp anna:Wp"},
        {"anna leaves", remove(3), 1, "me Robert", "Robert:RI,Wp"},
        {"anna leaves twice", remove(3), 0, "me Robert", "Robert:RI,Wp"},
        {"anna comes back", add(Record(3, "anna", 0)), ZC_USER_ADDED, "me anna Robert",
         "Robert:RI,Wp"},
        {"the own user's leave record", remove(1), 0, "me anna Robert", "Robert:RI,Wp"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.act(), step.result) << step.name;
        EXPECT_EQ(view.Nicknames(), step.rows) << step.name;
        EXPECT_EQ(AllPending(room), step.pending) << step.name;
    }
    EXPECT_EQ(User(2)->GetStatus(), ZSTATUS_AWAY);
    EXPECT_EQ(room.GetUsers().size(), 3u);
}

TEST_F(RoomUsersTest, PrivateLineToAnOpenForegroundChatGoesStraightToTheHistory) {
    Enter();
    BCRefPtr<ZCChatUser> bob = User(2);
    LogListener listener;
    bob->AddListener(&listener);
    frame.privateChatOpen = 1;
    ASSERT_TRUE(Deliver(ZMSG_WHISPER, 2));
    EXPECT_EQ(bob->GetPendingCount(), 1) << "open but not in the foreground";
    frame.privateChatOpen = -1;
    ASSERT_TRUE(Deliver(ZMSG_WHISPER, 2));
    EXPECT_EQ(bob->GetPendingCount(), 1);
    EXPECT_EQ(bob->GetHistoryCount(), 1);
    EXPECT_EQ(frame.Take(), Log{"ack 2"});
    EXPECT_EQ(listener.log, (Log{"received Wp", "received Wp"}));
    bob->RemoveListener(&listener);
}

// A peer who floods whispers: the user keeps at most as many messages as the private chat's
// history shows, pending ones included, the newest of them; the number request he waits to
// have answered stays at the front until it is answered.
TEST_F(RoomUsersTest, APeersFloodOfWhispersKeepsOnlyTheNewestMessages) {
    Enter();
    const int kWhispers = 20000;
    auto whisper = [&](int n) {
        BCRefPtr<ZCMessageEnvelope> envelope = Envelope(ZMSG_WHISPER, User(2).Get());
        envelope->SetMessage(
            ZCMessageFactory::CreateTextMessage(ZMSG_WHISPER, "w" + std::to_string(n)));
        return room.DeliverUserMessage(envelope);
    };
    auto text = [](const BCRefPtr<ZCMessageEnvelope>& envelope) {
        return envelope ? ZCMessageText(envelope->GetMessage()) : std::string("(none)");
    };
    const struct {
        const char* what;
        int chatOpen; // what the frame answers: 0 no chat, -1 one in the foreground
        bool numberRequest;
    } cases[] = {
        {"no chat open", 0, false},
        {"a chat open", -1, false},
        {"no chat open, a number request first", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BCRefPtr<ZCChatUser> bob = User(2);
        bob->ClearPending();
        bob->ClearMessages();
        frame.privateChatOpen = c.chatOpen;
        if (c.numberRequest)
            ASSERT_TRUE(Deliver(ZMSG_NUMBER_REQUEST, 2));
        for (int n = 0; n < kWhispers; ++n)
            ASSERT_TRUE(whisper(n)) << n;
        frame.Take();
        ZCEnvelopeList history, pending;
        bob->CopyMessages(history, pending);
        EXPECT_EQ(history.size() + pending.size(), ZC_PEER_MESSAGE_LIMIT);
        const ZCEnvelopeList& kept = c.chatOpen ? history : pending;
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(text(kept.back()), "w" + std::to_string(kWhispers - 1)) << "the newest";
        const size_t first = c.numberRequest ? 1 : 0;
        ASSERT_GT(kept.size(), first);
        EXPECT_EQ(text(kept[first]),
                  "w" + std::to_string(kWhispers - (ZC_PEER_MESSAGE_LIMIT - first)))
            << "the oldest left first";
        if (c.numberRequest) {
            EXPECT_EQ(bob->GetFirstPendingType(), ZMSG_NUMBER_REQUEST) << "still waits";
        }
        // Own lines count too.
        bob->AddSentMessage(Envelope(ZMSG_WHISPER, bob.Get(), ZENV_SENT));
        EXPECT_EQ(bob->GetHistoryCount() + bob->GetPendingCount(),
                  static_cast<int32_t>(ZC_PEER_MESSAGE_LIMIT));
    }
}

// Many peers flooding long whispers: what every user keeps stays within its bytes, and what
// all keep together within theirs, the oldest leaving first; a number request waiting at the
// front stays; a line after the flood is kept whole.
TEST_F(RoomUsersTest, ManyPeersFloodsOfLongWhispersKeepTheirBoundInBytes) {
    Enter();
    const std::string kLong(2048, 'w');
    const size_t kPeerBytes = ZC_PEER_MESSAGE_BYTES, kAllBytes = ZC_ALL_PEERS_MESSAGE_BYTES;
    const size_t before = ZCChatUser::GetAllKeptBytes();
    const uint32_t kFirstPeer = 10, kPeers = 50;
    for (uint32_t id = kFirstPeer; id < kFirstPeer + kPeers; ++id)
        Add(Record(id, "peer" + std::to_string(id), 1000 + id));
    auto whisper = [&](uint32_t from, const std::string& text) {
        BCRefPtr<ZCMessageEnvelope> envelope = Envelope(ZMSG_WHISPER, User(from).Get());
        envelope->SetMessage(ZCMessageFactory::CreateTextMessage(ZMSG_WHISPER, text));
        return room.DeliverUserMessage(envelope);
    };
    // Bob asks for the number first and sends one line; Carl's chat is open in the foreground.
    ASSERT_TRUE(Deliver(ZMSG_NUMBER_REQUEST, 2));
    ASSERT_TRUE(whisper(2, "early"));
    const struct {
        const char* what;
        uint32_t from;
        int whispers;
    } floods[] = {
        {"one peer, 2,000 whispers", kFirstPeer, 2000},
        {"fifty peers, 400 whispers each, taking turns", 0, 400},
    };
    for (const auto& flood : floods) {
        SCOPED_TRACE(flood.what);
        for (int n = 0; n < flood.whispers; ++n) {
            if (flood.from) {
                ASSERT_TRUE(whisper(flood.from, kLong + std::to_string(n)));
                continue;
            }
            for (uint32_t id = kFirstPeer; id < kFirstPeer + kPeers; ++id)
                ASSERT_TRUE(whisper(id, kLong + std::to_string(n)));
        }
        frame.Take();
        size_t sum = 0;
        for (uint32_t id = kFirstPeer; id < kFirstPeer + kPeers; ++id) {
            const size_t kept = User(id)->GetKeptBytes();
            EXPECT_LE(kept, kPeerBytes) << "peer " << id;
            sum += kept;
        }
        EXPECT_LE(ZCChatUser::GetAllKeptBytes() - before, kAllBytes);
        EXPECT_GE(sum, flood.from ? kPeerBytes - 2 * (kLong.size() + 64) : kAllBytes * 9 / 10)
            << "no more left than the bounds ask";
        // The newest of the flood stays.
        BCRefPtr<ZCMessageEnvelope> newest =
            User(flood.from ? flood.from : kFirstPeer + kPeers - 1)
                ->GetPendingAt(
                    User(flood.from ? flood.from : kFirstPeer + kPeers - 1)->GetPendingCount() - 1);
        ASSERT_TRUE(newest);
        EXPECT_EQ(ZCMessageText(newest->GetMessage()), kLong + std::to_string(flood.whispers - 1));
    }
    EXPECT_EQ(User(2)->GetFirstPendingType(), ZMSG_NUMBER_REQUEST) << "still waits";
    EXPECT_EQ(User(2)->GetPendingCount(), 1) << "Bob's early line, the oldest, left";
    ASSERT_TRUE(whisper(3, "after the flood"));
    BCRefPtr<ZCMessageEnvelope> last = User(3)->GetPendingAt(User(3)->GetPendingCount() - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(ZCMessageText(last->GetMessage()), "after the flood");
    // Users that go give their bytes back.
    for (uint32_t id = kFirstPeer; id < kFirstPeer + kPeers; ++id) {
        User(id)->ClearPending();
        User(id)->ClearMessages();
    }
    EXPECT_LE(ZCChatUser::GetAllKeptBytes() - before, 4 * (ZC_KEPT_MESSAGE_OVERHEAD + 16));
}

TEST_F(RoomUsersTest, MessagesAreDroppedForAnOccupiedOwnUserAndUnwantedSenders) {
    BCRefPtr<ZCChatUser> stranger(new ZCChatUser(&mutex, &frame));
    EXPECT_FALSE(room.DeliverUserMessage(Envelope(ZMSG_WHISPER, stranger.Get()))) << "no own";
    Enter();
    EXPECT_FALSE(room.DeliverUserMessage(Envelope(ZMSG_WHISPER, stranger.Get())))
        << "sender not in the room";
    EXPECT_FALSE(room.DeliverUserMessage(Envelope(ZMSG_WHISPER, nullptr))) << "no sender";
    EXPECT_FALSE(room.DeliverUserMessage({}));
    User(2)->SetIgnorePersonal(true);
    EXPECT_FALSE(Deliver(ZMSG_WHISPER, 2)) << "ignored";
    EXPECT_FALSE(room.AcceptsUserMessage(Envelope(ZMSG_WHISPER, User(2).Get())));
    EXPECT_TRUE(Deliver(ZMSG_WHISPER, 3));
    room.GetOwnUser()->SetStatus(ZSTATUS_OCCUPIED);
    EXPECT_FALSE(Deliver(ZMSG_WHISPER, 3)) << "occupied";
    EXPECT_FALSE(room.AcceptsUserMessage(Envelope(ZMSG_WHISPER, User(3).Get())));
    EXPECT_EQ(User(2)->GetPendingCount() + User(3)->GetPendingCount(), 1);
}

TEST_F(RoomUsersTest, NumberDataRequestFromAGrantedUserIsNotStored) {
    Enter();
    User(2)->SetNumberGranted(true);
    EXPECT_TRUE(Deliver(ZMSG_NUMBER_DATA_REQUEST, 2));
    EXPECT_EQ(User(2)->GetPendingCount(), 0);
    room.ResetNumberGrantedFlags();
    EXPECT_FALSE(User(2)->IsNumberGranted());
}

struct PendingCase {
    const char* name;
    ZCPendingCaller caller;
    uint16_t first; // 0: nothing pending
    uint32_t ownStatus;
    uint32_t userStatus;
    int dialog;
    Log frameLog;
    std::string pendingAfter;
    int historyAfter;
    bool result;
    int32_t hover; // after ProcessPendingEvents
};

constexpr auto kDefault = ZCPendingCaller::DefaultAction;
constexpr auto kTab = ZCPendingCaller::HandleTab;
constexpr auto kOther = ZCPendingCaller::OtherFrame;
constexpr uint32_t kOn = ZSTATUS_ONLINE;
constexpr uint32_t kInv = ZSTATUS_INVISIBLE;
constexpr uint32_t kOcc = ZSTATUS_OCCUPIED;
constexpr uint16_t kCo = ZMSG_CHAT_OPEN, kWp = ZMSG_WHISPER, kBp = ZMSG_BEEP;
constexpr uint16_t kRI = ZMSG_NUMBER_REQUEST, kSI = ZMSG_NUMBER_SENT,
                   kRD = ZMSG_NUMBER_DATA_REQUEST;
constexpr uint16_t kDI = ZMSG_NUMBER_DECLINED, kAI = ZMSG_NUMBER_ACCEPTED;

// Bob's first pending event, then a private line behind it (for the first column of the table).
TEST_F(RoomUsersTest, PendingEventsAreHandledByTheirFirstTypeAndTheCaller) {
    // clang-format off
    const PendingCase cases[] = {
        {"open: take", kDefault, kCo, kOn, kOn, 1, {"ack 2"}, "Wp", 0, true, 1},
        {"open, tab", kTab, kCo, kOn, kOn, 1, {"ack 2"}, "Wp", 0, true, 1},
        {"open, other", kOther, kCo, kOn, kOn, 1, {}, "Wp", 0, true, 1},
        {"request", kDefault, kRI, kOn, kOn, 1, {"ack 2", "dialog RI"}, "Wp", 0, true, 1},
        {"cancelled", kDefault, kRI, kOn, kOn, 0, {"ack 2", "dialog RI"}, "Wp", 0, true, -1},
        {"tab cancelled", kTab, kRI, kOn, kOn, 2, {"ack 2", "dialog RI"}, "Wp", 0, false, 1},
        {"invisible", kDefault, kRI, kInv, kOn, 1, {"ack 2", "box 7441"}, "RI Wp", 0, true, 1},
        {"occupied peer", kTab, kSI, kOn, kOcc, 1, {"ack 2", "box 7496"}, "SI Wp", 0, true, 1},
        {"request, other", kOther, kRI, kInv, kOcc, 1, {}, "Wp", 0, true, 1},
        {"data request", kDefault, kRD, kOn, kOn, 1, {"ack 2", "dialog RD"}, "Wp", 0, true, 1},
        {"declined", kDefault, kDI, kInv, kOn, 1, {"ack 2", "note 7515"}, "Wp", 0, true, 1},
        {"accepted", kDefault, kAI, kOn, kOcc, 1, {"ack 2", "note 7536"}, "Wp", 0, true, 1},
        {"accepted, tab", kTab, kAI, kOn, kOn, 1, {"ack 2", "dialog AI"}, "Wp", 0, true, 1},
        {"accepted, other", kOther, kAI, kOn, kOn, 1, {}, "Wp", 0, true, 1},
        {"private", kDefault, kWp, kInv, kOcc, 1, {"ack 2", "chat 2"}, "", 2, true, 1},
        {"private, tab", kTab, kWp, kOn, kOn, 1, {"ack 2", "chat 2"}, "", 2, true, 1},
        {"private, other", kOther, kWp, kOn, kOn, 1, {}, "", 2, true, 1},
        {"nothing", kDefault, 0, kOn, kOn, 1, {"ack 2", "chat 2"}, "", 0, true, 1},
        {"nothing, invisible", kDefault, 0, kInv, kOn, 1, {"ack 2", "box 7441"}, "", 0, true, 1},
        {"nothing, occupied", kDefault, 0, kOn, kOcc, 1, {"ack 2", "box 7496"}, "", 0, true, 1},
        {"nothing, tab", kTab, 0, kOn, kOn, 1, {}, "", 0, false, 1},
        {"nothing, other", kOther, 0, kOn, kOn, 1, {}, "", 0, true, 1},
        {"beep", kDefault, kBp, kOn, kOn, 1, {"ack 2", "chat 2"}, "", 2, true, 1},
        {"beep, other", kOther, kBp, kOn, kOn, 1, {}, "Bp Wp", 0, false, 1},
    };
    // clang-format on
    for (const PendingCase& c : cases) {
        room.DeleteAllUsers();
        Enter();
        BCRefPtr<ZCChatUser> bob = User(2);
        if (c.first) {
            bob->AddReceivedMessage(Envelope(c.first, bob.Get()), false);
            bob->AddReceivedMessage(Envelope(ZMSG_WHISPER, bob.Get()), false);
        }
        room.GetOwnUser()->SetStatus(c.ownStatus);
        bob->SetStatus(c.userStatus);
        frame.dialogResult = c.dialog;
        frame.Take();
        bool result = false;
        switch (c.caller) {
        case kDefault:
            room.ProcessPendingEvents(bob);
            result = true;
            EXPECT_EQ(room.GetHoverState(), c.hover) << c.name;
            break;
        case kTab:
            result = room.HandleNextPendingUser(true);
            break;
        case kOther:
            result = room.AcknowledgeUserEvent(2);
            break;
        }
        EXPECT_EQ(result, c.result) << c.name;
        Log log = frame.Take();
        log.erase(std::remove_if(log.begin(), log.end(),
                                 [](const std::string& e) { return e.rfind("status", 0) == 0; }),
                  log.end());
        EXPECT_EQ(log, c.frameLog) << c.name;
        EXPECT_EQ(PendingTypes(bob), c.pendingAfter) << c.name;
        EXPECT_EQ(bob->GetHistoryCount(), c.historyAfter) << c.name;
    }
}

TEST_F(RoomUsersTest, HandleTabTakesTheFirstUserWithEventsAndDefaultActionWaitsForPopups) {
    Enter();
    User(3)->AddReceivedMessage(Envelope(ZMSG_WHISPER, User(3).Get()), false);
    User(2)->AddReceivedMessage(Envelope(ZMSG_WHISPER, User(2).Get()), false);
    EXPECT_TRUE(room.HandleNextPendingUser(false));
    EXPECT_EQ(User(2)->GetPendingCount() + User(3)->GetPendingCount(), 2) << "only asked";
    EXPECT_TRUE(room.HandleNextPendingUser(true));
    EXPECT_EQ(frame.Take(), (Log{"ack 2", "chat 2"})) << "the array's order";

    frame.popupOpen = true;
    room.ProcessPendingEvents(User(3));
    EXPECT_TRUE(frame.Take().empty());
    EXPECT_EQ(room.GetHoverState(), 1);
    frame.popupOpen = false;

    // The own user's row edits the own information; the list has the focus after OK.
    room.ProcessPendingEvents(room.GetOwnUser());
    EXPECT_EQ(frame.Take(), Log{"own info dialog"});
    EXPECT_TRUE(view.focused);
    frame.dialogResult = 2;
    room.ProcessPendingEvents(room.GetOwnUser());
    EXPECT_EQ(room.GetHoverState(), -1);
}

TEST_F(RoomUsersTest, RedrawOfAUserWithoutRowSaysSoAndRowZeroShowsTheOwnStatus) {
    Enter();
    BCRefPtr<ZCChatUser> stranger(new ZCChatUser(&mutex, &frame));
    room.RefreshUser(stranger, ZC_REDRAW_ROW);
    EXPECT_EQ(frame.Take(), Log{"box 7471"});
    room.RefreshUser(User(2), ZC_REDRAW_ICON);
    EXPECT_TRUE(frame.Take().empty());
    room.GetOwnUser()->SetStatus(ZSTATUS_AWAY);
    room.SetUserChatOpen(1, true);
    EXPECT_EQ(frame.Take(), Log{"status 2"});
    EXPECT_TRUE(room.GetOwnUser()->IsChatOpen());
}

struct OwnInfoCase {
    const char* name;
    uint32_t ownStatus;
    uint32_t remembered;
    bool setMode;
    int32_t mode;
    int32_t sent;
};

TEST_F(RoomUsersTest, OwnInformationCarriesTheStatusToEnterWith) {
    EXPECT_FALSE(room.SendOwnInfo()) << "no own user";
    Enter();
    const OwnInfoCase cases[] = {
        {"own status", ZSTATUS_AWAY, ZSTATUS_NONE, false, 0, ZSTATUS_AWAY},
        {"offline: remembered", ZSTATUS_OFFLINE, ZSTATUS_AWAY, false, 0, ZSTATUS_AWAY},
        {"offline: nothing remembered", ZSTATUS_OFFLINE, ZSTATUS_NONE, false, 0, ZSTATUS_ONLINE},
        {"new room mode", ZSTATUS_AWAY, ZSTATUS_NONE, true, ZSTATUS_OCCUPIED, ZSTATUS_OCCUPIED},
        {"new room mode offline", ZSTATUS_AWAY, ZSTATUS_INVISIBLE, true, ZSTATUS_OFFLINE,
         ZSTATUS_INVISIBLE},
    };
    BCPropertySet& prefs = preferences.GetPreferences();
    for (const OwnInfoCase& c : cases) {
        room.GetOwnUser()->SetStatus(c.ownStatus);
        room.SetRememberedStatus(c.remembered);
        prefs.GetOwnProperty("SetNewChatRoomMode")->SetBool(c.setMode ? 1 : 0);
        prefs.GetOwnProperty("NewChatRoomMode")->SetInt(c.mode);
        EXPECT_TRUE(room.SendOwnInfo()) << c.name;
        EXPECT_EQ(frame.sentStartStatus, c.sent) << c.name;
    }
}

TEST_F(RoomUsersTest, ClearedRoomKeepsTheOwnUserAndTellsItsListeners) {
    Enter();
    BCRefPtr<ZCChatUser> own = room.GetOwnUser();
    LogListener listener;
    own->AddListener(&listener);
    room.ClearRoom();
    EXPECT_EQ(listener.log, Log{"gone ''"});
    EXPECT_TRUE(room.GetUsers().empty());
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(view.columns, 0);
    EXPECT_EQ(view.background, ZC_ROOM_BACKGROUND_EMPTY);
    EXPECT_EQ(room.GetOwnUser().Get(), own.Get());
    EXPECT_EQ(room.EditOwnInfo(), ZC_DIALOG_OK) << "the own user stays known";
    own->RemoveListener(&listener);

    EXPECT_EQ(Add(Record(11, "me", kOwnNumber)), ZC_USER_ADDED);
    EXPECT_NE(room.GetOwnUser().Get(), own.Get()) << "a new own record enters again";
    EXPECT_EQ(view.columns, 4);
}

TEST_F(RoomUsersTest, WithoutOwnUserTheOwnInformationCannotBeEdited) {
    EXPECT_EQ(room.EditOwnInfo(), 0);
    EXPECT_EQ(frame.Take(), Log{"box 7489"});
}

TEST_F(RoomUsersTest, InterestsRecordsIgnoredFlagsAndRecordsForOtherFrames) {
    Enter();
    BCMemoryStream stream;
    stream.WriteUInt32(3);
    stream.WriteUInt32(1);
    stream.WriteUInt32(105);
    stream.WriteString("golf");
    stream.Seek(0);
    EXPECT_TRUE(room.UpdateUserInterests(stream));
    EXPECT_EQ(User(3)->GetFields().interests[0].text, "golf");
    BCMemoryStream unknown;
    unknown.WriteUInt32(42);
    unknown.Seek(0);
    EXPECT_FALSE(room.UpdateUserInterests(unknown));
    BCMemoryStream empty;
    EXPECT_FALSE(room.UpdateUserInterests(empty));

    User(2)->SetIgnorePublic(true);
    EXPECT_TRUE(room.IsIgnoringPublic(2));
    EXPECT_FALSE(room.IsIgnoringPublic(3));
    EXPECT_TRUE(room.IsIgnoringPublic(42)) << "unknown ids are not shown";

    ZCUserInfoRecord record;
    EXPECT_FALSE(room.FillRecordFromUser(3, record));
    EXPECT_FALSE(room.FillRecordFromUser(-1, record));
    ASSERT_TRUE(room.FillRecordFromUser(2, record));
    EXPECT_EQ(record.id, 3u);
    EXPECT_EQ(record.presence, 0xFFFFFFFFu);

    // The copy in another frame's room is the same user, once.
    FakeFrame otherFrame;
    FakeView otherView;
    ZCRoomUsers other(&otherFrame, false);
    other.SetView(&otherView);
    other.SetOwnNumber(kOwnNumber, &mutex);
    std::string a, b;
    for (int32_t i = 0; room.FillRecordFromUser(i, record); ++i) {
        EXPECT_EQ(other.AddOrUpdateUser(record, a, b, nullptr), ZC_USER_ADDED);
        EXPECT_EQ(other.AddOrUpdateUser(record, a, b, nullptr), ZC_USER_UPDATED);
    }
    EXPECT_EQ(otherView.Nicknames(), "me Bob Carl");
    EXPECT_TRUE(other.GetOwnUser());
    EXPECT_TRUE(other.FindUserById(3)->IsAnonymous());
}

// A private chat's listener: stores the calls in its own queue under its own lock.
class QueueListener : public ZIUserListener {
public:
    void UserInfoChanged(const BCRefPtr<ZCChatUser>& user) override {
        std::lock_guard<std::mutex> lock(mutex);
        ++infoChanges;
    }
    void MessageReceived(const BCRefPtr<ZCMessageEnvelope>& message) override {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(message);
    }
    ZCEnvelopeList Drain() {
        std::lock_guard<std::mutex> lock(mutex);
        ZCEnvelopeList taken;
        taken.swap(received);
        return taken;
    }
    std::mutex mutex;
    int infoChanges = 0;
    ZCEnvelopeList received;
};

TEST_F(RoomUsersTest, RecordsOnOneThreadAndAcknowledgementsOnAnotherNeverDeadlock) {
    constexpr int kRounds = 1000;
    Enter();
    BCRefPtr<ZCChatUser> user = User(2);
    QueueListener chat;
    std::atomic<bool> stop{false};
    std::atomic<int> acknowledged{0};

    auto run = std::async(std::launch::async, [&] {
        std::thread reader([&] {
            user->AddListener(&chat);
            while (!stop) {
                ZCUserFields copy = user->GetFields();
                if (copy.nickname.compare(0, 3, "Bob") != 0)
                    ADD_FAILURE() << "torn nickname " << copy.nickname;
                for (const BCRefPtr<ZCMessageEnvelope>& message : chat.Drain())
                    acknowledged += user->AcknowledgeMessage(message) ? 1 : 0;
            }
            for (const BCRefPtr<ZCMessageEnvelope>& message : chat.Drain())
                acknowledged += user->AcknowledgeMessage(message) ? 1 : 0;
            user->RemoveListener(&chat);
        });
        for (int i = 1; i <= kRounds; ++i) {
            // The room's thread: a rename record, a status record, a private line.
            std::string before, after;
            Record rename(2, "Bob" + std::to_string(i), 200);
            EXPECT_EQ(room.AddOrUpdateUser(rename, before, after, nullptr), ZC_USER_RENAMED);
            Record status = Record(rename).Status(static_cast<uint8_t>(i % 5));
            EXPECT_EQ(room.AddOrUpdateUser(status, before, after, nullptr), ZC_USER_UPDATED);
            EXPECT_TRUE(Deliver(ZMSG_WHISPER, 2));
        }
        stop = true;
        reader.join();
    });
    if (run.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
        ADD_FAILURE() << "deadlock";
        std::_Exit(1);
    }
    EXPECT_EQ(user->GetNickname(), "Bob1000");
    EXPECT_EQ(user->GetStatus(), static_cast<uint32_t>(kRounds % 5));
    EXPECT_EQ(user->GetPendingCount(), 0);
    EXPECT_EQ(user->GetHistoryCount(), kRounds);
    EXPECT_EQ(acknowledged.load(), kRounds);
    EXPECT_GE(chat.infoChanges, 1);
}

} // namespace
