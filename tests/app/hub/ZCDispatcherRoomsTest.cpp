// The hub's frames and rooms on real windows: browsers of the test's own are registered through
// the address-bar search, the recording control answers as frames do, and the recording engine
// writes down what the rooms ask of the chat service.
#include "HubFixture.h"

#include "BCPropertyValue.h"
#include "Bytes.h"
#include "TestBrowserWindow.h"
#include "ZCDispatcherProtocol.h"
#include "ZCFrameRooms.h"
#include "ZCHubRecords.h"
#include "kivtolv_res.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kPage[] = "http://www.ex.com/a";
constexpr char kOtherPage[] = "http://www.ex.com/b";
constexpr char kDomain[] = "domain::http://www.ex.com";

std::string NoticeText(HWND box) {
    char text[1024] = "";
    GetDlgItemTextA(box, IDC_NOTICE_TEXT, text, sizeof text);
    return text;
}

WPARAM W(HWND window) {
    return reinterpret_cast<WPARAM>(window);
}
LPARAM L(HWND window) {
    return reinterpret_cast<LPARAM>(window);
}

class RoomHub : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        GoOnline();
    }

    // A browser on the page, registered as the filter library reports it.
    std::unique_ptr<TestBrowserWindow> Open(const std::string& page) {
        auto browser = std::make_unique<TestBrowserWindow>();
        EXPECT_TRUE(browser->Ok());
        browser->SetEditText(page);
        EXPECT_EQ(Send(ZM_FIND_ADDRESS_BAR, W(browser->Frame()), 1), L(browser->Frame()));
        Pump();
        return browser;
    }
    // The browser shows another page; the hub reads its address bar.
    void Navigate(const TestBrowserWindow& browser, const std::string& page) {
        browser.SetEditText(page);
        Send(ZM_READ_FRAME_ADDRESS, 0, L(browser.Frame()));
        Pump();
    }
    // The engine reports the own user in the room.
    void Joined(const std::string& room) {
        Bytes record = Bytes().Text(room, true);
        SendRecord(ZCD_ROOM_JOINED, 0, record.Data(), record.Size());
    }
    void JoinedBoth(const std::string& site, const std::string& domain) {
        Joined(site);
        Joined(domain);
    }

    // What the frame of the browser was told, one "code parameter" line per call; the room name
    // follows for ZX_ROOM_ENTERING.
    std::vector<std::string> Told(const TestBrowserWindow& browser) {
        std::vector<std::string> lines;
        for (const RecordingFrameControl::Call& call : control.Calls()) {
            if (call.browser != browser.Frame())
                continue;
            if (call.method != "Execute") {
                lines.push_back(call.method);
                continue;
            }
            std::string line = std::to_string(call.code) + " " + std::to_string(call.parameter);
            if (call.code == ZX_ROOM_ENTERING || call.code == ZX_ROOM_ENTERING + 1)
                line += " " + std::string(call.data.begin(), call.data.end());
            lines.push_back(line);
        }
        return lines;
    }
    std::vector<RecordingFrameControl::Call> Executed(uint32_t code, HWND browser) {
        std::vector<RecordingFrameControl::Call> found;
        for (const RecordingFrameControl::Call& call : control.Executed(code)) {
            if (call.browser == browser)
                found.push_back(call);
        }
        return found;
    }
    // The engine's calls without the identity that goes with every join.
    std::vector<std::string> RoomCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : engine.Calls()) {
            if (call.rfind("SetIdentity(", 0) != 0 && call.rfind("SetInterest(", 0) != 0)
                calls.push_back(call);
        }
        return calls;
    }
    // The texts said into rooms before leaving them.
    std::vector<std::string> SaidTexts() {
        std::vector<std::string> texts;
        const auto& sent = engine.SentData();
        for (size_t i = m_sentMark; i < sent.size(); ++i)
            texts.emplace_back(sent[i].begin(), sent[i].end());
        return texts;
    }
    void Clear() {
        control.ClearCalls();
        engine.ClearCalls();
        m_sentMark = engine.SentData().size();
    }
    void SetSetting(const char* name, bool on) {
        hub->Settings().GetOwnProperty(name)->SetBool(on ? 1 : 0);
    }
    static std::string Join(const std::string& room, bool hubTarget = true) {
        return "JoinRoom(\"" + room + "\", " + (hubTarget ? "hub" : "0") + ")";
    }
    static std::string Leave(const std::string& room) { return "LeaveRoom(\"" + room + "\")"; }
    static std::string Said(const std::string& text) { return "\r" + text + std::string(1, '\0'); }

private:
    size_t m_sentMark = 0;
};

using Strings = std::vector<std::string>;

