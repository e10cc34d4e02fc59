// The frame's rooms as the main program drives them through Execute: user records, room lines,
// messages to the own user, echoes and replays, a room copied to another frame, reconnects and
// disconnects; read back from the frame's lists, chat views, room name field and the hub.
#include "ZCFrameTestSupport.h"

#include "ZCMessageCodes.h"
#include "ZCShownName.h"

using namespace frametest;
using tolvtest::TextOf;
using User = zctest::Record;

namespace {

class FrameCommands : public FrameFixture {};

const User kBob(7, "Bob", 12345);
const User kAnna(8, "Anna", 0);

// What the thread's windows were told: texts set on one window, paints of another.
class MessageCounter {
public:
    MessageCounter(HWND texts, HWND paints) : m_texts(texts), m_paints(paints) {
        s_counter = this;
        const DWORD thread = GetCurrentThreadId();
        m_sent = SetWindowsHookExA(WH_CALLWNDPROC, &Sent, nullptr, thread);
        m_got = SetWindowsHookExA(WH_GETMESSAGE, &Got, nullptr, thread);
    }
    ~MessageCounter() {
        UnhookWindowsHookEx(m_sent);
        UnhookWindowsHookEx(m_got);
        s_counter = nullptr;
    }
    int texts = 0;
    int paints = 0;

private:
    static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_counter && message->message == WM_SETTEXT &&
            message->hwnd == s_counter->m_texts)
            ++s_counter->texts;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK Got(int code, WPARAM wParam, LPARAM lParam) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && s_counter &&
            message->message == WM_PAINT && message->hwnd == s_counter->m_paints)
            ++s_counter->paints;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static MessageCounter* s_counter;
    HWND m_texts, m_paints;
    HHOOK m_sent = nullptr, m_got = nullptr;
};
MessageCounter* MessageCounter::s_counter = nullptr;

// A room filling by hundreds, each join handled in a turn of its own: the room name field's
// count and the handle tab follow at their pace, not once a user, and end on the last count.
TEST_F(FrameCommands, ACountThatKeepsChangingIsShownAtItsPaceNotPerUser) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    ExecuteText(browser, ZX_ROOM_ENTERING, 1, "http://a.b/");
    Info(browser, ZX_USER_INFO, 0, User(1, "Me", kOwnNumber));
    ASSERT_EQ(Execute(browser, ZX_ROOM_JOINED, 0), 1);
    Pump();
    const HWND field = frame.GetDlgItem(ZC_ID_ROOM_NAME);
    ASSERT_TRUE(frame.HandleTab() && IsWindowVisible(frame.HandleTab()->Handle()));
    constexpr uint32_t kJoins = 300;
    DWORD spent = 0;
    int texts = 0, paints = 0;
    {
        MessageCounter counter(field, frame.HandleTab()->Handle());
        const DWORD begun = GetTickCount();
        for (uint32_t id = 100; id < 100 + kJoins; ++id) {
            Info(browser, ZX_USER_INFO, 0, User(id, "u" + std::to_string(id), id));
            Pump();
        }
        spent = GetTickCount() - begun;
        EXPECT_TRUE(PumpUntil([&] { return TextOf(field) == "Total 301 users in: http://a.b/"; }))
            << TextOf(field);
        EXPECT_TRUE(PumpUntil([&] { return counter.paints > 0; })) << "the tab shows the count";
        texts = counter.texts;
        paints = counter.paints;
    }
    const int paces = 2 + static_cast<int>(spent / ZC_COUNT_PACE_MILLISECONDS);
    EXPECT_LE(texts, paces) << kJoins << " joins in " << spent << " ms";
    // Besides the count's, the tab paints where the frame's own steps ask it to.
    EXPECT_LE(paints, 2 * paces) << "the tab, " << kJoins << " joins in " << spent << " ms";
    EXPECT_EQ(frame.HandleTab()->UserCount(false), static_cast<int32_t>(kJoins + 1));
}

