#include "HubFixture.h"
#include "StartFixture.h"

#include "BCPropertyValue.h"
#include "Bytes.h"
#include "KivTolvHarness.h"
#include "SimProcess.h"
#include "ZCFrameRooms.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

int CountLines(const std::vector<std::string>& lines, const std::string& begin) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.compare(0, begin.size(), begin) == 0;
    }));
}

// The engine's log lines begin with the process and the time.
int CountEngineCalls(const std::vector<std::string>& lines, const std::string& call) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(" " + call + "(") != std::string::npos;
    }));
}

std::string NoticeText(HWND box) {
    char text[1024] = "";
    GetDlgItemTextA(box, 2100, text, sizeof text);
    return text;
}

// The program's start-up in this process against the chat-service simulator, with the clock
// of the connection in the test's hands.
class ConnectionToTheService : public StartFixture {
protected:
    void SetUp() override {
        ASSERT_NE(sim.Port(), 0);
        setup.client.servicePort = sim.Port();
        setup.Apply();
        StartFixture::SetUp();
    }
    void Prepare(ZCDispatcherWindow& made) override {
        made.SetClock([this] { return now; });
    }
    void Start() {
        ASSERT_EQ(StartHub(), 0);
        // The test gives the ticks itself.
        hub->KillTimer(ZC_TIMER_CONNECTION);
    }
    LRESULT State() { return SendMessageA(hub->Handle(), ZM_GET_STATE, 0, 0); }
    // One tick of the one-second timer after the time went on.
    void Tick(uint32_t advanceMs) {
        now += advanceMs;
        SendMessageA(hub->Handle(), WM_TIMER, ZC_TIMER_CONNECTION, 0);
    }
    int Requests() { return CountLines(setup.ClientLog(), "Generic 1100 ServicePacket"); }
    bool WaitNotice() {
        return kivtest::WaitUntil([&] { return hub->InfoBox() != nullptr; });
    }
    // After a reconnect's request (with before requests ahead of it) that goes unanswered, a new
    // attempt every two seconds, each within the same reconnect.
    void AttemptsEveryTwoSeconds(int before, int attempts) {
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            Tick(ZC_RECOVERY_ATTEMPT_MS - 1000);
            EXPECT_EQ(Requests(), before + attempt) << "attempt " << attempt << ": too soon";
            Tick(1000);
            EXPECT_TRUE(kivtest::WaitUntil([&] { return Requests() == before + 1 + attempt; }))
                << "attempt " << attempt;
            EXPECT_EQ(hub->Connection().ReconnectCount(), 1) << "attempt " << attempt;
        }
    }

    kivsim::SimProcess sim;
    uint32_t now = 1000000;
};

TEST_F(ConnectionToTheService, ReachesOnline) {
    Start();
    ASSERT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
    std::vector<std::string> engine = setup.EngineLog();
    EXPECT_EQ(CountEngineCalls(engine, "Connect"), 1);
    EXPECT_EQ(CountEngineCalls(engine, "RequestChatService"), 1);
    EXPECT_EQ(static_cast<uint32_t>(SendMessageA(hub->Handle(), ZM_GET_SERVER_IP, 0, 0)),
              0x0100007Fu)
        << "127.0.0.1 in network order";
    EXPECT_EQ(hub->InfoBox(), nullptr);
}

// Nothing one hub leaves in the process reaches the next: each reaches the service that its own
// client configuration names.
TEST_F(ConnectionToTheService, HubAfterHubEachReachesItsOwnService) {
    kivsim::SimProcess second(setup.InstallFolder() + "\\second-sim.log");
    ASSERT_NE(second.Port(), 0);
    for (kivsim::SimProcess* service : {&sim, &second}) {
        if (!hub) {
            ASSERT_TRUE(MakeHub());
        }
        EXPECT_FALSE(end.gone) << "the hub lives";
        setup.client.servicePort = service->Port();
        setup.Apply();
        Start();
        ASSERT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }))
            << "service on port " << service->Port();
        EndHub();
        EXPECT_TRUE(end.gone);
    }
    EXPECT_NE(second.Log().find("AUTHREQ"), std::string::npos);
}

struct ReplyCase {
    const char* name;
    const char* script;
    const char* notice;
};

TEST_F(ConnectionToTheService, AFailedOrUnknownReplyGoesOfflineWithItsText) {
    const ReplyCase cases[] = {
        {"failure with a text", "auth 1001 fail Service down", "Service down"},
        {"unknown kind", "auth 1001 weird", "Unknown Network Error!"},
    };
    for (const ReplyCase& c : cases) {
        if (!hub) {
            ASSERT_TRUE(MakeHub()) << c.name;
        }
        sim.Admin(c.script);
        Start();
        ASSERT_TRUE(WaitNotice()) << c.name;
        EXPECT_EQ(NoticeText(hub->InfoBox()), c.notice) << c.name;
        EXPECT_EQ(State(), 0) << c.name << ": offline";
        // No automatic reconnect follows.
        int requests = Requests();
        Tick(61000);
        Tick(61000);
        EXPECT_EQ(Requests(), requests) << c.name;
        EndHub();
    }
}

TEST_F(ConnectionToTheService, SilenceIsRetriedThreeTimesThenReported) {
    sim.Admin("auth 1001 silent");
    Start();
    ASSERT_TRUE(kivtest::WaitUntil([&] { return Requests() == 1; }));
    EXPECT_EQ(State(), ZCONN_AUTH_REQUESTED);
    Tick(60000);
    EXPECT_EQ(Requests(), 1) << "not yet lost at 60 s";
    for (int retry = 1; retry <= 3; ++retry) {
        Tick(1001);
        EXPECT_EQ(Requests(), 1 + retry) << "reconnect " << retry;
        EXPECT_EQ(State(), ZCONN_AUTH_REQUESTED) << "reconnect " << retry;
        EXPECT_EQ(CountLines(setup.ClientLog(), "Generic 1100 ServicePacket kind=1 flag=0"),
                  1 + retry)
            << "without a payload";
        Tick(60000);
    }
    Tick(1001);
    EXPECT_EQ(Requests(), 4) << "the fourth time-out asks no more";
    ASSERT_NE(hub->InfoBox(), nullptr);
    EXPECT_EQ(NoticeText(hub->InfoBox()), "Failed to get authorization.\nCheck your internet "
                                          "connection,\nthen select Reconnect from Kiv Tolv Menu");
    EXPECT_EQ(State(), 0);
}