TEST_F(RoomHub, OnePageEntersItsSiteAndDomainRooms) {
    auto browser = Open("  http://www.ex.com/a/#top");
    EXPECT_EQ(Told(*browser), (Strings{"AddFrame", "2700 1", "2701 1", "2700 4", "1200 0",
                                       "1800 0 http://www.ex.com/a", "1700 0",
                                       "1801 0 domain::http://www.ex.com", "1701 0"}));
    EXPECT_EQ(engine.CallsOf("SetIdentity").size(), 2u) << "the identity goes with each join";
    EXPECT_EQ(engine.CallsOf("SetInterest").size(), 8u);
    EXPECT_EQ(RoomCalls(), (Strings{Join(kPage), Join(kDomain)}));
    EXPECT_EQ(hub->Statistics().counters[ZSTAT_MOST_FRAMES], 2u);

    // The engine reports the joins: the frame hears of them, the rooms are renewed and counted.
    Clear();
    JoinedBoth(kPage, kDomain);
    EXPECT_EQ(Told(*browser), (Strings{"100 0", "101 0"}));
    EXPECT_EQ(RoomCalls(), (Strings{Join(kPage, false), Join(kDomain, false)}));
    EXPECT_EQ(hub->Statistics().siteRoomsJoined, 1u);
    EXPECT_EQ(hub->Statistics().domainRoomsJoined, 1u);
    // A repeated report finds the room joined: nothing renewed, nothing counted.
    Clear();
    Joined(kPage);
    EXPECT_TRUE(RoomCalls().empty());
    EXPECT_EQ(hub->Statistics().siteRoomsJoined, 1u);
}

TEST_F(RoomHub, TheIdentityGoesWithTheJoin) {
    BCPropertyContainer& settings = hub->Settings();
    settings.GetOwnProperty("LoginWithKivNumber")->SetBool(0);
    settings.GetOwnProperty("StartStatus")->SetInt(2);
    hub->Session().secondId = 77;
    hub->PrepareIdentity();
    auto browser = Open(kPage);
    ASSERT_FALSE(engine.CallsOf("SetIdentity").empty());
    EXPECT_EQ(engine.CallsOf("SetIdentity")[0], "SetIdentity(\"\", \"\", 1, 2, 77)");
    EXPECT_EQ(engine.CallsOf("SetInterest")[0], "SetInterest(-1, \"No Description\")");

    // An identity the engine refuses: no join, the frame stays entering.
    Clear();
    engine.SetResult("SetIdentity", E_FAIL);
    Navigate(*browser, kOtherPage);
    EXPECT_TRUE(engine.CallsOf("JoinRoom").empty());
    EXPECT_TRUE(Executed(ZX_ROOM_CONNECTING, browser->Frame()).empty());
}

// A join refused for a lost connection: the frame's rooms wait for the connection, and the
// program's own reconnect sets them connecting (here without the client it cannot ask, and
// goes offline).
TEST_F(RoomHub, AJoinRefusedForALostConnectionWaitsForIt) {
    engine.SetResult("JoinRoom", E_FAIL);
    auto browser = Open(kPage);
    EXPECT_EQ(Told(*browser), (Strings{"AddFrame", "2700 1", "2701 1", "2700 4", "1200 0",
                                       "1800 0 http://www.ex.com/a", "1700 0",
                                       "1801 0 domain::http://www.ex.com", "1701 0", "1300 -1",
                                       "500 0", "1700 0", "501 0", "1701 0", "1600 0", "1601 0"}))
        << "both joins wait, the reconnect asks whether the frame is Offline and keeps them "
           "connecting, the give-up disconnects";
    EXPECT_EQ(engine.CallsOf("Disconnect").size(), 1u);
    ZCFrameRecord* record = hub->Frames().Find(reinterpret_cast<ZCWindowId>(browser->Frame()));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->siteRoom.empty());
    EXPECT_TRUE(record->domainRoom.empty());
}

TEST_F(RoomHub, APageChangeInsideASiteKeepsTheDomainAndSaysWhereTheUserWent) {
    auto browser = Open(kPage);
    JoinedBoth(kPage, kDomain);
    Clear();
    Navigate(*browser, "http://www.ex.com/b?x=1");
    EXPECT_EQ(Told(*browser), (Strings{"2700 4", "1200 0", "101 -1", "500 0",
                                       "1800 0 http://www.ex.com/b?x=1", "1700 0"}))
        << "the domain room is kept: no 501, no second domain join";
    EXPECT_EQ(RoomCalls(), (Strings{Join("http://www.ex.com/b?x=1"),
                                    "SendRoomData(\"http://www.ex.com/a\", 25)", Leave(kPage)}))
        << "the join goes out first";
    EXPECT_EQ(SaidTexts(), (Strings{Said("http://www.ex.com/b?x=1")}));

    // The same page again changes nothing.
    Joined("http://www.ex.com/b?x=1");
    Clear();
    Navigate(*browser, "http://www.ex.com/a");
    Joined("http://www.ex.com/a");
    Navigate(*browser, "http://WWW.ex.com/a");
    EXPECT_EQ(engine.CallsOf("JoinRoom"),
              (Strings{Join("http://www.ex.com/a"), Join("http://www.ex.com/a", false)}))
        << "joined, renewed, and not joined again";
}