TEST_F(FrameCommands, UserRecordsFillTheListAndTheChatViewTellsWhoCameAndWent) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    ExecuteText(browser, ZX_ROOM_ENTERING, 1, "http://a.b/");
    Pump(); // the room name field follows once the messages under way are handled
    EXPECT_EQ(TextOf(frame.GetDlgItem(ZC_ID_ROOM_NAME)), "Connecting to: http://a.b/");

    // Users before the join: no lines, but they count.
    Info(browser, ZX_USER_INFO, 0, kBob);
    Info(browser, ZX_USER_INFO, 0, User(1, "Me", kOwnNumber));
    EXPECT_EQ(Rows(frame, kSite), (std::vector<std::string>{"Me", "Bob"}));
    EXPECT_EQ(frame.GetUserCount(kSite), 2);
    EXPECT_EQ(Html(frame, kSite),
              "<BR><BR>" + ZCChatLineHtml::EnterRoomLine("http://a.b/") + "<BR>")
        << "only the own user's entering";
    EXPECT_EQ(Execute(browser, ZX_ROOM_JOINED, 0), 1);
    EXPECT_EQ(Execute(browser, ZX_ROOM_JOINED, -1), 0) << "joined already";
    EXPECT_EQ(Execute(browser, ZX_IS_ROOM_JOINED, 0), 1);
    EXPECT_EQ(hub.Count(ZM_COPY_ROOM_FROM_PEERS), 0u) << "the own user is in the room";
    EXPECT_TRUE(PumpUntil(
        [&] { return TextOf(frame.GetDlgItem(ZC_ID_ROOM_NAME)) == "Total 2 users in: http://a.b/"; }))
        << TextOf(frame.GetDlgItem(ZC_ID_ROOM_NAME));

    // A join, a rename and a silent join (no nickname in the record) once connected.
    size_t mark = Html(frame, kSite).size();
    Info(browser, ZX_USER_INFO, 0, kAnna);
    Info(browser, ZX_USER_INFO, 0, User(7, "Rob", 12345));
    Info(browser, ZX_USER_INFO, 0, User(9, "", 0, ZCUI_HAS_STATUS));
    const std::string t = ZCChatLineRenderer::TimeStamp();
    EXPECT_EQ(Html(frame, kSite).substr(mark),
              "<BR>" + ZCChatLineHtml::UserJoinedLine(0xFFFFFF, "ID#8", "Anna", t, false) + "<BR>" +
                  ZCChatLineHtml::SystemLine("Bob is now known as Rob"));
    EXPECT_EQ(Rows(frame, kSite).size(), 4u);
    EXPECT_EQ(frame.RoomList(kSite)->userCount, 4u);

    // Rob goes to another room, Anna just leaves; the own user's leave record only updates it.
    mark = Html(frame, kSite).size();
    Info(browser, ZX_USER_INFO, 1, User(7, "Rob", 12345));
    Data(browser, ZX_ROOM_DATA, 1, Block({13, 'h', 't', 't', 'p', ':', '/', '/', 'z', '/', 0}));
    Info(browser, ZX_USER_INFO, 3, User(7, "Rob", 12345));
    Info(browser, ZX_USER_INFO, 3, kAnna);
    Info(browser, ZX_USER_INFO, 3, User(1, "Me", kOwnNumber));
    EXPECT_EQ(Html(frame, kSite).substr(mark),
              "<BR>" +
                  ZCChatLineHtml::UserLeftLine(0xFFFFFF, "Kiv#12345", "Rob", "http://z/", t, false,
                                               false) +
                  "<BR>" +
                  ZCChatLineHtml::UserLeftLine(0xFFFFFF, "ID#8", "Anna", "", t, false, false));
    // The silent user's row shows the stand-in of a name.
    EXPECT_EQ(Rows(frame, kSite), (std::vector<std::string>{"Me", ZC_NO_NICKNAME_SHOWN}));
    EXPECT_EQ(frame.RoomList(kSite)->userCount, 2u);
    EXPECT_EQ(Rows(frame, kDomain), std::vector<std::string>()) << "the other room is untouched";
}

