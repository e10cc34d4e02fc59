#include "ZCUserTestSupport.h"

#include "BCMemoryStream.h"
#include "BCPropertyValue.h"
#include "ZCUserInfoMutex.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using zctest::Envelope;
using zctest::FakeFrame;
using zctest::LogListener;
using zctest::Record;

namespace {

using Log = std::vector<std::string>;

class ChatUserTest : public ::testing::Test {
protected:
    BCRefPtr<ZCChatUser> NewUser() { return BCRefPtr<ZCChatUser>(new ZCChatUser(&mutex, &frame)); }

    // Of the tests' own: other test programs' frames take the system's mutex meanwhile.
    ZCUserInfoMutex mutex{"KivTolvTestUserInfoMutex"};
    FakeFrame frame;
};

struct FieldCase {
    const char* name;
    Record record;
    std::string nickname;
    std::string description;
    uint32_t number;
    bool anonymous;
    uint32_t status;
};

// Each record goes to a user that already holds "old", "Hi", number 7, Away.
TEST_F(ChatUserTest, RecordFieldsFollowThePresenceFlags) {
    const Record old = Record(5, "old", 7).Description("Hi").Status(ZSTATUS_AWAY);
    const FieldCase cases[] = {
        {"everything", Record(5, "Bob", 12345).Description("golf").Status(ZSTATUS_OCCUPIED), "Bob",
         "golf", 12345, false, ZSTATUS_OCCUPIED},
        {"no description flag resets it", Record(5, "Bob", 7), "Bob", ZC_NO_DESCRIPTION, 7, false,
         ZSTATUS_ONLINE},
        {"no nickname flag keeps it", Record(5, "Bob", 7, ZCUI_HAS_NUMBER), "old",
         ZC_NO_DESCRIPTION, 7, false, ZSTATUS_AWAY},
        {"no number flag keeps it", Record(5, "Bob", 99, ZCUI_HAS_NICKNAME), "Bob",
         ZC_NO_DESCRIPTION, 7, false, ZSTATUS_AWAY},
        {"number 0: anonymous", Record(5, "Bob", 0), "Bob", ZC_NO_DESCRIPTION, 0, true,
         ZSTATUS_ONLINE},
        {"number with trailing text", Record(5, "Bob", 0).NumberText("12x4"), "Bob",
         ZC_NO_DESCRIPTION, 12, false, ZSTATUS_ONLINE},
        {"number not decimal", Record(5, "Bob", 0).NumberText("-5"), "Bob", ZC_NO_DESCRIPTION, 0,
         true, ZSTATUS_ONLINE},
        {"largest number", Record(5, "Bob", 0).NumberText("4294967295"), "Bob", ZC_NO_DESCRIPTION,
         4294967295u, false, ZSTATUS_ONLINE},
        {"number over 32 bits", Record(5, "Bob", 0).NumberText("4294967296"), "Bob",
         ZC_NO_DESCRIPTION, 0, true, ZSTATUS_ONLINE},
        {"number field without NUL", Record(5, "Bob", 0).NumberText("1234567890123456"), "Bob",
         ZC_NO_DESCRIPTION, 0, true, ZSTATUS_ONLINE},
        {"unknown status keeps it", Record(5, "Bob", 7).Status(6), "Bob", ZC_NO_DESCRIPTION, 7,
         false, ZSTATUS_AWAY},
        {"status 255 keeps it", Record(5, "Bob", 7).Status(255), "Bob", ZC_NO_DESCRIPTION, 7, false,
         ZSTATUS_AWAY},
        {"Offline", Record(5, "Bob", 7).Status(ZSTATUS_OFFLINE), "Bob", ZC_NO_DESCRIPTION, 7, false,
         ZSTATUS_OFFLINE},
    };
    for (const FieldCase& c : cases) {
        BCRefPtr<ZCChatUser> user = NewUser();
        ASSERT_TRUE(user->UpdateFromRecord(old, false, false));
        ASSERT_TRUE(user->UpdateFromRecord(c.record, false, false)) << c.name;
        ZCUserFields f = user->GetFields();
        EXPECT_EQ(f.id, 5u) << c.name;
        EXPECT_EQ(f.nickname, c.nickname) << c.name;
        EXPECT_EQ(f.description, c.description) << c.name;
        EXPECT_EQ(f.number, c.number) << c.name;
        EXPECT_EQ(f.anonymous, c.anonymous) << c.name;
        EXPECT_EQ(f.status, c.status) << c.name;
    }
}

TEST_F(ChatUserTest, InterestsTakeTheCountedTextsAndEveryCategory) {
    BCRefPtr<ZCChatUser> user = NewUser();
    Record earlier(5, "Bob", 7);
    const char* texts[] = {"w", "x", "y", "z"};
    for (int i = 0; i < 4; ++i)
        earlier.Interest(i, static_cast<int16_t>(100 + i), texts[i]);
    ASSERT_TRUE(user->UpdateFromRecord(earlier.Count(4), false, false));
    frame.Take();

    Record one = Record(5, "Bob", 7)
                     .Interest(0, 105, "a")
                     .Interest(1, 106, "b")
                     .Interest(2, -1, "c")
                     .Interest(3, 110, "d")
                     .Count(1);
    ASSERT_TRUE(user->UpdateFromRecord(one, false, true));
    ZCUserFields f = user->GetFields();
    EXPECT_EQ(f.interestCount, 1);
    const int16_t categories[] = {105, 106, -1, 110};
    const char* kept[] = {"a", "x", "y", "z"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.interests[i].category, categories[i]) << i;
        EXPECT_EQ(f.interests[i].text, kept[i]) << i;
    }
    EXPECT_EQ(frame.Take(), Log{"interests? 5 domain::http://a.example"});