TEST_F(RoomHub, LeavingForAnotherSiteLeavesBothRooms) {
    const struct {
        const char* name;
        int32_t letOthersSee;
        const char* page;
        Strings said;
    } cases[] = {
        {"others see where the user went",
         1,
         "https://other.test/x",
         {Said("https://other.test/x"), Said("domain::https://other.test")}},
        {"the user hides where they went", 0, "https://other.test/x", {}},
        {"a page without rooms is not told", 1, "x http://other.test", {}},
    };
    auto browser = Open(kPage);
    for (const auto& c : cases) {
        Navigate(*browser, kPage);
        JoinedBoth(kPage, kDomain);
        control.FindFrame(browser->Frame())->reconnectingAnswer = c.letOthersSee;
        Clear();
        Navigate(*browser, c.page);
        EXPECT_EQ(Executed(ZX_ROOM_RECONNECTING + 1, browser->Frame()).size(), 1u) << c.name;
        EXPECT_EQ(engine.CallsOf("LeaveRoom"), (Strings{Leave(kPage), Leave(kDomain)})) << c.name;
        EXPECT_EQ(SaidTexts(), c.said) << c.name;
    }
}

// A page on another site: both new rooms are asked for before the old ones are left, each with
// where the user went.
TEST_F(RoomHub, APageOnAnotherSiteJoinsItsRoomsBeforeLeavingTheOldOnes) {
    auto browser = Open(kPage);
    JoinedBoth(kPage, kDomain);
    Clear();
    Navigate(*browser, "http://other.test/x");
    EXPECT_EQ(RoomCalls(),
              (Strings{Join("http://other.test/x"), Join("domain::http://other.test"),
                       "SendRoomData(\"http://www.ex.com/a\", 21)", Leave(kPage),
                       "SendRoomData(\"domain::http://www.ex.com\", 27)", Leave(kDomain)}));
    EXPECT_EQ(SaidTexts(),
              (Strings{Said("http://other.test/x"), Said("domain::http://other.test")}));
}

// Frames entering a full room each asked for its copy from every other frame that copied:
// ten frames, ninety copies of the room.
TEST_F(RoomHub, AFrameMissingItsRoomGetsOneCopyFromOnePeer) {
    auto first = Open(kPage);
    JoinedBoth(kPage, kDomain);
    auto second = Open(kPage);
    auto third = Open(kPage);
    for (auto* browser : {first.get(), second.get(), third.get()})
        control.FindFrame(browser->Frame())->copyAnswer = 0; // each holds the room's users
    Clear();
    EXPECT_EQ(Send(ZM_COPY_ROOM_FROM_PEERS, 0, L(third->Frame())), 1);
    const size_t copies = Executed(ZX_COPY_ROOM_TO_FRAME, first->Frame()).size() +
                          Executed(ZX_COPY_ROOM_TO_FRAME, second->Frame()).size();
    EXPECT_EQ(copies, 1u) << "one copy";
    EXPECT_TRUE(Executed(ZX_COPY_ROOM_TO_FRAME, third->Frame()).empty());
}

TEST_F(RoomHub, TwoFramesOnOnePageShareTheRooms) {
    auto first = Open(kPage);
    JoinedBoth(kPage, kDomain);
    Clear();
    auto second = Open("http://www.ex.com/a/");
    EXPECT_TRUE(engine.CallsOf("JoinRoom").empty()) << "the rooms are copied, not joined again";
    auto copies = Executed(ZX_COPY_ROOM_TO_FRAME, first->Frame());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].parameter, static_cast<int32_t>(L(second->Frame())));
    auto domainCopies = Executed(ZX_COPY_ROOM_TO_FRAME + 1, first->Frame());
    ASSERT_EQ(domainCopies.size(), 1u);
    EXPECT_EQ(domainCopies[0].parameter, static_cast<int32_t>(L(second->Frame())));
    EXPECT_EQ(hub->OpenNotes().size(), 2u) << "the site and the domain identity notes";

    // Reports of the room reach both frames, in table order.
    Clear();
    Bytes envelope = Bytes().U16(4).U32(7).U16(0x436D).U16(2).Text("hi");
    Bytes data =
        Bytes().Text(kPage, true).Text(std::string(envelope.Get().begin(), envelope.Get().end()));
    SendRecord(ZCD_ROOM_DATA, 1, data.Data(), data.Size());
    auto lines = control.Executed(ZX_ROOM_DATA);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].browser, first->Frame());
    EXPECT_EQ(lines[1].browser, second->Frame());
    ASSERT_EQ(lines[1].data.size(), ZX_DATA_BLOCK_SIZE);
    EXPECT_EQ(lines[1].data[0], envelope.Size());
    EXPECT_EQ(0, std::memcmp(lines[1].data.data() + 4, envelope.Data(), envelope.Size()));

    // One of the two closes: the rooms stay for the other.
    Clear();
    HWND closed = second->Frame();
    second->Close();
    Send(WM_TIMER, ZC_TIMER_FRAME_CHECK);
    Pump();
    EXPECT_EQ(Executed(ZX_CLOSE_FRAME, closed).size(), 1u);
    EXPECT_TRUE(engine.CallsOf("LeaveRoom").empty());
    EXPECT_EQ(hub->Frames().Count(), 1u);
    EXPECT_FALSE(hub->Session().quitting);
}