TEST_F(ConnectionToTheService, AReconnectSoonAfterARequestIsIgnored) {
    sim.Admin("auth 1001 silent");
    Start();
    ASSERT_TRUE(kivtest::WaitUntil([&] { return Requests() == 1; }));
    now += 1999;
    EXPECT_TRUE(hub->Reconnect());
    EXPECT_EQ(Requests(), 1);
    now += 1;
    EXPECT_TRUE(hub->Reconnect());
    EXPECT_EQ(Requests(), 2);
}

// The engine reports the close of its connection: the hub reconnects at once. While the
// service does not answer, a new authorization follows every two seconds, and the attempts
// within one request time-out count as one reconnect; once it answers, the hub is online.
TEST_F(ConnectionToTheService, ALostConnectionIsTriedAgainEveryTwoSecondsAsOneReconnect) {
    Start();
    ASSERT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
    sim.Admin("auth 1001 silent");
    const int before = Requests();
    now += 10000;
    ASSERT_EQ(sim.Admin("drop 1001"), std::vector<std::string>{"ok 1"});
    ASSERT_TRUE(kivtest::WaitUntil([&] { return Requests() == before + 1; }))
        << "the engine's close report, with no call failing";
    EXPECT_EQ(State(), ZCONN_AUTH_REQUESTED);
    EXPECT_EQ(hub->Connection().ReconnectCount(), 1);
    AttemptsEveryTwoSeconds(before, 3);
    // The request time-out still counts from the reconnect.
    Tick(ZC_REQUEST_TIMEOUT_MS - 3 * ZC_RECOVERY_ATTEMPT_MS + 1);
    EXPECT_EQ(hub->Connection().ReconnectCount(), 2);

    sim.Admin("auth 1001 ok");
    Tick(ZC_RECOVERY_ATTEMPT_MS);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
    EXPECT_EQ(hub->Connection().ReconnectCount(), 0);
    const int online = Requests();
    Tick(ZC_RECOVERY_ATTEMPT_MS);
    EXPECT_EQ(Requests(), online) << "no more attempts once online";
}

// The user's own Reconnect while the service does not answer: new attempts follow every two
// seconds as after a loss, within the same reconnect and its request time-out.
TEST_F(ConnectionToTheService, TheUsersReconnectIsTriedAgainEveryTwoSecondsWhileUnanswered) {
    Start();
    ASSERT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
    sim.Admin("auth 1001 silent");
    now += 10000;
    const int before = Requests();
    EXPECT_EQ(SendMessageA(hub->Handle(), ZM_DISCONNECT, 0, 0), 1);
    ASSERT_TRUE(kivtest::WaitUntil([&] { return Requests() == before + 1; }));
    EXPECT_FALSE(hub->Connection().Recovering()) << "the user's reconnect, not a recovery";
    AttemptsEveryTwoSeconds(before, 2);
    sim.Admin("auth 1001 ok");
    Tick(ZC_RECOVERY_ATTEMPT_MS);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
}

// A slow authorizer answers the reconnect's request after the next attempt went out: its reply
// connects the engine, and the second reply, which answers no waiting request, is dropped: the
// program stays online with one connect, and the reconnect counts as one request in the
// statistics.
TEST_F(ConnectionToTheService, ASlowAuthorizersSecondReplyIsDroppedAndTheProgramStaysOnline) {
    Start();
    ASSERT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
    ASSERT_EQ(sim.Admin("auth 1001 delay 1500"), std::vector<std::string>{"ok"});
    const int before = Requests();
    const int connects = CountEngineCalls(setup.EngineLog(), "Connect");
    const int replies = CountLines(setup.ClientLog(), "Notify 50 ");
    const uint32_t counted = hub->Statistics().counters[ZSTAT_AUTHORIZATIONS];
    now += 10000;
    ASSERT_EQ(sim.Admin("drop 1001"), std::vector<std::string>{"ok 1"});
    ASSERT_TRUE(kivtest::WaitUntil([&] { return Requests() == before + 1; }));
    Tick(ZC_RECOVERY_ATTEMPT_MS);
    ASSERT_TRUE(kivtest::WaitUntil([&] { return Requests() == before + 2; }))
        << "unanswered after 2 s: an attempt";
    ASSERT_TRUE(kivtest::WaitUntil(
        [&] { return CountLines(setup.ClientLog(), "Notify 50 ") == replies + 2; }, 10000))
        << "both requests answered";
    EXPECT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
    EXPECT_FALSE(kivtest::WaitUntil([&] { return State() != ZCONN_ONLINE; }, 1000))
        << "the second reply took the program from online, state " << State();
    EXPECT_EQ(CountEngineCalls(setup.EngineLog(), "Connect"), connects + 1);
    EXPECT_EQ(hub->Statistics().counters[ZSTAT_AUTHORIZATIONS], counted + 1)
        << "the attempt is part of the reconnect's request";
}

TEST_F(ConnectionToTheService, TheUsersReconnectStartsOverAfterAFailure) {
    sim.Admin("auth 1001 fail Service down");
    Start();
    ASSERT_TRUE(WaitNotice());
    EXPECT_EQ(State(), 0);
    sim.Admin("auth 1001 ok");
    now += 5000;
    EXPECT_EQ(SendMessageA(hub->Handle(), ZM_DISCONNECT, 0, 0), 1);
    EXPECT_EQ(hub->InfoBox(), nullptr) << "the notice is closed";
    ASSERT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
}