    // More than four counts as four.
    ASSERT_TRUE(user->UpdateFromRecord(Record(one).Count(9), false, false));
    f = user->GetFields();
    EXPECT_EQ(f.interestCount, 4);
    EXPECT_EQ(f.interests[3].text, "d");
    frame.Take();

    // Without the flag nothing of the interests changes and nothing is asked.
    ASSERT_TRUE(user->UpdateFromRecord(Record(5, "Bob", 7), false, false));
    EXPECT_EQ(user->GetFields().interests[1].text, "b");
    EXPECT_TRUE(frame.Take().empty());
}

TEST_F(ChatUserTest, OwnUserIsAnonymousByTheRoomsOwnInformation) {
    frame.siteInfo.GetSet().GetOwnProperty("LoginWithKivNumber")->SetBool(0);
    frame.domainInfo.GetSet().GetOwnProperty("LoginWithKivNumber")->SetBool(1);
    BCRefPtr<ZCChatUser> user = NewUser();
    ASSERT_TRUE(user->UpdateFromRecord(Record(5, "me", 777), true, false));
    EXPECT_TRUE(user->IsAnonymous());
    ASSERT_TRUE(user->UpdateFromRecord(Record(5, "me", 0), true, true));
    EXPECT_FALSE(user->IsAnonymous());
}

TEST_F(ChatUserTest, RecordsAreReadOnlyWholeAndTextsNeverBeyondTheirField) {
    Record good(5, "Bob", 7);
    ZCUserInfoRecord out = {};
    EXPECT_TRUE(ZCReadUserInfoRecord(&good.bytes, sizeof good.bytes, out));
    EXPECT_EQ(out.id, 5u);

    ZCUserInfoRecord unchanged = {};
    unchanged.id = 99;
    out = unchanged;
    EXPECT_FALSE(ZCReadUserInfoRecord(&good.bytes, sizeof good.bytes - 1, out)) << "short";
    EXPECT_FALSE(ZCReadUserInfoRecord(nullptr, sizeof good.bytes, out)) << "no data";
    for (size_t offset :
         {offsetof(ZCUserInfoRecord, nickname), offsetof(ZCUserInfoRecord, description),
          offsetof(ZCUserInfoRecord, number),
          offsetof(ZCUserInfoRecord, interests) + 2 + 3 * 258}) {
        Record bad(5, "Bob", 7);
        char* bytes = reinterpret_cast<char*>(&bad.bytes);
        size_t size = offset == offsetof(ZCUserInfoRecord, number)  ? 16
                      : offset > offsetof(ZCUserInfoRecord, number) ? 256
                                                                    : 128;
        std::memset(bytes + offset, 'n', size);
        EXPECT_FALSE(ZCReadUserInfoRecord(&bad.bytes, sizeof bad.bytes, out)) << offset;
    }
    EXPECT_EQ(out.id, 99u) << "a refused record leaves the output";

    // A record that reaches a user unchecked still yields texts within their fields.
    Record raw(5, "", 7);
    std::memset(raw.bytes.nickname, 'n', sizeof raw.bytes.nickname);
    raw.Description("d");
    std::memset(raw.bytes.description, 'd', sizeof raw.bytes.description);
    BCRefPtr<ZCChatUser> user = NewUser();
    ASSERT_TRUE(user->UpdateFromRecord(raw, false, false));
    EXPECT_EQ(user->GetNickname(), std::string(128, 'n'));
    EXPECT_EQ(user->GetDescription(), std::string(128, 'd'));
}