TEST_F(RoomHub, ClosingAFrameKeepsTheDomainOfAFrameOnAnotherPageOfIt) {
    // Regression: a frame leaving for good took the domain room from the frame that stayed.
    auto first = Open(kPage);
    JoinedBoth(kPage, kDomain);
    auto second = Open(kOtherPage);
    Joined(kOtherPage);
    Clear();
    EXPECT_EQ(Send(ZM_LEAVE_FRAME_ROOMS, ZC_LEAVE_REMOVE_FRAME, L(first->Frame())), 1);
    EXPECT_EQ(engine.CallsOf("LeaveRoom"), (Strings{Leave(kPage)}));
    EXPECT_EQ(hub->Frames().Count(), 1u);
}

TEST_F(RoomHub, TheLastFrameClosingEndsTheProgram) {
    hub->Session().loggedIn = true;
    uint32_t now = 1000;
    hub->SetClock([&] { return now; });
    auto browser = Open(kPage);
    now = 61000;
    JoinedBoth(kPage, kDomain);
    Clear();
    HWND closed = browser->Frame();
    browser->Close();
    Send(WM_TIMER, ZC_TIMER_FRAME_CHECK);
    Send(WM_TIMER, ZC_TIMER_FRAME_CHECK);
    EXPECT_EQ(Executed(ZX_CLOSE_FRAME, closed).size(), 1u) << "told once";
    EXPECT_FALSE(hub->AddressBars().IsFrame(L(closed)));
    // The frame closes and asks for its rooms to be left; the logout follows.
    EXPECT_TRUE(Pump());
    EXPECT_EQ(engine.CallsOf("LeaveRoom"), (Strings{Leave(kPage), Leave(kDomain)}));
    EXPECT_EQ(control.Calls().back().method, "DeleteFrame");
    EXPECT_TRUE(hub->Session().quitting);
    EXPECT_EQ(hub->Statistics().siteTime, 60000u) << "the time in the rooms";
    EXPECT_EQ(hub->Statistics().domainTime, 60000u);
}

TEST_F(RoomHub, GoingOfflineInAFrameLeavesItsRoomsOrTheWholeDomain) {
    for (const char* note :
         {"ShowStatusWarning", "ShowIdentityWarning", "ShowDomainIdentityWarning"})
        SetSetting(note, false);
    const struct {
        const char* name;
        uint32_t flags;
        Strings left;
        Strings firstTold, secondTold, thirdTold;
    } cases[] = {
        {"this page: its frames go offline, the domain stays for the other page",
         0,
         {Leave(kPage)},
         {"1600 0"},
         {"1600 0"},
         {"1300 -1"}},
        {"the whole domain: every frame of it",
         1,
         {Leave(kPage), Leave(kDomain), Leave(kPage), Leave(kDomain), Leave(kOtherPage),
          Leave(kDomain)},
         {"1600 0", "1601 0"},
         {"1600 0", "1601 0"},
         {"1600 0", "1601 0"}},
    };
    for (const auto& c : cases) {
        GoOnline();
        hub->Connection().SetClosing(false);
        auto first = Open(kPage);
        JoinedBoth(kPage, kDomain);
        auto second = Open(kPage);
        auto third = Open(kOtherPage);
        Joined(kOtherPage);
        Clear();
        EXPECT_EQ(Send(ZM_SET_STATUS, c.flags << 16 | ZSTATUS_OFFLINE, L(first->Frame())), 1)
            << c.name;
        EXPECT_EQ(engine.CallsOf("LeaveRoom"), c.left) << c.name;
        EXPECT_EQ(Told(*first), c.firstTold) << c.name;
        EXPECT_EQ(Told(*second), c.secondTold) << c.name;
        EXPECT_EQ(Told(*third), c.thirdTold) << c.name;
        EXPECT_FALSE(hub->Connection().Closing())
            << c.name << ": online, the other frames' losses are still noted";
        EXPECT_EQ(hub->Frames().Count() % 3, 0u) << c.name << ": no frame is removed";
    }
}