TEST_F(ConnectionToTheService, TheClientGoingOfflineIsANotice) {
    Start();
    ASSERT_TRUE(kivtest::WaitUntil([&] { return State() == ZCONN_ONLINE; }));
    sim.Admin("clientstate 1001 3");
    ASSERT_TRUE(WaitNotice());
    EXPECT_EQ(NoticeText(hub->InfoBox()), "The connection to Kiv Servers was lost. Try to "
                                          "reconnect first to Kiv,\nthen to Kiv Tolv");
    EXPECT_EQ(State(), 0);
}

TEST_F(ConnectionToTheService, AReplyPostedByAnotherProcessIsIgnored) {
    sim.Admin("auth 1001 silent");
    Start();
    ASSERT_TRUE(kivtest::WaitUntil([&] { return Requests() == 1; }));
    // What a success reply would carry: port and address; and what a failure would (a text).
    PostMessageA(hub->Handle(), ZM_AUTHORIZER_REPLY, sim.Port(), 0x7F000001);
    PostMessageA(hub->Handle(), ZM_AUTHORIZER_REPLY, 0x12345678, 0);
    kivtest::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(State(), ZCONN_AUTH_REQUESTED);
    EXPECT_EQ(CountEngineCalls(setup.EngineLog(), "Connect"), 0);
    EXPECT_EQ(hub->InfoBox(), nullptr);
}

// The idle check with the input in the test's hands, and frames standing in the table.
class IdleCheck : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        GoOnline();
        hub->SetInputSource([this] { return input; });
        input.x = 5;
        hub->KillTimer(ZC_TIMER_CONNECTION);
    }
    void AddFrame(const std::string& site, int32_t awayAnswer) {
        HWND real = CreateWindowExA(0, "STATIC", "browser", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr);
        browsers.push_back(real);
        control.AddFrame(real);
        control.FindFrame(real)->awayAnswer = awayAnswer;
        ZCFrameRecord record;
        record.browser = reinterpret_cast<uintptr_t>(real);
        record.siteRoom = site;
        record.domainRoom = "domain::" + site;
        hub->Frames().Add(record);
    }
    void TearDown() override {
        HubFixture::TearDown();
        for (HWND browser : browsers)
            DestroyWindow(browser);
    }
    void Set(const char* name, int value) {
        store.GetCollection().GetOwnProperty(name)->SetInt(value);
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            SendMessageA(hub->Handle(), WM_TIMER, ZC_TIMER_CONNECTION, 0);
    }

    ZCInputState input;
    std::vector<HWND> browsers;
};

TEST_F(IdleCheck, AwayAndBackKeepEachFramesOwnStatus) {
    Set("UseAutoAwayTime", 1);
    Set("AutoAwayTime", 0);
    AddFrame("http://a.b", 3);
    AddFrame("http://c.d", 7); // nothing to restore
    Ticks(19);
    EXPECT_TRUE(engine.CallsOf("SetRoomStatus").empty()) << "the first check only looks";
    Ticks(1);
    EXPECT_EQ(engine.CallsOf("SetRoomStatus"),
              (std::vector<std::string>{"SetRoomStatus(\"http://a.b\", 2)",
                                        "SetRoomStatus(\"domain::http://a.b\", 2)"}))
        << "away, except where the frame has no own status";
    EXPECT_EQ(control.Executed(ZX_AWAY_BEGIN).size(), 2u);
    EXPECT_EQ(control.Executed(ZX_AWAY_BEGIN + 1).size(), 2u);

    engine.ClearCalls();
    input.x = 6;
    Ticks(1);
    EXPECT_EQ(engine.CallsOf("SetRoomStatus"),
              (std::vector<std::string>{"SetRoomStatus(\"http://a.b\", 3)",
                                        "SetRoomStatus(\"domain::http://a.b\", 3)"}))
        << "back with the saved status, at the next second";
    EXPECT_EQ(control.Executed(ZX_AWAY_END).size(), 2u);
}

TEST_F(IdleCheck, WithoutAFrameNobodyGoesAway) {
    Set("UseAutoAwayTime", 1);
    Set("AutoAwayTime", 0);
    Ticks(100);
    EXPECT_TRUE(engine.Calls().empty());
}

TEST_F(IdleCheck, AutoLogoutGivesTheConnectionUpAndSaysSo) {
    Set("UseAutoLogoutTime", 1);
    Set("AutoLogoutTime", 1);
    AddFrame("http://a.b", 0);
    Ticks(69);
    EXPECT_TRUE(engine.CallsOf("Disconnect").empty());
    Ticks(1);
    EXPECT_EQ(engine.CallsOf("Disconnect").size(), 1u);
    EXPECT_EQ(Send(ZM_GET_STATE), 0) << "offline";
    EXPECT_EQ(control.Executed(ZX_ROOM_DISCONNECTED).size(), 1u);
    ASSERT_NE(hub->InfoBox(), nullptr);
    EXPECT_EQ(NoticeText(hub->InfoBox()),
              "Kiv Tolv has performed an auto logout after 1 minutes of idle time.\nSelect "
              "Reconnect from the main menu to reconnect to the server");
}