TEST_F(ChatUserTest, RebuiltRecordCarriesTheUserToAnotherFrame) {
    BCRefPtr<ZCChatUser> user = NewUser();
    Record record = Record(5, std::string(200, 'n'), 0)
                        .Description("golf")
                        .Status(ZSTATUS_FREE_FOR_GAMES)
                        .Interest(0, 105, std::string(300, 't'))
                        .Interest(1, 250, "b")
                        .Count(2);
    record.bytes.extra = 0xA1B2C3D4;
    record.bytes.presence |= ZCUI_HAS_EXTRA;
    ASSERT_TRUE(user->UpdateFromRecord(record, false, false));

    ZCUserInfoRecord rebuilt;
    user->FillRecord(rebuilt);
    EXPECT_EQ(rebuilt.presence, 0xFFFFFFFFu);
    EXPECT_EQ(rebuilt.room[0], 0);
    EXPECT_EQ(rebuilt.anonymous, 1);
    EXPECT_STREQ(rebuilt.number, "0");
    EXPECT_EQ(std::string(rebuilt.nickname), std::string(127, 'n'));
    EXPECT_EQ(std::string(rebuilt.interests[0].text), std::string(255, 't'));
    EXPECT_TRUE(ZCUserInfoTextsTerminated(rebuilt));

    BCRefPtr<ZCChatUser> copy = NewUser();
    ASSERT_TRUE(copy->UpdateFromRecord(rebuilt, false, false));
    ZCUserFields a = user->GetFields();
    ZCUserFields b = copy->GetFields();
    EXPECT_EQ(b.nickname, a.nickname.substr(0, 127));
    EXPECT_EQ(b.description, "golf");
    EXPECT_EQ(b.status, ZSTATUS_FREE_FOR_GAMES);
    EXPECT_EQ(b.extra, 0xA1B2C3D4u);
    EXPECT_TRUE(b.anonymous);
    EXPECT_EQ(b.interestCount, 2);
    EXPECT_EQ(b.interests[1].category, 250);
    EXPECT_EQ(b.interests[2].category, ZC_NO_INTEREST);
}

BCMemoryStream* InterestStream(uint32_t count, int entries) {
    BCMemoryStream* stream = new BCMemoryStream();
    stream->WriteUInt32(count);
    const char* texts[] = {"ab", "cd", "ef", "gh", "ij"};
    for (int i = 0; i < entries; ++i) {
        stream->WriteUInt32(static_cast<uint32_t>(105 + i));
        stream->WriteString(texts[i]);
    }
    stream->Seek(0);
    return stream;
}

TEST_F(ChatUserTest, InterestsFromTheStreamAreBoundedAndWhole) {
    BCRefPtr<ZCChatUser> user = NewUser();
    user->UpdateFromRecord(Record(5, "Bob", 7).Interest(3, 120, "old").Count(4), false, false);
    LogListener listener;
    user->AddListener(&listener);

    std::unique_ptr<BCMemoryStream> two(InterestStream(2, 2));
    EXPECT_TRUE(user->SetInterestsFromStream(*two));
    ZCUserFields f = user->GetFields();
    EXPECT_EQ(f.interestCount, 2);
    EXPECT_EQ(f.interests[1].category, 106);
    EXPECT_EQ(f.interests[1].text, "cd");
    EXPECT_EQ(f.interests[3].category, ZC_NO_INTEREST);
    EXPECT_EQ(f.interests[3].text, "");
    EXPECT_EQ(listener.log, Log{"info"});

    std::unique_ptr<BCMemoryStream> nine(InterestStream(9, 5));
    EXPECT_TRUE(user->SetInterestsFromStream(*nine));
    EXPECT_EQ(user->GetFields().interestCount, 4);
    EXPECT_EQ(user->GetFields().interests[3].text, "gh");

    std::unique_ptr<BCMemoryStream> cut(InterestStream(3, 2));
    EXPECT_FALSE(user->SetInterestsFromStream(*cut));
    EXPECT_EQ(user->GetFields().interestCount, 4) << "a short stream changes nothing";
    user->RemoveListener(&listener);
}