TEST_F(RoomHub, ATypedAddressWaitsThenEntersItsRooms) {
    SetSetting("SetWaitBeforeConnectNewURL", true);
    auto browser = Open(kPage);
    JoinedBoth(kPage, kDomain);
    Clear();
    // The edit's report with the text and the browser's navigation: the frame is told to wait.
    Bytes typed = Bytes().Text(kOtherPage, true);
    SendRecord(ZCD_TYPED_ADDRESS, reinterpret_cast<ULONG_PTR>(browser->Edit()), typed.Data(),
               typed.Size());
    Bytes navigated = Bytes().Text("", true);
    SendRecord(ZCD_TYPED_ADDRESS, L(browser->Frame()), navigated.Data(), navigated.Size());
    EXPECT_EQ(Told(*browser), (Strings{"1700 1"}));
    EXPECT_TRUE(engine.Calls().empty());
    // Its time up, the frame asks for its rooms.
    EXPECT_EQ(Send(ZM_ENTER_ROOM, W(browser->Frame()), -1), 1);
    EXPECT_EQ(engine.CallsOf("JoinRoom"), (Strings{Join(kOtherPage)}));
}

TEST_F(RoomHub, ASpecialPageSuspendsTheRoomsUntilAPageWithRooms) {
    auto browser = Open(kPage);
    JoinedBoth(kPage, kDomain);
    Clear();
    Navigate(*browser, "about:blank");
    EXPECT_EQ(Told(*browser), (Strings{"2700 3"}));
    EXPECT_EQ(engine.CallsOf("LeaveRoom"), (Strings{Leave(kPage), Leave(kDomain)}));
    ZCFrameRecord* record = hub->Frames().Find(L(browser->Frame()));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->notChattable);

    Clear();
    Navigate(*browser, kOtherPage);
    EXPECT_FALSE(hub->Frames().Find(L(browser->Frame()))->notChattable);
    EXPECT_EQ(engine.CallsOf("JoinRoom"), (Strings{Join(kOtherPage), Join(kDomain)}));
}

TEST_F(RoomHub, ALockedSiteRoomIgnoresPagesUntilItIsUnlocked) {
    auto browser = Open(kPage);
    JoinedBoth(kPage, kDomain);
    EXPECT_EQ(Send(ZM_SITE_ROOM_LOCK, 1, L(browser->Frame())), 1);
    Clear();
    Navigate(*browser, kOtherPage);
    EXPECT_TRUE(control.Calls().empty());
    EXPECT_TRUE(engine.Calls().empty());

    EXPECT_EQ(Send(ZM_SITE_ROOM_LOCK, 0, L(browser->Frame())), 1);
    Pump();
    EXPECT_EQ(engine.CallsOf("JoinRoom"), (Strings{Join(kOtherPage)}));
    EXPECT_EQ(Send(ZM_SITE_ROOM_LOCK, 1, 0x1234), 1) << "an unknown frame";
}