TEST_F(IdleCheck, AReconnectTellsThePendingFramesWhenSomeWaitElseEveryFrame) {
    uint32_t now = 100000;
    hub->SetClock([&] { return now; });
    AddFrame("http://a.b", 7);
    AddFrame("http://c.d", 7);
    const struct {
        const char* name;
        std::vector<HWND> pending;
        std::vector<HWND> told;
    } cases[] = {
        {"the second frame waits", {browsers[1]}, {browsers[1]}},
        {"none waits", {}, {browsers[0], browsers[1]}},
    };
    for (const auto& c : cases) {
        for (ZCFrameRecord& record : hub->Frames().Records())
            record.siteRoom = "http://" + std::to_string(record.browser);
        hub->Frames().Pending().clear();
        for (HWND waiting : c.pending)
            hub->Frames().Pending().push_back(reinterpret_cast<ZCWindowId>(waiting));
        control.ClearCalls();
        now += 5000;
        // Without the client the request fails; the frames are told before it.
        hub->Reconnect();
        for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
            std::vector<HWND> told;
            for (const RecordingFrameControl::Call& call :
                 control.Executed(ZXRoomCode(ZX_ROOM_RECONNECTING, room))) {
                told.push_back(call.browser);
                EXPECT_EQ(call.parameter, 1) << c.name;
            }
            EXPECT_EQ(told, c.told) << c.name << ", room " << room;
        }
        for (const ZCFrameRecord& record : hub->Frames().Records()) {
            const HWND browser = reinterpret_cast<HWND>(record.browser);
            const bool told = std::find(c.told.begin(), c.told.end(), browser) != c.told.end();
            EXPECT_EQ(record.siteRoom.empty(), told) << c.name << ": only the told lose rooms";
        }
    }
}

TEST_F(IdleCheck, KeepAliveAfterTenMinutesOnline) {
    Set("UseAutoAwayTime", 0);
    Set("UseAutoLogoutTime", 0);
    Ticks(600);
    EXPECT_TRUE(engine.CallsOf("KeepAlive").empty());
    Ticks(1);
    EXPECT_EQ(engine.CallsOf("KeepAlive").size(), 1u);
}

using Notices = HubFixture;

TEST_F(Notices, ASecondNoticeReplacesTheFirstBoxsText) {
    hub->ShowInfoBox("first");
    HWND box = hub->InfoBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(NoticeText(box), "first");
    EXPECT_TRUE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    hub->ShowInfoBox(std::string(), 5021);
    EXPECT_EQ(hub->InfoBox(), box) << "one box";
    EXPECT_EQ(kivtest::NoticesOf(GetCurrentProcessId()).size(), 1u);
    EXPECT_EQ(NoticeText(box), "Failed to get authorization.\nCheck your internet connection,\n"
                               "then select Reconnect from Kiv Tolv Menu");
    SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(hub->InfoBox(), nullptr) << "forgotten when it goes";
}

} // namespace

namespace {

// The frames' requests through the hub, with two frames in one site room and a third elsewhere.
class FrameRequests : public IdleCheck {
protected:
    void SetUp() override {
        IdleCheck::SetUp();
        AddFrame("http://a.b", 7);
        AddFrame("http://a.b", 7);
        AddFrame("http://c.d", 7);
        control.ClearCalls();
    }
    LPARAM Frame(int index) { return reinterpret_cast<LPARAM>(browsers[index]); }
};

TEST_F(FrameRequests, RoomMessagesOfAtMost2048BytesGoToTheFramesRoom) {
    std::vector<uint8_t> envelope(2048, 0x5A);
    EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), envelope.data(), envelope.size()), 1);
    ASSERT_EQ(engine.CallsOf("SendRoomData"),
              std::vector<std::string>{"SendRoomData(\"http://a.b\", 2048)"});
    EXPECT_EQ(engine.SentData().back(), envelope) << "exactly those bytes";
    envelope.push_back(1);
    EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), envelope.data(), envelope.size()), 0);
    EXPECT_EQ(engine.CallsOf("SendRoomData").size(), 1u) << "2049 bytes are not sent";
    EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, 0x4321, envelope.data(), 10), 0) << "no such frame";
    hub->Connection().SetState(ZCONN_SERVICE_REQUESTED);
    EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), envelope.data(), 10), 0) << "not online";
}

TEST_F(FrameRequests, AUserMessageIsEchoedToTheOtherFramesOfTheRoom) {
    Bytes record = Bytes().U32(42).U32(ZCD_SELECT_SITE_ROOM).Text("Cm hello");
    EXPECT_EQ(SendRecord(ZCD_SEND_USER_MESSAGE, Frame(0), record.Data(), record.Size()), 1);
    EXPECT_EQ(engine.CallsOf("SendUserData"),
              std::vector<std::string>{"SendUserData(\"http://a.b\", 42, 8)"});
    std::vector<RecordingFrameControl::Call> echoes = control.Executed(ZX_PRIVATE_ECHO);
    ASSERT_EQ(echoes.size(), 1u) << "only the other frame of the room";
    EXPECT_EQ(echoes[0].browser, browsers[1]);
    EXPECT_EQ(echoes[0].parameter, 42);
    ASSERT_EQ(echoes[0].data.size(), ZX_DATA_BLOCK_SIZE);
    EXPECT_EQ(std::string(echoes[0].data.begin() + 4, echoes[0].data.begin() + 12), "Cm hello");
    EXPECT_EQ(hub->Statistics().counters[ZSTAT_PRIVATE_MESSAGES], 1u);

    // Longer than a frame's usual block: echoed whole, in a block just as long.
    control.ClearCalls();
    Bytes longer = Bytes().U32(42).U32(ZCD_SELECT_SITE_ROOM).Fill(1021, 'x');
    EXPECT_EQ(SendRecord(ZCD_SEND_USER_MESSAGE, Frame(0), longer.Data(), longer.Size()), 1);
    EXPECT_EQ(engine.CallsOf("SendUserData").size(), 2u);
    echoes = control.Executed(ZX_PRIVATE_ECHO);
    ASSERT_EQ(echoes.size(), 1u);
    ASSERT_EQ(echoes[0].data.size(), 4u + 1021u);
    EXPECT_EQ(echoes[0].data[0] | echoes[0].data[1] << 8, 1021);
    EXPECT_EQ(std::string(echoes[0].data.begin() + 4, echoes[0].data.end()),
              std::string(1021, 'x'));
}