TEST_F(FrameCommands, PublicLinesShowUnderTheirSenderInTheirRoom) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EnterRoom(browser, kSite, "http://a.b/");
    EnterRoom(browser, kDomain, "domain::http://a.b");
    Info(browser, ZX_USER_INFO, 0, kBob);
    Info(browser, ZXRoomCode(ZX_USER_INFO, kDomain), 0, kAnna);
    const User noNick(9, "", 0, ZCUI_HAS_STATUS);
    Info(browser, ZX_USER_INFO, 0, noNick);
    hub.Clear();
    // The longest line the engine carries: an envelope of 2048 bytes, past a 1024-byte block.
    const std::string longText(2048 - (RoomEnvelope(ZMSG_CHAT, "x").size() - 1), 'x');
    ASSERT_EQ(RoomEnvelope(ZMSG_CHAT, longText).size(), 2048u);

    const struct {
        uint32_t room;
        const User* sender;
        std::vector<uint8_t> envelope;
        const char* label;
        std::string body; // "" with label null: nothing shown
        const char* sound;
    } lines[] = {
        {kSite, &kBob, RoomEnvelope(ZMSG_CHAT, "<B>hi</B>"), "Kiv#12345", "<B>hi</B>", "GetChat"},
        {kDomain, &kAnna, RoomEnvelope(ZMSG_CHAT, "yo"), "ID#8", "yo", nullptr},
        {kSite, &kBob, RoomEnvelope(ZMSG_WHISPER, "odd"), "Kiv#12345", "", nullptr},
        {kSite, &kBob, RoomEnvelope(ZMSG_CHAT, longText), "Kiv#12345", longText, "GetChat"},
        // A user the room holds without a nickname: shown under a placeholder.
        {kSite, &noNick, RoomEnvelope(ZMSG_CHAT, "quiet"), "ID#9", "quiet", "GetChat"},
        // The room does not hold the sender: nothing.
        {kSite, &kAnna, RoomEnvelope(ZMSG_CHAT, "lost"), nullptr, "", nullptr},
        // An unknown code: dropped.
        {kSite, &kBob, {4, 0, 0x10, 0x20, 0x30, 0x40, 'x', 'X'}, nullptr, "", nullptr},
    };
    for (const auto& line : lines) {
        std::string before = Html(frame, line.room);
        std::string other = Html(frame, line.room == kSite ? kDomain : kSite);
        hub.Clear();
        Say(browser, line.room, *line.sender, line.envelope);
        std::string added = Html(frame, line.room).substr(before.size());
        if (line.label)
            EXPECT_EQ(added, ExpectedLine(frame, line.label, line.sender->bytes.nickname, line.body,
                                          false))
                << line.body;
        else
            EXPECT_EQ(added, "");
        EXPECT_EQ(Html(frame, line.room == kSite ? kDomain : kSite), other);
        EXPECT_EQ(Sounds(),
                  line.sound ? std::vector<std::string>{line.sound} : std::vector<std::string>())
            << line.body;
    }

    // A beep's body is the beep line; the own line is the own one, and its sound SendChat.
    hub.Clear();
    std::string before = Html(frame, kSite);
    Say(browser, kSite, kBob, RoomEnvelope(ZMSG_BEEP));
    std::string beep = ZCChatLineRenderer::FormatBeepLine(*frame.InputView());
    EXPECT_EQ(Html(frame, kSite).substr(before.size()),
              ExpectedLine(frame, "Kiv#12345", "Bob", beep, false));
    before = Html(frame, kSite);
    Say(browser, kSite, User(1, "Me", kOwnNumber), RoomEnvelope(ZMSG_CHAT, "me"));
    EXPECT_EQ(Html(frame, kSite).substr(before.size()),
              ExpectedLine(frame, "Kiv#1001", "Me", "me", true));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ChatBeep", "SendChat"}));

    // Ignored senders are not shown.
    frame.RoomList(kSite)->FindUserById(7)->SetIgnorePublic(true);
    before = Html(frame, kSite);
    Say(browser, kSite, kBob, RoomEnvelope(ZMSG_CHAT, "shh"));
    EXPECT_EQ(Html(frame, kSite), before);
}