TEST_F(RoomHub, ReportsGoToTheFramesOfTheirRoomOnly) {
    auto browser = Open(kPage);
    auto other = Open("http://other.test/");
    JoinedBoth(kPage, kDomain);
    Clear();

    // A user's record: categories become codes, the domain room gets it in its form.
    ZCUserInfoRecord info = {};
    std::strcpy(info.room, kDomain);
    info.interests[0].category = 5;
    info.interests[1].category = -1;
    SendRecord(ZCD_USER_INFO, 3, &info, sizeof info);
    auto users = control.Executed(ZX_USER_INFO + 1);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].browser, browser->Frame());
    EXPECT_EQ(users[0].parameter, 3);
    ASSERT_EQ(users[0].data.size(), sizeof info);
    ZCUserInfoRecord told;
    std::memcpy(&told, users[0].data.data(), sizeof told);
    EXPECT_EQ(told.interests[0].category, 105);
    EXPECT_EQ(told.interests[1].category, -1);

    Bytes interests = Bytes().Text(kPage, true).U16(1).U16(3).Text("cars", true);
    SendRecord(ZCD_USER_INTERESTS, 42, interests.Data(), interests.Size());
    Bytes reencoded = Bytes().U32(42).U32(1).U32(103).Counted("cars");
    auto told170 = control.Executed(ZX_USER_INTERESTS);
    ASSERT_EQ(told170.size(), 1u);
    EXPECT_EQ(told170[0].parameter, static_cast<int32_t>(reencoded.Size()));
    EXPECT_EQ(told170[0].data, reencoded.Get());

    Bytes count = Bytes().Text("HTTP://WWW.EX.COM/A", true);
    SendRecord(ZCD_ROOM_JOINED, 5, count.Data(), count.Size());
    auto counts = control.Executed(ZX_SET_USER_COUNT);
    ASSERT_EQ(counts.size(), 1u) << "names are compared without case";
    EXPECT_EQ(counts[0].parameter, 5);

    const char* paused = kPage;
    Send(ZM_ROOM_PAUSED, 1, reinterpret_cast<LPARAM>(paused));
    EXPECT_EQ(control.Executed(ZX_ROOM_PAUSED).size(), 1u);

    // Dropped: a room no frame holds, a record cut short, data that does not fit the block.
    Clear();
    Bytes elsewhere = Bytes().Text("http://nobody.test", true).U16(4).U32(0).U16(0x4270);
    SendRecord(ZCD_ROOM_DATA, 1, elsewhere.Data(), elsewhere.Size());
    SendRecord(ZCD_USER_INFO, 0, &info, sizeof info - 1);
    Bytes tooLong = Bytes().Text(kPage, true).Fill(ZC_MAX_ENGINE_DATA + 1, 'x');
    SendRecord(ZCD_ROOM_DATA, 1, tooLong.Data(), tooLong.Size());
    // The longest message the engine carries goes whole, in a block as long as it needs.
    Bytes fits = Bytes().Text(kPage, true).Fill(ZC_MAX_ENGINE_DATA, 'x');
    SendRecord(ZCD_ROOM_DATA, 1, fits.Data(), fits.Size());
    auto data = control.Executed(ZX_ROOM_DATA);
    ASSERT_EQ(data.size(), 1u) << "only the message the engine carries";
    EXPECT_EQ(data[0].data[1] * 256 + data[0].data[0], static_cast<int>(ZC_MAX_ENGINE_DATA));
    ASSERT_EQ(data[0].data.size(), 4 + ZC_MAX_ENGINE_DATA);
    EXPECT_EQ(data[0].data.back(), 'x');
    EXPECT_TRUE(Executed(ZX_USER_INFO, browser->Frame()).empty());
}

TEST_F(RoomHub, ReenteringARoomOfAFrame) {
    auto browser = Open(kPage);
    JoinedBoth(kPage, kDomain);
    const struct {
        const char* name;
        LPARAM form;
        Strings calls;
        uint32_t reconnecting;
    } cases[] = {
        {"the site room, leaving it", 1, {Leave(kPage), Join(kPage)}, ZX_ROOM_RECONNECTING},
        {"the domain room, leaving it",
         2,
         {Leave(kDomain), Join(kDomain)},
         ZX_ROOM_RECONNECTING + 1},
        {"the site room", 0, {Join(kPage)}, ZX_ROOM_RECONNECTING},
        {"the domain room", -1, {Join(kDomain)}, ZX_ROOM_RECONNECTING + 1},
    };
    for (const auto& c : cases) {
        JoinedBoth(kPage, kDomain);
        Clear();
        EXPECT_EQ(Send(ZM_REENTER_ROOMS, W(browser->Frame()), c.form), 1) << c.name;
        EXPECT_EQ(RoomCalls(), c.calls) << c.name;
        EXPECT_EQ(Executed(c.reconnecting, browser->Frame()).size(), 1u) << c.name;
    }
    // By name: every frame of that room.
    JoinedBoth(kPage, kDomain);
    Clear();
    const char* room = kDomain;
    EXPECT_EQ(Send(ZM_REENTER_ROOMS, 0, reinterpret_cast<LPARAM>(room)), 1);
    EXPECT_EQ(RoomCalls(), (Strings{Join(kDomain)}));
    EXPECT_EQ(Send(ZM_REENTER_ROOMS, 0x1234, 1), 0) << "an unknown frame";
}

TEST_F(RoomHub, OwnInformationIsStoredAndPublishedInTheFramesRoom) {
    auto browser = Open(kPage);
    JoinedBoth(kPage, kDomain);
    control.FindFrame(browser->Frame())->eventRoom = 1;
    Clear();
    ZCOwnInfo info;
    info.nickname = "bob";
    info.description = "here";
    info.categories[0] = 103;
    info.texts[0] = "cars";
    std::vector<uint8_t> record = WriteOwnInfo(info);
    SendRecord(ZCD_OWN_INFO, L(browser->Frame()), record.data(), record.size());
    const char* nick = hub->Settings().GetOwnProperty("NickName")->GetString();
    EXPECT_STREQ(nick, "bob");
    EXPECT_EQ(engine.CallsOf("SetIdentity").size(), 1u);
    EXPECT_EQ(engine.CallsOf("SetInterest")[0], "SetInterest(3, \"cars\")");
    EXPECT_EQ(RoomCalls(), (Strings{"PublishInfo(\"" + std::string(kDomain) + "\")"}));

    // A record cut short changes nothing.
    Clear();
    record.pop_back();
    SendRecord(ZCD_OWN_INFO, L(browser->Frame()), record.data(), record.size());
    EXPECT_TRUE(engine.Calls().empty());
}