TEST_F(FrameRequests, StatusGrantAndInterestsGoToTheFramesCurrentRoom) {
    EXPECT_EQ(Send(ZM_SET_STATUS, ZSTATUS_OCCUPIED, Frame(2)), 1);
    EXPECT_EQ(store.GetCollection().GetOwnProperty("StartStatus")->GetInt(), 3);
    EXPECT_EQ(engine.CallsOf("SetRoomStatus"),
              std::vector<std::string>{"SetRoomStatus(\"http://c.d\", 3)"});
    EXPECT_EQ(hub->OpenNotes().size(), 1u) << "the status warning";
    EXPECT_EQ(Send(ZM_SET_STATUS, ZSTATUS_AWAY, 0), 1) << "no frame: only the setting";
    EXPECT_EQ(store.GetCollection().GetOwnProperty("StartStatus")->GetInt(), 2);

    EXPECT_EQ(Send(ZM_GRANT_NUMBER, 9, Frame(1)), 1);
    EXPECT_EQ(engine.CallsOf("GrantNumber"),
              std::vector<std::string>{"GrantNumber(\"http://a.b\", 9)"});
    const char room[] = "  http://a.b ";
    EXPECT_EQ(Send(ZM_QUERY_USER_INTERESTS, 9, reinterpret_cast<LPARAM>(room)), 1);
    EXPECT_EQ(engine.CallsOf("QueryUserInterests"),
              std::vector<std::string>{"QueryUserInterests(\"http://a.b\", 9)"});
    EXPECT_EQ(Send(ZM_GET_LOCATIONS, 1, 0), 1);
    EXPECT_EQ(engine.CallsOf("QueryLocations"),
              std::vector<std::string>{"QueryLocations(\"1000\", \"\", 1)"});

    hub->Connection().SetState(ZCONN_AUTH_ANSWERED);
    engine.ClearCalls();
    EXPECT_EQ(Send(ZM_SET_STATUS, ZSTATUS_OCCUPIED, Frame(2)), 0) << "not online";
    EXPECT_EQ(Send(ZM_GRANT_NUMBER, 9, Frame(1)), 0) << "not online";
    EXPECT_TRUE(engine.Calls().empty());
}

} // namespace

namespace {

// An engine call that fails while online: the connection counts as lost, and the hub goes the
// way of its own reconnect once the frame's or the timer's call is done.
class ConnectionLoss : public FrameRequests {
protected:
    void SetUp() override {
        FrameRequests::SetUp();
        hub->SetClock([this] { return now; });
        Set("UseAutoAwayTime", 0);
        Set("UseAutoLogoutTime", 0);
    }
    // The frames told that a room of theirs is reconnecting (or connecting), in order.
    std::vector<HWND> Told(uint32_t code, uint32_t room, int32_t parameter) {
        std::vector<HWND> told;
        for (const RecordingFrameControl::Call& call : control.Executed(ZXRoomCode(code, room))) {
            if (call.parameter == parameter)
                told.push_back(call.browser);
        }
        return told;
    }
    // A line of the room the engine hands on.
    void EngineReport() {
        const Bytes report = Bytes().Text("http://a.b", true).Text("Cm hello");
        SendRecord(ZCD_ROOM_DATA, ZCD_ROOM_DATA_PUBLIC, report.Data(), report.Size());
    }
    // Online, the engine reports, and a line the user sends fails: a loss noted while the
    // engine still hands on what it read. It is looked at, and waits.
    void LossWhileTheEngineReports() {
        const std::vector<uint8_t> line(10, 0x5A);
        GoOnline();
        now += 10000;
        EngineReport();
        engine.SetResult("SendRoomData", E_FAIL);
        EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), line.data(), line.size()), 0);
        engine.SetResult("SendRoomData", S_OK);
        Pump();
    }

    uint32_t now = 500000;
};

TEST_F(ConnectionLoss, EachFailingCallStartsTheReconnectOnce) {
    const Bytes userMessage = Bytes().U32(42).U32(ZCD_SELECT_SITE_ROOM).Text("Cm hello");
    const std::string room = "http://a.b";
    const std::vector<uint8_t> line(10, 0x5A);
    // The third frame goes to another site: its new rooms are joined, then the old ones are
    // told where the user went and left. What the page change told its own frame is left out.
    const Bytes newSite = Bytes().Text("http://e.f/g", true).U8(0);
    const auto pageChange = [&] {
        const LRESULT result = SendRecord(ZCD_FRAME_URL, Frame(2), newSite.Data(), newSite.Size());
        control.ClearCalls();
        return result;
    };
    const struct {
        const char* name;
        const char* method;
        std::function<LRESULT()> call;
        LRESULT failed;
    } cases[] = {
        {"a line's send", "SendRoomData",
         [&] { return SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), line.data(), line.size()); }, 0},
        {"a private line's send", "SendUserData",
         [&] {
             return SendRecord(ZCD_SEND_USER_MESSAGE, Frame(0), userMessage.Data(),
                               userMessage.Size());
         },
         0},
        {"a room's keep-alive", "JoinRoom",
         [&] { return SendRecord(ZCD_ROOM_KEEPALIVE, Frame(0), room.c_str(), room.size() + 1); },
         0},
        {"a join", "JoinRoom", [&] { return Send(ZM_ENTER_ROOM, Frame(0), 0); }, 1},
        {"a page change's word of where the user went", "SendRoomData", pageChange, 1},
        {"a page change's leave of the old rooms", "LeaveRoom", pageChange, 1},
        {"the program's keep-alive", "KeepAlive",
         [&] {
             Ticks(601);
             return LRESULT(0);
         },
         0},
    };
    for (const auto& c : cases) {
        hub->Connection().SetState(ZCONN_ONLINE);
        hub->Connection().SetOffline(false);
        hub->Connection().SetReconnectCount(0);
        for (ZCFrameRecord& record : hub->Frames().Records()) {
            record.siteRoom =
                reinterpret_cast<HWND>(record.browser) == browsers[2] ? "http://c.d" : "http://a.b";
            record.domainRoom = "domain::" + record.siteRoom;
        }
        now += 10000;
        engine.SetResult(c.method, E_FAIL);
        engine.ClearCalls();
        control.ClearCalls();
        EXPECT_EQ(c.call(), c.failed) << c.name;
        c.call(); // the same loss, found again
        EXPECT_TRUE(engine.CallsOf("Disconnect").empty()) << c.name << ": not inside the call";
        Pump();
        engine.SetResult(c.method, S_OK);
        EXPECT_EQ(engine.CallsOf("Disconnect").size(), 1u) << c.name << ": one reconnect";
        for (uint32_t kind : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM})
            EXPECT_EQ(Told(ZX_ROOM_RECONNECTING, kind, 0), browsers)
                << c.name << ": every frame's rooms are emptied, room " << kind;
        for (const ZCFrameRecord& record : hub->Frames().Records())
            EXPECT_TRUE(record.siteRoom.empty()) << c.name;
        // Without the client the authorization cannot be asked for: the hub says so and goes
        // offline, as when its reconnects give up.
        ASSERT_NE(hub->InfoBox(), nullptr) << c.name;
        EXPECT_EQ(NoticeText(hub->InfoBox()), "Failed to get authorization.\nCheck your internet "
                                              "connection,\nthen select Reconnect from Kiv Tolv "
                                              "Menu")
            << c.name;
        EXPECT_EQ(Send(ZM_GET_STATE), 0) << c.name;
        SendMessageA(hub->InfoBox(), WM_COMMAND, IDCANCEL, 0);
    }
}