TEST_F(ChatUserTest, StatusOutsideTheKnownValuesIsNotStored) {
    BCRefPtr<ZCChatUser> user = NewUser();
    LogListener listener;
    user->AddListener(&listener);
    user->SetStatus(ZSTATUS_OCCUPIED);
    user->SetStatus(ZSTATUS_NONE);
    user->SetStatus(ZSTATUS_CONNECTING);
    EXPECT_EQ(user->GetStatus(), ZSTATUS_OCCUPIED);
    EXPECT_EQ(listener.log, Log{"info"});
    user->RemoveListener(&listener);
}

TEST_F(ChatUserTest, OwnUserLoadsTheDisplayedRoomsOwnInformation) {
    BCPropertySet& set = frame.siteInfo.GetSet();
    set.GetOwnProperty("NickName")->SetStdString("me");
    set.GetOwnProperty("Description")->SetStdString("here");
    set.GetOwnProperty("LoginWithKivNumber")->SetBool(0);
    set.GetOwnProperty("InterestCategory")->GetElement(0)->SetShort(105);
    set.GetOwnProperty("InterestCategory")->GetElement(1)->SetShort(-1);
    set.GetOwnProperty("InterestCategory")->GetElement(2)->SetShort(-1);
    set.GetOwnProperty("InterestCategory")->GetElement(3)->SetShort(130);
    set.GetOwnProperty("InterestText")->GetElement(3)->SetStdString("chess");
    struct {
        int32_t startStatus;
        uint32_t remembered;
        uint32_t status;
    } const cases[] = {
        {ZSTATUS_AWAY, ZSTATUS_OCCUPIED, ZSTATUS_AWAY},
        {ZSTATUS_OFFLINE, ZSTATUS_OCCUPIED, ZSTATUS_OCCUPIED},
        {ZSTATUS_OFFLINE, ZSTATUS_NONE, ZSTATUS_ONLINE},
    };
    for (const auto& c : cases) {
        set.GetOwnProperty("StartStatus")->SetInt(c.startStatus);
        frame.rememberedStatus = c.remembered;
        BCRefPtr<ZCChatUser> user = NewUser();
        user->LoadFromPropertySet();
        ZCUserFields f = user->GetFields();
        EXPECT_EQ(f.status, c.status) << c.startStatus << " " << c.remembered;
        EXPECT_EQ(f.nickname, "me");
        EXPECT_EQ(f.description, "here");
        EXPECT_TRUE(f.anonymous);
        EXPECT_EQ(f.interestCount, 2);
        EXPECT_EQ(f.interests[3].text, "chess");
    }
}

TEST_F(ChatUserTest, ListenerGetsHistoryThenPendingAndItsFilteredNews) {
    BCRefPtr<ZCChatUser> user = NewUser();
    user->AddSentMessage(Envelope(ZMSG_WHISPER, user.Get(), ZENV_SENT));
    user->AddToHistory(Envelope(ZMSG_CHAT_OPEN, user.Get()));
    user->AddReceivedMessage(Envelope(ZMSG_BEEP, user.Get()), false);
    user->AddReceivedMessage(Envelope(ZMSG_NUMBER_REQUEST, user.Get()), true);

    LogListener whispers(ZMSG_WHISPER);
    user->AddListener(&whispers);
    // A number exchange waits for its own answer, as it does when it comes.
    EXPECT_EQ(whispers.log, (Log{"sent Wp", "sent Co", "received Bp"})) << "replay: no filter";

    whispers.log.clear();
    user->AddReceivedMessage(Envelope(ZMSG_BEEP, user.Get()), false);
    user->AddReceivedMessage(Envelope(ZMSG_WHISPER, user.Get()), false);
    user->AddReceivedMessage(Envelope(ZMSG_NUMBER_REQUEST, user.Get()), true);
    user->AddTakenMessage(Envelope(ZMSG_WHISPER, user.Get()));
    user->AddSentMessage(Envelope(ZMSG_CHAT, user.Get(), ZENV_SENT));
    EXPECT_EQ(whispers.log, (Log{"received Wp", "received Wp", "sent Cm"}));
    EXPECT_EQ(user->GetFirstPendingType(), ZMSG_NUMBER_REQUEST) << "at the front";
    EXPECT_EQ(user->GetPendingCount(), 5);
    EXPECT_EQ(user->GetHistoryCount(), 4);

    user->RemoveListener(&whispers);
    user->RemoveListener(&whispers);
    user->AddReceivedMessage(Envelope(ZMSG_WHISPER, user.Get()), false);
    EXPECT_EQ(whispers.log.size(), 3u) << "removed listeners hear nothing";
}