TEST_F(RoomHub, RoomRequestsOfTheFrames) {
    auto first = Open(kPage);
    auto second = Open(kOtherPage);
    JoinedBoth(kPage, kDomain);
    Joined(kOtherPage);
    Clear();

    // A line sent in the domain room ticks the other frames' rate meters there.
    control.FindFrame(first->Frame())->eventRoom = 1;
    EXPECT_EQ(Send(ZM_PUBLIC_LINE_SENT, 0, L(first->Frame())), 1);
    EXPECT_EQ(Executed(ZX_RATE_METER_TICK + 1, second->Frame()).size(), 1u);
    EXPECT_TRUE(Executed(ZX_RATE_METER_TICK + 1, first->Frame()).empty());
    EXPECT_EQ(Send(ZM_PUBLIC_LINE_SENT, 0, 0x1234), 0);

    // A frame missing a user asks the others of its room for theirs.
    control.FindFrame(second->Frame())->eventRoom = 1;
    EXPECT_EQ(Send(ZM_COPY_ROOM_FROM_PEERS, 0, L(second->Frame())), 1);
    auto copies = Executed(ZX_COPY_ROOM_TO_FRAME + 1, first->Frame());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].parameter, static_cast<int32_t>(L(second->Frame())));

    EXPECT_EQ(Send(ZM_FRAME_ACTIVATED, 0, L(second->Frame())), 1);
    EXPECT_EQ(Send(ZM_GET_ACTIVE_FRAME), -1) << "not logged in";
    hub->Session().loggedIn = true;
    EXPECT_EQ(Send(ZM_GET_ACTIVE_FRAME), L(second->Frame()));
    EXPECT_EQ(Executed(ZX_SAVE_LAYOUT, second->Frame()).size(), 1u);
    Send(ZM_FRAME_ACTIVATED, 0, 0x1234);
    EXPECT_EQ(Send(ZM_GET_ACTIVE_FRAME), L(second->Frame())) << "an unknown frame";
}

TEST_F(RoomHub, TheFramesComeInOnceTheConnectionStands) {
    hub->Connection().SetState(ZCONN_SERVICE_REQUESTED);
    SetSetting("ShowIdentityWarning", false);
    SetSetting("ShowDomainIdentityWarning", false);
    auto first = Open(kPage);
    auto second = Open("http://other.test/");
    EXPECT_EQ(Told(*first), (Strings{"AddFrame", "2700 1", "2701 1"}))
        << "the rooms wait for the connection";
    EXPECT_TRUE(engine.Calls().empty());

    EXPECT_EQ(Send(ZM_ENGINE_PROGRESS), 1);
    EXPECT_TRUE(hub->Connection().Online());
    EXPECT_EQ(engine.CallsOf("JoinRoom"),
              (Strings{Join(kPage), Join(kDomain), Join("http://other.test"),
                       Join("domain::http://other.test")}));

    // After a reconnect every frame is read again: the one that waited enters its rooms, the
    // others' rooms are copied.
    JoinedBoth(kPage, kDomain);
    auto third = Open(kPage);
    EXPECT_TRUE(hub->OpenNotes().empty()) << "the identity notes are switched off";
    hub->Connection().SetState(ZCONN_SERVICE_REQUESTED);
    hub->Frames().Pending().push_back(L(second->Frame()));
    Clear();
    EXPECT_EQ(Send(ZM_ENGINE_PROGRESS), 1);
    EXPECT_EQ(engine.CallsOf("JoinRoom"),
              (Strings{Join("http://other.test"), Join("domain::http://other.test")}));
    EXPECT_TRUE(hub->Frames().Pending().empty());
}

// A frame made while the program was not online, after another frame was made to wait (Online
// chosen in it during a recovery), comes in with it once the connection stands.
TEST_F(RoomHub, AFrameMadeWhileNotOnlineComesInThoughAnotherWaited) {
    SetSetting("ShowIdentityWarning", false);
    SetSetting("ShowDomainIdentityWarning", false);
    hub->Connection().SetState(ZCONN_AUTH_REQUESTED);
    auto first = Open(kPage);
    hub->Frames().Pending().push_back(L(first->Frame()));
    auto second = Open("http://other.test/");
    EXPECT_EQ(Told(*second), (Strings{"AddFrame", "2700 1", "2701 1"}));
    Clear();
    hub->Connection().SetState(ZCONN_SERVICE_REQUESTED);
    EXPECT_EQ(Send(ZM_ENGINE_PROGRESS), 1);
    EXPECT_EQ(engine.CallsOf("JoinRoom"),
              (Strings{Join(kPage), Join(kDomain), Join("http://other.test"),
                       Join("domain::http://other.test")}));
    EXPECT_TRUE(hub->Frames().Pending().empty());
}