TEST_F(ConnectionLoss, ACallRefusedForItsArgumentsOrWhileOfflineIsNoLoss) {
    const std::vector<uint8_t> line(10, 0x5A);
    engine.SetResult("SendRoomData", E_INVALIDARG);
    EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), line.data(), line.size()), 0);
    engine.SetResult("SendRoomData", E_FAIL);
    hub->Connection().SetOffline(true);
    EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), line.data(), line.size()), 0);
    Pump();
    EXPECT_TRUE(engine.CallsOf("Disconnect").empty());
    EXPECT_TRUE(control.Executed(ZX_ROOM_RECONNECTING).empty());
}

TEST_F(ConnectionLoss, ALossThatTheUserDealtWithFirstIsNotHandledAgain) {
    const std::vector<uint8_t> line(10, 0x5A);
    engine.SetResult("SendRoomData", E_FAIL);
    EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), line.data(), line.size()), 0);
    // The user goes offline before the hub took the loss.
    EXPECT_EQ(Send(ZM_DISCONNECT, 0, 1), 0);
    engine.ClearCalls();
    control.ClearCalls();
    Pump();
    EXPECT_TRUE(engine.CallsOf("Disconnect").empty());
    EXPECT_TRUE(control.Executed(ZX_ROOM_RECONNECTING).empty());
}

// While the program reconnects, a frame whose timer asks for its room again keeps it
// connecting: nothing is left or joined, and the frame goes on counting its retries.
TEST_F(ConnectionLoss, ARoomAskedForAgainWhileReconnectingStaysConnecting) {
    hub->Connection().SetState(ZCONN_AUTH_REQUESTED);
    hub->Connection().SetRequestTime(now);
    const struct {
        LPARAM form;
        uint32_t room;
    } cases[] = {{0, ZX_SITE_ROOM}, {-1, ZX_DOMAIN_ROOM}};
    for (const auto& c : cases) {
        control.ClearCalls();
        engine.ClearCalls();
        EXPECT_EQ(Send(ZM_REENTER_ROOMS, Frame(1), c.form), 1);
        EXPECT_EQ(Told(ZX_ROOM_CONNECTING, c.room, 0), std::vector<HWND>{browsers[1]})
            << "form " << c.form;
        EXPECT_TRUE(control.Executed(ZXRoomCode(ZX_ROOM_RECONNECTING, c.room)).empty());
        EXPECT_TRUE(engine.Calls().empty()) << "form " << c.form;
    }
    // A frame hidden on a page without rooms waits for none: it is not kept connecting.
    hub->Frames().Find(Frame(1))->notChattable = true;
    control.ClearCalls();
    EXPECT_EQ(Send(ZM_REENTER_ROOMS, Frame(1), 0), 1);
    EXPECT_TRUE(control.Executed(ZX_ROOM_CONNECTING).empty()) << "a hidden frame";
    hub->Frames().Find(Frame(1))->notChattable = false;
    // Once the reconnects are used up, the hub no longer answers: the frame stops asking.
    hub->Connection().SetReconnectCount(ZC_NO_MORE_RECONNECTS);
    control.ClearCalls();
    EXPECT_EQ(Send(ZM_REENTER_ROOMS, Frame(1), 0), 1);
    EXPECT_TRUE(control.Executed(ZX_ROOM_CONNECTING).empty());
}