TEST_F(FrameCommands, MessagesToTheOwnUserAreTakenByTheRoomsRules) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EnterRoom(browser, kSite, "http://a.b/");
    Info(browser, ZX_USER_INFO, 0, kBob);
    BCRefPtr<ZCChatUser> bob = frame.RoomList(kSite)->FindUserById(7);
    auto send = [&](const std::vector<uint8_t>& envelope) {
        hub.Clear();
        Info(browser, ZX_USER_INFO, ZCD_USER_INFO_PRIVATE_SENDER, kBob);
        Data(browser, ZX_ROOM_DATA, 2, Block(envelope));
    };

    send(RoomEnvelope(ZMSG_WHISPER, "psst"));
    EXPECT_EQ(bob->GetPendingCount(), 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"SendGetPrivate"});
    send(RoomEnvelope(ZMSG_CHAT_OPEN));
    EXPECT_TRUE(bob->IsChatOpen());
    send(RoomEnvelope(ZMSG_CHAT_CLOSED));
    EXPECT_FALSE(bob->IsChatOpen());
    EXPECT_EQ(Sounds(), std::vector<std::string>());

    // A request for the own number is asked like any other request...
    send(RoomEnvelope(ZMSG_NUMBER_DATA_REQUEST));
    EXPECT_EQ(hub.Count(ZM_GRANT_NUMBER), 0u);
    EXPECT_EQ(bob->GetFirstPendingType(), ZMSG_NUMBER_DATA_REQUEST);
    EXPECT_EQ(bob->GetPendingCount(), 2);
    // ...and granted at once to a user who has it already, for the room it came in.
    bob->ClearPending();
    bob->SetNumberGranted(true);
    hub.handler = [&](const tolvtest::HubMessage& message) -> LRESULT {
        if (message.message == ZM_GRANT_NUMBER) {
            EXPECT_EQ(frame.Execute(ZX_GET_EVENT_ROOM, 0, nullptr, 0), 0);
        }
        return 1;
    };
    send(RoomEnvelope(ZMSG_NUMBER_DATA_REQUEST));
    hub.handler = nullptr;
    ASSERT_EQ(hub.Count(ZM_GRANT_NUMBER), 1u);
    EXPECT_EQ(hub.Received(ZM_GRANT_NUMBER)[0].wParam, 7u);
    EXPECT_EQ(hub.Received(ZM_GRANT_NUMBER)[0].lParam, reinterpret_cast<LPARAM>(browser));
    EXPECT_EQ(bob->GetPendingCount(), 0);

    // An occupied own user takes nothing; an unknown sender names nobody.
    Info(browser, ZX_USER_INFO, 0, User(1, "Me", kOwnNumber).Status(ZSTATUS_OCCUPIED));
    send(RoomEnvelope(ZMSG_WHISPER, "busy?"));
    EXPECT_EQ(bob->GetPendingCount(), 0);
    Info(browser, ZX_USER_INFO, 0, User(1, "Me", kOwnNumber).Status(ZSTATUS_ONLINE));
    hub.Clear();
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_PRIVATE_SENDER, User(99, "Nobody", 0));
    EXPECT_EQ(hub.Count(ZM_COPY_ROOM_FROM_PEERS), 1u);
    Data(browser, ZX_ROOM_DATA, 2, Block(RoomEnvelope(ZMSG_WHISPER, "who?")));
    EXPECT_EQ(bob->GetPendingCount(), 0);

    // The own private line another frame sent goes into Bob's history.
    int32_t history = bob->GetHistoryCount();
    Data(browser, ZX_PRIVATE_ECHO, 7, Block(RoomEnvelope(ZMSG_WHISPER, "mine")));
    EXPECT_EQ(bob->GetHistoryCount(), history + 1);
    EXPECT_EQ(bob->GetHistoryAt(history)->GetKind(), static_cast<uint32_t>(ZENV_SENT));
    Data(browser, ZX_PRIVATE_ECHO, 99, Block(RoomEnvelope(ZMSG_WHISPER, "nobody's")));
    EXPECT_EQ(bob->GetHistoryCount(), history + 1);
}