TEST_F(ChatUserTest, QueuesMoveTakeAndClear) {
    BCRefPtr<ZCChatUser> user = NewUser();
    EXPECT_FALSE(user->PopFirstPending());
    EXPECT_EQ(user->GetFirstPendingType(), ZC_NO_PENDING_TYPE);
    EXPECT_FALSE(user->GetPendingAt(0));
    EXPECT_FALSE(user->GetHistoryAt(-1));

    BCRefPtr<ZCMessageEnvelope> first = Envelope(ZMSG_WHISPER, user.Get());
    BCRefPtr<ZCMessageEnvelope> second = Envelope(ZMSG_BEEP, user.Get());
    BCRefPtr<ZCMessageEnvelope> third = Envelope(ZMSG_CHAT, user.Get());
    for (const auto& message : {first, second, third})
        user->AddReceivedMessage(message, false);

    EXPECT_TRUE(user->AcknowledgeMessage(second));
    EXPECT_FALSE(user->AcknowledgeMessage(second)) << "no longer pending";
    EXPECT_FALSE(user->AcknowledgeMessage(Envelope(ZMSG_CHAT, user.Get())));
    EXPECT_EQ(user->GetHistoryAt(0).Get(), second.Get());
    EXPECT_EQ(user->PopFirstPending().Get(), first.Get());
    EXPECT_EQ(user->GetHistoryCount(), 1) << "a taken message is not kept";

    user->AddReceivedMessage(first, false);
    user->AcknowledgeAllPending();
    ZCEnvelopeList history, pending;
    user->CopyMessages(history, pending);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[1].Get(), third.Get()) << "oldest first";
    EXPECT_EQ(history[2].Get(), first.Get());
    EXPECT_TRUE(pending.empty());

    user->AddReceivedMessage(first, false);
    user->ClearMessages();
    EXPECT_EQ(user->GetHistoryCount(), 0);
    EXPECT_EQ(user->GetPendingCount(), 1);
    user->ClearPending();
    EXPECT_EQ(user->GetPendingCount(), 0);
}

// Removes itself when it hears that the user is gone, as a private chat does.
class LeavingListener : public LogListener {
public:
    void UserGone(const BCRefPtr<ZCChatUser>& user, const std::string& room) override {
        LogListener::UserGone(user, room);
        user->RemoveListener(this);
    }
};

TEST_F(ChatUserTest, GoneToKeepsTheFirstRoomAndTellsEveryListenerEachTime) {
    BCRefPtr<ZCChatUser> user = NewUser();
    LeavingListener leaving;
    LogListener staying;
    user->AddListener(&leaving);
    user->AddListener(&staying);
    EXPECT_EQ(user->SetGoneTo(""), 0u);
    EXPECT_EQ(user->SetGoneTo("http://b.example/"), 17u);
    EXPECT_EQ(user->SetGoneTo("http://c.example/"), 17u);
    EXPECT_EQ(user->GetGoneTo(), "http://b.example/");
    EXPECT_EQ(leaving.log, Log{"gone ''"});
    EXPECT_EQ(staying.log,
              (Log{"gone ''", "gone 'http://b.example/'", "gone 'http://b.example/'"}));
    user->RemoveListener(&staying);
}

TEST_F(ChatUserTest, RecordWaitsForTheUserInfoMutexOnlySoLong) {
    // A name of this test's own: other tests' users take the system's mutex meanwhile.
    constexpr char kName[] = "KivTolvTestHeldUserInfoMutex";
    ZCUserInfoMutex own(kName);
    BCRefPtr<ZCChatUser> user(new ZCChatUser(&own, &frame));
    ASSERT_TRUE(user->UpdateFromRecord(Record(5, "Bob", 7), false, false));
    std::promise<void> held, done;
    std::thread holder([&] {
        ZCUserInfoMutex other(kName); // another frame's handle of the same mutex
        ASSERT_TRUE(other.Wait());
        held.set_value();
        done.get_future().wait();
        other.Release();
    });
    held.get_future().wait();
    EXPECT_FALSE(user->UpdateFromRecord(Record(5, "Robert", 7), false, false));
    EXPECT_EQ(user->GetNickname(), "Bob");
    done.set_value();
    holder.join();
    EXPECT_TRUE(user->UpdateFromRecord(Record(5, "Robert", 7), false, false)) << "next retries";
    EXPECT_EQ(user->GetNickname(), "Robert");
}

} // namespace