// After a loss only the rooms that were in use wait for the connection: a frame without rooms
// (the user chose Offline in it) is not told, and nobody's Offline is switched to Online. The
// user's own reconnect tells every frame and switches Offline to Online.
TEST_F(ConnectionLoss, ALossSetsConnectingOnlyTheRoomsInUse) {
    const std::vector<uint8_t> line(10, 0x5A);
    const struct {
        const char* name;
        std::function<void()> lose;
        std::vector<HWND> told;
        int32_t parameter;
        std::vector<HWND> connecting;
    } cases[] = {
        {"a loss",
         [&] {
             engine.SetResult("SendRoomData", E_FAIL);
             SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), line.data(), line.size());
         },
         {browsers[0], browsers[2]},
         0,
         {browsers[0], browsers[2]}},
        {"the user's reconnect", [&] { Send(ZM_DISCONNECT, 0, 0); }, browsers, 1, {}},
    };
    for (const auto& c : cases) {
        GoOnline();
        hub->Connection().SetOffline(false);
        hub->Connection().SetReconnectCount(0);
        for (ZCFrameRecord& record : hub->Frames().Records())
            SetFrameRooms(record,
                          reinterpret_cast<HWND>(record.browser) == browsers[0]   ? "http://a.b"
                          : reinterpret_cast<HWND>(record.browser) == browsers[2] ? "http://c.d"
                                                                                  : std::string());
        now += 10000;
        control.ClearCalls();
        c.lose();
        Pump();
        engine.SetResult("SendRoomData", S_OK);
        for (uint32_t kind : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
            EXPECT_EQ(Told(ZX_ROOM_RECONNECTING, kind, c.parameter), c.told)
                << c.name << ", room " << kind;
            EXPECT_EQ(Told(ZX_ROOM_CONNECTING, kind, 0), c.connecting)
                << c.name << ", room " << kind;
        }
        EXPECT_TRUE(Told(ZX_ROOM_RECONNECTING, ZX_SITE_ROOM, 1 - c.parameter).empty()) << c.name;
        if (hub->InfoBox())
            SendMessageA(hub->InfoBox(), WM_COMMAND, IDCANCEL, 0);
    }
}

// A loss noted within two seconds of the last request is not dropped: it is handled once the
// guard's time has passed. One noted while the engine still hands on what it read waits for
// the engine's close, or for a second without reports.
TEST_F(ConnectionLoss, ALossWaitsForTheGuardAndForWhatTheEngineRead) {
    const std::vector<uint8_t> line(10, 0x5A);
    const std::string room = "http://a.b";
    const Bytes report = Bytes().Text(room, true).Text("Cm hello");
    const struct {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
    } cases[] = {
        {"a request a second ago", [&] { hub->Connection().SetRequestTime(now - 1000); },
         [&] {
             now += 1000;
             Ticks(1);
         }},
        {"a report just now, then the engine's close",
         [&] { SendRecord(ZCD_ROOM_DATA, ZCD_ROOM_DATA_PUBLIC, report.Data(), report.Size()); },
         [&] {
             SendRecord(ZCD_ENGINE_ERROR, ZCD_ENGINE_ERROR_CONNECTION_CLOSED << 16, nullptr, 0);
         }},
        {"a report just now, then a second and two ticks without",
         [&] { SendRecord(ZCD_ROOM_DATA, ZCD_ROOM_DATA_PUBLIC, report.Data(), report.Size()); },
         [&] {
             now += ZC_ENGINE_QUIET_MS;
             Ticks(ZC_ENGINE_QUIET_TICKS);
         }},
    };
    for (const auto& c : cases) {
        GoOnline();
        hub->Connection().SetOffline(false);
        hub->Connection().SetReconnectCount(0);
        now += 10000;
        c.before();
        engine.SetResult("SendRoomData", E_FAIL);
        engine.ClearCalls();
        EXPECT_EQ(SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(0), line.data(), line.size()), 0);
        engine.SetResult("SendRoomData", S_OK);
        Pump();
        EXPECT_TRUE(engine.CallsOf("Disconnect").empty()) << c.name << ": waits";
        EXPECT_EQ(Send(ZM_GET_STATE), ZCONN_ONLINE) << c.name;
        c.after();
        Pump();
        EXPECT_EQ(engine.CallsOf("Disconnect").size(), 1u) << c.name << ": handled once";
        if (hub->InfoBox())
            SendMessageA(hub->InfoBox(), WM_COMMAND, IDCANCEL, 0);
    }
}

// A hub held up for seconds (its views at work, or a busy machine) heard nothing from the
// engine because the engine reports through the hub's own thread: its first tick after is no
// quiet of the engine, which goes on with what it read, and nothing read is dropped.
TEST_F(ConnectionLoss, AHubHeldUpIsNoQuietOfTheEngine) {
    LossWhileTheEngineReports();
    engine.ClearCalls();
    const struct {
        const char* name;
        uint32_t heldMs;
        bool reportAfter;
        bool handled;
    } steps[] = {
        {"the first tick after the hub was held up 5 s; the engine goes on", 5000, true, false},
        {"a second and one tick since its report", ZC_ENGINE_QUIET_MS, false, false},
        {"two seconds and two ticks since", ZC_ENGINE_QUIET_MS, false, true},
    };
    for (const auto& step : steps) {
        now += step.heldMs;
        Ticks(1);
        Pump();
        EXPECT_EQ(engine.CallsOf("Disconnect").size(), step.handled ? 1u : 0u) << step.name;
        if (!step.handled) {
            EXPECT_EQ(Send(ZM_GET_STATE), ZCONN_ONLINE) << step.name;
        }
        if (step.reportAfter)
            EngineReport();
    }
    if (hub->InfoBox())
        SendMessageA(hub->InfoBox(), WM_COMMAND, IDCANCEL, 0);
}

// The user's Reconnect while a noted loss waits for the engine to hand on what it read: the
// engine is not disconnected before it is done, the user's reconnect then runs in place of the
// recovery, and the loss does not come back once the program is online again.
TEST_F(ConnectionLoss, TheUsersReconnectWaitsForALossThatWaitsAndTakesItsPlace) {
    LossWhileTheEngineReports();
    engine.ClearCalls();
    control.ClearCalls();
    EXPECT_EQ(Send(ZM_DISCONNECT, 0, 0), 1);
    Pump();
    EXPECT_TRUE(engine.CallsOf("Disconnect").empty()) << "the engine still hands on reports";
    SendRecord(ZCD_ENGINE_ERROR, ZCD_ENGINE_ERROR_CONNECTION_CLOSED << 16, nullptr, 0);
    Pump();
    EXPECT_EQ(engine.CallsOf("Disconnect").size(), 1u) << "once the engine is done";
    for (uint32_t kind : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        EXPECT_EQ(Told(ZX_ROOM_RECONNECTING, kind, 1), browsers) << "the user's reconnect";
        EXPECT_TRUE(Told(ZX_ROOM_CONNECTING, kind, 0).empty()) << "no recovery";
    }
    if (hub->InfoBox())
        SendMessageA(hub->InfoBox(), WM_COMMAND, IDCANCEL, 0);

    // Online again: nothing of the old loss is left.
    GoOnline();
    engine.ClearCalls();
    now += 10000;
    Ticks(3);
    Pump();
    EXPECT_TRUE(engine.CallsOf("Disconnect").empty()) << "the loss does not come back";
}