TEST_F(FrameCommands, ARoomCopiesToAnotherFrameWithItsUsersAndStoredMessages) {
    HWND first = BrowserWithFrame(1);
    HWND second = BrowserWithFrame(2);
    ZCChatFrame& source = *Frame(first);
    ZCChatFrame& target = *Frame(second);
    EnterRoom(first, kDomain, "domain::http://a.b");
    Info(first, ZXRoomCode(ZX_USER_INFO, kDomain), 0, kBob);
    BCRefPtr<ZCChatUser> bob = source.RoomList(kDomain)->FindUserById(7);
    Info(first, ZXRoomCode(ZX_USER_INFO, kDomain), ZCD_USER_INFO_PRIVATE_SENDER, kBob);
    for (uint16_t code : {ZMSG_CHAT_OPEN, ZMSG_WHISPER, ZMSG_NUMBER_REQUEST})
        Data(first, ZXRoomCode(ZX_ROOM_DATA, kDomain), 2, Block(RoomEnvelope(code, "x")));
    bob->PopFirstPending(); // the request was asked
    // And the own user wrote to Bob from another frame.
    Data(first, ZXRoomCode(ZX_PRIVATE_ECHO, kDomain), 7, Block(RoomEnvelope(ZMSG_WHISPER, "me")));
    ASSERT_EQ(bob->GetPendingCount(), 1);
    ASSERT_EQ(bob->GetHistoryCount(), 2); // 'Co', the own line

    EXPECT_EQ(Execute(first, ZXRoomCode(ZX_COPY_ROOM_TO_FRAME, kSite),
                      static_cast<int32_t>(reinterpret_cast<LONG_PTR>(second))),
              1)
        << "the site room is empty";
    EXPECT_EQ(target.RoomName(kSite), "");
    EXPECT_EQ(Execute(first, ZXRoomCode(ZX_COPY_ROOM_TO_FRAME, kDomain),
                      static_cast<int32_t>(reinterpret_cast<LONG_PTR>(second))),
              0);
    EXPECT_EQ(target.RoomName(kDomain), "domain::http://a.b");
    EXPECT_TRUE(target.IsRoomConnected(kDomain));
    EXPECT_EQ(Rows(target, kDomain), (std::vector<std::string>{"Me", "Bob"}));
    ASSERT_TRUE(target.RoomList(kDomain)->GetOwnUser());
    BCRefPtr<ZCChatUser> copied = target.RoomList(kDomain)->FindUserById(7);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied.Get(), bob.Get());
    EXPECT_EQ(copied->GetPendingCount(), 1);
    EXPECT_EQ(copied->GetFirstPendingType(), ZMSG_WHISPER);
    EXPECT_TRUE(copied->IsChatOpen());
    EXPECT_EQ(copied->GetPendingAt(0)->GetPeer(), copied.Get());
    // The chat state went over as the flag; the own line is the own user's in the new frame.
    ASSERT_EQ(copied->GetHistoryCount(), 1);
    EXPECT_EQ(copied->GetHistoryAt(0)->GetKind(), static_cast<uint32_t>(ZENV_SENT));
    EXPECT_EQ(copied->GetHistoryAt(0)->GetPeer(), target.RoomList(kDomain)->GetOwnUser().Get());
    EXPECT_EQ(hub.Count(ZM_COPY_ROOM_FROM_PEERS), 0u) << "the copy came with the own user";
}

TEST_F(FrameCommands, LosingAndLeavingARoomEmptyItAndTheOwnStatusFollows) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EnterRoom(browser, kSite, "http://a.b/");
    Info(browser, ZX_USER_INFO, 0, kBob);
    const BCRefPtr<ZCChatUser> own = frame.RoomList(kSite)->GetOwnUser();
    ASSERT_TRUE(own);

    const struct {
        uint32_t code;
        int32_t parameter;
        long answer;
    } steps[] = {
        {ZX_AWAY_BEGIN, 0, ZSTATUS_ONLINE},
        {ZX_AWAY_END, 0, ZSTATUS_ONLINE},
        {ZX_IS_ROOM_JOINED, -1, 0},
        {ZX_NEW_PAGE, 0, 1},
        {ZX_ROOM_RECONNECTING, 0, 1},
        {ZX_IS_ROOM_JOINED, 0, 0},
        {ZX_AWAY_BEGIN, 0, ZSTATUS_NONE},
        {ZX_ROOM_JOINED, 5000, 1},
        {ZX_ROOM_DISCONNECTED, 0, 0},
        {ZX_IS_ROOM_JOINED, -1, 1},
        {ZX_NEW_PAGE, 1, 0},
        {ZX_ROOM_RECONNECTING, 1, 1},
        {ZX_IS_ROOM_JOINED, -1, 0},
        {ZX_GET_EVENT_ROOM, 0, 0},
        {ZX_NEW_PAGE + 1, 0, 0},
        {ZX_GET_DOCK_POSITION + 1, 0, 0},
    };
    int index = 0;
    for (const auto& step : steps) {
        EXPECT_EQ(Execute(browser, step.code, step.parameter), step.answer)
            << "step " << index << ": " << step.code << "/" << step.parameter;
        ++index;
        if (step.code == ZX_ROOM_RECONNECTING && step.parameter == 0) {
            EXPECT_TRUE(Rows(frame, kSite).empty());
            EXPECT_EQ(frame.GetUserCount(kSite), 0);
            EXPECT_EQ(frame.ShownStatus(kSite), static_cast<uint32_t>(ZSTATUS_CONNECTING));
        }
        if (step.code == ZX_ROOM_DISCONNECTED) {
            EXPECT_EQ(own->GetStatus(), static_cast<uint32_t>(ZSTATUS_OFFLINE));
            EXPECT_EQ(frame.RoomList(kSite)->GetRememberedStatus(),
                      static_cast<uint32_t>(ZSTATUS_ONLINE));
            EXPECT_EQ(frame.GetRoomTitle(kSite), "") << "an offline frame names no room";
        }
    }
    EXPECT_EQ(own->GetStatus(), static_cast<uint32_t>(ZSTATUS_ONLINE)) << "back from Offline";
    RECT rect = frame.GetWindowRect();
    EXPECT_EQ(Execute(browser, ZX_GET_DOCK_POSITION),
              static_cast<long>(static_cast<uint32_t>(rect.bottom) << 16 |
                                (static_cast<uint32_t>(rect.left) & 0xFFFF)));
}