// Offline for the whole domain while the program is not online, the records emptied by a loss:
// every frame whose page is on the domain goes offline, as it does online; a frame of another
// domain goes on waiting.
TEST_F(RoomHub, OfflineForTheWholeDomainWhileNotOnlineTakesOutEveryFrameOfIt) {
    auto first = Open(kPage);
    auto second = Open(kOtherPage);
    auto third = Open("http://other.test/");
    hub->Connection().SetState(ZCONN_AUTH_REQUESTED);
    hub->Connection().SetRequestTime(GetTickCount());
    for (ZCFrameRecord& record : hub->Frames().Records())
        SetFrameRooms(record, std::string());
    Clear();
    EXPECT_EQ(Send(ZM_LEAVE_FRAME_ROOMS, ZC_LEAVE_WHOLE_DOMAIN, L(first->Frame())), 1);
    const Strings out{"1600 0", "1601 0"};
    for (const TestBrowserWindow* browser : {first.get(), second.get()}) {
        Strings told = Told(*browser);
        told.erase(std::remove(told.begin(), told.end(), "1300 -1"), told.end());
        EXPECT_EQ(told, out) << (browser == first.get() ? "first" : "second");
    }
    EXPECT_TRUE(Executed(ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_SITE_ROOM), third->Frame()).empty());
    EXPECT_TRUE(Executed(ZXRoomCode(ZX_ROOM_DISCONNECTED, ZX_DOMAIN_ROOM), third->Frame()).empty());
    EXPECT_FALSE(hub->Connection().Closing()) << "the third frame waits";
    EXPECT_TRUE(engine.Calls().empty());
}

TEST_F(RoomHub, NothingIsEnteredOffline) {
    hub->Connection().SetState(ZCONN_IDLE);
    hub->Connection().SetOffline(true);
    auto browser = Open(kPage);
    EXPECT_EQ(Told(*browser), (Strings{"AddFrame", "2700 0", "2701 0"}));
    Clear();
    Navigate(*browser, kOtherPage);
    EXPECT_EQ(Told(*browser), (Strings{"2700 4"})) << "a new page waits for the connection";
    EXPECT_TRUE(engine.Calls().empty());
}

TEST_F(RoomHub, VuvIrevudQueriesTheEngine) {
    HWND dialog = CreateWindowExA(0, "STATIC", "Vuv Irevud", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    int opened = 0;
    hub->SetHotPlacesOpener([&](HWND) {
        ++opened;
        return dialog;
    });
    EXPECT_EQ(Send(ZM_SHOW_HOT_PLACES, 0, 0), 1);
    EXPECT_EQ(Send(ZM_SHOW_HOT_PLACES, 0, 1), 1);
    EXPECT_EQ(opened, 1) << "an open window is raised";
    EXPECT_EQ(hub->HotPlacesWindow(), dialog);

    EXPECT_EQ(Send(ZM_HOT_PLACES_QUERY, 103), 1);
    EXPECT_EQ(Send(ZM_HOT_PLACES_MODE, 0, 1), 1);
    EXPECT_EQ(Send(ZM_HOT_PLACES_QUERY, 99), 1);
    EXPECT_EQ(engine.CallsOf("QueryHotPlaces"),
              (Strings{"QueryHotPlaces(3, 0)", "QueryHotPlaces(-1, 1)"}));
    EXPECT_EQ(hub->Statistics().counters[ZSTAT_HOT_PLACES_SITES], 1u);
    EXPECT_EQ(hub->Statistics().counters[ZSTAT_HOT_PLACES_DOMAINS], 1u);
    engine.SetResult("QueryHotPlaces", E_FAIL);
    EXPECT_EQ(Send(ZM_HOT_PLACES_QUERY, 103), 0);

    ASSERT_NE(hub->InfoBox(), nullptr);
    EXPECT_EQ(NoticeText(hub->InfoBox()), "Failed to activate query of popular rooms");

    hub->Connection().SetState(ZCONN_IDLE);
    EXPECT_EQ(Send(ZM_SHOW_HOT_PLACES, 0, 1), 0) << "not online";
    EXPECT_EQ(NoticeText(hub->InfoBox()),
              "Vuv Irevud list is not available now :\nyou are not connected to the server");
    EXPECT_EQ(Send(ZM_HOT_PLACES_QUERY, 103), 0);
    DestroyWindow(dialog);
}

} // namespace