// After a loss a frame in Offline that still showed the domain room another frame holds shows it
// disconnected: it does not wait for it, so it neither enters it again nor asks about it.
TEST_F(ConnectionLoss, AFrameInOfflineWaitsForNoRoomAfterALoss) {
    const std::vector<uint8_t> line(10, 0x5A);
    GoOnline();
    hub->Frames().Records()[0].siteRoom.clear();
    control.FindFrame(browsers[0])->ownSiteStatus = ZSTATUS_OFFLINE;
    now += 10000;
    engine.SetResult("SendRoomData", E_FAIL);
    SendRecord(ZCD_SEND_ROOM_MESSAGE, Frame(1), line.data(), line.size());
    engine.SetResult("SendRoomData", S_OK);
    Pump();
    for (uint32_t kind : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        const std::vector<HWND> connecting = Told(ZX_ROOM_CONNECTING, kind, 0);
        EXPECT_EQ(std::count(connecting.begin(), connecting.end(), browsers[0]), 0)
            << "room " << kind;
        EXPECT_EQ(std::count(connecting.begin(), connecting.end(), browsers[1]), 1)
            << "room " << kind;
    }
    std::vector<HWND> disconnected;
    for (const RecordingFrameControl::Call& call :
         control.Executed(ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_DOMAIN_ROOM)))
        disconnected.push_back(call.browser);
    // The first is the loss's; the others are the give-up's, which without the client takes
    // every frame offline.
    ASSERT_FALSE(disconnected.empty());
    EXPECT_EQ(disconnected[0], browsers[0]);
    if (hub->InfoBox())
        SendMessageA(hub->InfoBox(), WM_COMMAND, IDCANCEL, 0);
}

// Offline in one frame while the program is not online stops the connection under way only when
// no other frame waits for it.
TEST_F(ConnectionLoss, OfflineInOneFrameWhileReconnectingStopsNothingWhileAnotherWaits) {
    const struct {
        const char* name;
        bool othersOffline;
        bool closing;
    } cases[] = {
        {"the other frames wait", false, false},
        {"no other frame waits", true, true},
    };
    for (const auto& c : cases) {
        hub->Connection().SetState(ZCONN_AUTH_REQUESTED);
        hub->Connection().SetRequestTime(now);
        hub->Connection().SetClosing(false);
        for (int i = 1; i < 3; ++i)
            control.FindFrame(browsers[static_cast<size_t>(i)])->ownSiteStatus =
                c.othersOffline ? ZSTATUS_OFFLINE : ZSTATUS_ONLINE;
        EXPECT_EQ(Send(ZM_LEAVE_FRAME_ROOMS, ZC_LEAVE_OFFLINE, Frame(0)), 0) << c.name;
        EXPECT_EQ(hub->Connection().Closing(), c.closing) << c.name;
        EXPECT_EQ(Send(ZM_GET_STATE) == 0, c.closing) << c.name;
    }
}

// The engine's report that its connection closed is a failing call: while online it starts the
// reconnect at once; while offline, or quitting in a full reconnect, it does nothing.
TEST_F(ConnectionLoss, TheEnginesCloseReportStartsTheReconnect) {
    const auto closed = [&] {
        return SendRecord(ZCD_ENGINE_ERROR, ZCD_ENGINE_ERROR_CONNECTION_CLOSED << 16, nullptr, 0);
    };
    hub->Connection().SetOffline(true);
    EXPECT_EQ(closed(), 1);
    Pump();
    EXPECT_TRUE(engine.CallsOf("Disconnect").empty()) << "offline";

    hub->Connection().SetOffline(false);
    hub->Session().quitting = true;
    EXPECT_EQ(closed(), 1);
    hub->Session().quitting = false;
    Pump();
    EXPECT_TRUE(engine.CallsOf("Disconnect").empty()) << "ignored while quitting";

    now += 10000;
    EXPECT_EQ(closed(), 1);
    Pump();
    EXPECT_EQ(engine.CallsOf("Disconnect").size(), 1u);
    for (uint32_t kind : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM})
        EXPECT_EQ(Told(ZX_ROOM_CONNECTING, kind, 0), browsers) << "room " << kind;
}

// A room that comes back while the idle check counts the user away is set away again: it was
// joined with the start status.
TEST_F(ConnectionLoss, ARoomJoinedWhileAwayIsSetAway) {
    Set("UseAutoAwayTime", 1);
    Set("AutoAwayTime", 0);
    for (ZCWindowId id : {Frame(0), Frame(2)})
        control.FindFrame(reinterpret_cast<HWND>(id))->awayAnswer = 3;
    Ticks(20);
    ASSERT_EQ(engine.CallsOf("SetRoomStatus").size(), 4u) << "away in both rooms of two frames";
    engine.ClearCalls();
    const std::string room = "http://c.d";
    EXPECT_EQ(SendRecord(ZCD_ROOM_JOINED, 0, room.c_str(), room.size() + 1), 1);
    EXPECT_EQ(engine.CallsOf("SetRoomStatus"),
              std::vector<std::string>{"SetRoomStatus(\"http://c.d\", 2)"});
}

} // namespace