// Everything here comes from the hub and, through it, from other users: sizes are checked
// against the block, and what does not hold together changes nothing.
TEST_F(FrameCommands, BlocksThatDoNotHoldTogetherChangeNothing) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EnterRoom(browser, kSite, "http://a.b/");
    Info(browser, ZX_USER_INFO, 0, kBob);
    Info(browser, ZX_USER_INFO, 1, kBob);
    BCRefPtr<ZCChatUser> bob = frame.RoomList(kSite)->FindUserById(7);
    const std::vector<uint8_t> line = RoomEnvelope(ZMSG_CHAT, "hi");
    std::vector<uint8_t> big = Block(line);
    big.resize(ZX_MAX_MESSAGE_BLOCK_SIZE + 1);
    const User eve(9, "Eve", 0);
    const auto* eveBytes = reinterpret_cast<const uint8_t*>(&eve.bytes);
    std::vector<uint8_t> record(eveBytes, eveBytes + sizeof eve.bytes);
    std::vector<uint8_t> unterminated = record;
    std::fill(unterminated.begin() + 260, unterminated.begin() + 388, 'x');
    std::vector<uint8_t> replay = {0, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0x10};

    const struct {
        const char* what;
        uint32_t code;
        int32_t parameter;
        std::vector<uint8_t> data;
    } cases[] = {
        {"a length beyond the block", ZX_ROOM_DATA, 1, Block(line, 200)},
        {"a block larger than a frame's", ZX_ROOM_DATA, 1, big},
        {"a block without its length", ZX_ROOM_DATA, 1, {5, 0}},
        {"a cut envelope", ZX_ROOM_DATA, 1,
         Block(std::vector<uint8_t>(line.begin(), line.end() - 1))},
        {"a private message cut short", ZX_ROOM_DATA, 2, Block(line, 40)},
        {"a record one byte short", ZX_USER_INFO, 0,
         std::vector<uint8_t>(record.begin(), record.end() - 1)},
        {"a nickname past its field", ZX_USER_INFO, 0, unterminated},
        {"interests that end early", ZX_USER_INTERESTS, 12, {7, 0, 0, 0, 2, 0, 0, 0, 100, 0, 0, 0}},
        {"a replay cut in its envelope", ZX_REPLAY_USER_MESSAGES, 17, replay},
        {"an echo past its block", ZX_PRIVATE_ECHO, 7, Block(line, 400)},
        {"a room name larger than a block", ZX_ROOM_ENTERING, 0, std::vector<uint8_t>(1025, 'a')},
    };
    const std::string html = Html(frame, kSite);
    for (const auto& c : cases) {
        hub.Clear();
        EXPECT_EQ(Data(browser, c.code, c.parameter, c.data), 0) << c.what;
        EXPECT_EQ(Html(frame, kSite), html) << c.what;
        EXPECT_EQ(Rows(frame, kSite), (std::vector<std::string>{"Me", "Bob"})) << c.what;
        EXPECT_EQ(bob->GetPendingCount() + bob->GetHistoryCount(), 0) << c.what;
        EXPECT_EQ(bob->GetFields().interestCount, 0) << c.what;
        EXPECT_EQ(frame.RoomName(kSite), "http://a.b/") << c.what;
        EXPECT_TRUE(hub.Messages().empty()) << c.what;
    }
    // A room closed meanwhile, or a frame that is gone, take nothing.
    Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_QUIT);
    EXPECT_EQ(Data(browser, ZX_ROOM_DATA, 1, Block(line)), 0);
    EXPECT_EQ(Execute(browser, ZX_IS_ROOM_JOINED, 0), 0);
    EXPECT_EQ(frame.RoomName(kSite), "");
    EXPECT_EQ(Control().FindFrameWithRoom("http://a.b/", nullptr), -1) << "a closed frame";
}

} // namespace
