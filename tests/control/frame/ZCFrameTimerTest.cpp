// The frame's one-second timer, driven by WM_TIMER 20000: a room that does not connect is asked
// for again and then the user is asked; the delayed connect; keep-alives; then the connection
// status shown with its busy popup, activation, and how a frame closes.
#include "ZCInputTestSupport.h"

#include "BCStaticWindow.h"
#include "ZCBusyPopupWnd.h"

#include <functional>
#include <string>

using namespace frametest;

namespace {

class FrameTimer : public InputFixture {
protected:
    // A room named and its join under way, as the main program starts one.
    void StartJoin(uint32_t room, const std::string& name) {
        ExecuteText(browser, ZXRoomCode(ZX_ROOM_ENTERING, room), 1, name);
        Execute(browser, ZXRoomCode(ZX_ROOM_CONNECTING, room), 0);
    }
    ZCChatFrame& NewUnjoinedFrame() {
        browser = BrowserWithFrame();
        hub.Clear();
        return *Frame(browser);
    }
    static ZCBusyPopupWnd* BusyPopup(ZCChatFrame& frame, uint32_t room) {
        return dynamic_cast<ZCBusyPopupWnd*>(frame.RoomList(room)->GetStatusAnimation());
    }
    // Connecting animates through its eight images, from 13; its timer may tick while the
    // queue is handled.
    static void ExpectConnecting(const BCStaticWindow& strip) {
        EXPECT_TRUE(strip.IsAnimating()) << "Connecting";
        EXPECT_GE(strip.CurrentImage(), 13) << "Connecting";
        EXPECT_LT(strip.CurrentImage(), 21) << "Connecting";
    }
};

const char kAskDomain[] = "Unable to connect to the chatroom on\ndomain::http://site.test.\nSelect "
                          "OK to reconnect to the server,\nselect Cancel to continue connecting";

// Each join that does not come is asked for again after sixteen ticks; after five the user
// is asked, and OK reconnects to the server while Cancel goes on asking for the room.
TEST_F(FrameTimer, ARoomThatDoesNotConnectIsAskedForAgainThenTheUserIsAsked) {
    for (int answer : {IDOK, IDCANCEL}) {
        ZCChatFrame& frame = NewUnjoinedFrame();
        boxes.SetAnswer(answer);
        boxes.Clear();
        std::vector<size_t> reentersAt;
        int tick = 0;
        for (int expiry = 1; expiry <= 7; ++expiry) {
            StartJoin(kDomain, "domain::http://site.test");
            for (int i = 0; i < 15; ++i)
                Tick(frame);
            tick += 15;
            EXPECT_EQ(hub.Count(ZM_REENTER_ROOMS), reentersAt.size()) << "before expiry " << expiry;
            Tick(frame);
            ++tick;
            if (hub.Count(ZM_REENTER_ROOMS) > reentersAt.size())
                reentersAt.push_back(static_cast<size_t>(expiry));
            EXPECT_FALSE(frame.IsRoomConnecting(kDomain)) << "expiry " << expiry;
        }
        for (const tolvtest::HubMessage& message : hub.Received(ZM_REENTER_ROOMS)) {
            EXPECT_EQ(message.wParam, reinterpret_cast<WPARAM>(browser));
            EXPECT_EQ(message.lParam, -1) << "the domain room";
        }
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kAskDomain}) << answer;
        if (answer == IDOK) {
            EXPECT_EQ(reentersAt, (std::vector<size_t>{1, 2, 3, 4, 5, 7}));
            ASSERT_EQ(hub.Count(ZM_DISCONNECT), 1u);
            EXPECT_EQ(hub.Received(ZM_DISCONNECT)[0].wParam, 0u);
            EXPECT_EQ(hub.Received(ZM_DISCONNECT)[0].lParam, 0);
        } else {
            EXPECT_EQ(reentersAt, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7}));
            EXPECT_EQ(hub.Count(ZM_DISCONNECT), 0u);
        }
        EXPECT_EQ(frame.RoomList(kDomain)->reconnectAttempts, answer == IDOK ? 1u : 2u);
        hub.Clear();
        EndFrame();
    }
}

TEST_F(FrameTimer, AJoinedRoomStopsBeingAskedForAndIsKeptAlive) {
    ZCChatFrame& frame = NewUnjoinedFrame();
    StartJoin(kSite, kSiteRoom);
    Tick(frame, 10);
    Info(browser, ZX_USER_INFO, 0, zctest::Record(1, "Me", kOwnNumber));
    ASSERT_EQ(Execute(browser, ZX_ROOM_JOINED, 0), 1);
    hub.Clear();
    Tick(frame, 60);
    EXPECT_EQ(hub.Count(ZM_REENTER_ROOMS), 0u);
    EXPECT_TRUE(hub.Records(ZCD_ROOM_KEEPALIVE).empty()) << "60 ticks";
    Tick(frame);
    std::vector<tolvtest::HubMessage> alive = hub.Records(ZCD_ROOM_KEEPALIVE);
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(std::string(alive[0].bytes.begin(), alive[0].bytes.end()),
              std::string(kSiteRoom) + std::string(1, '\0'));
    Tick(frame, 61);
    EXPECT_EQ(hub.Records(ZCD_ROOM_KEEPALIVE).size(), 2u) << "every 61 ticks";
}

// A room that connects at last starts its retries over: after a later loss the user is asked
// only after five more.
TEST_F(FrameTimer, AJoinStartsTheRetriesOver) {
    ZCChatFrame& frame = NewUnjoinedFrame();
    for (int retry = 0; retry < 3; ++retry) {
        StartJoin(kSite, kSiteRoom);
        Tick(frame, 16);
    }
    EXPECT_EQ(frame.RoomList(kSite)->reconnectAttempts, 3u);
    StartJoin(kSite, kSiteRoom);
    Info(browser, ZX_USER_INFO, 0, zctest::Record(1, "Me", kOwnNumber));
    ASSERT_EQ(Execute(browser, ZX_ROOM_JOINED, 0), 1);
    EXPECT_EQ(frame.RoomList(kSite)->reconnectAttempts, 0u);
}

// A frame hidden on a page without rooms waits for none: while the program reconnects (which
// answers each retry with connecting), it neither asks for its rooms again nor asks the user.
TEST_F(FrameTimer, AFrameHiddenOnAPageWithoutRoomsAsksNothing) {
    ZCChatFrame& frame = NewUnjoinedFrame();
    boxes.SetAnswer(IDCANCEL);
    boxes.Clear();
    StartJoin(kSite, kSiteRoom);
    StartJoin(kDomain, "domain::http://site.test");
    Tick(frame, 5);
    Execute(browser, ZX_ROOM_STATE, ZX_STATE_SUSPEND);
    for (int tick = 0; tick < 7 * 16; ++tick) {
        const size_t asked = hub.Count(ZM_REENTER_ROOMS);
        Tick(frame);
        for (size_t i = asked; i < hub.Count(ZM_REENTER_ROOMS); ++i) {
            const uint32_t room = hub.Received(ZM_REENTER_ROOMS)[i].lParam == -1 ? kDomain : kSite;
            Execute(browser, ZXRoomCode(ZX_ROOM_CONNECTING, room), 0);
        }
    }
    EXPECT_EQ(hub.Count(ZM_REENTER_ROOMS), 0u);
    EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
    for (uint32_t room : {kSite, kDomain})
        EXPECT_FALSE(frame.IsRoomConnecting(room)) << "room " << room;
}

// What runs while the frame's question stands, from a thread timer that the box's own loop
// handles.
std::function<void()> g_whileAsked;

BOOL CALLBACK FindShownBox(HWND window, LPARAM found) {
    char name[16] = "";
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) &&
        std::string(name) == "#32770")
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

void CALLBACK WhileAsked(HWND, UINT, UINT_PTR timer, DWORD) {
    bool shown = false;
    EnumThreadWindows(GetCurrentThreadId(), &FindShownBox, reinterpret_cast<LPARAM>(&shown));
    if (!shown)
        return;
    KillTimer(nullptr, timer);
    g_whileAsked();
}

// The program came back while the question stood: after Cancel the room that is connected
// again is left as it is, not entered again (which would empty it).
TEST_F(FrameTimer, ARoomConnectedWhileTheQuestionStandsIsLeftAfterCancel) {
    ZCChatFrame& frame = NewUnjoinedFrame();
    boxes.SetAnswer(0);
    boxes.Clear();
    for (int retry = 0; retry < 5; ++retry) {
        StartJoin(kSite, kSiteRoom);
        Tick(frame, 16);
    }
    StartJoin(kSite, kSiteRoom);
    Tick(frame, 15);
    hub.Clear();
    g_whileAsked = [&] {
        Info(browser, ZX_USER_INFO, 0, zctest::Record(1, "Me", kOwnNumber));
        Info(browser, ZX_USER_INFO, 0, zctest::Record(2, "Peer", 4242));
        Execute(browser, ZX_ROOM_JOINED, 0);
        boxes.SetAnswer(IDCANCEL);
    };
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, &WhileAsked);
    ASSERT_NE(timer, 0u);
    Tick(frame);
    KillTimer(nullptr, timer);
    ASSERT_EQ(boxes.Texts().size(), 1u) << "the question";
    EXPECT_EQ(boxes.Seen()[0].button, IDCANCEL);
    EXPECT_EQ(hub.Count(ZM_REENTER_ROOMS), 0u) << "not entered again";
    EXPECT_TRUE(frame.IsRoomConnected(kSite));
    EXPECT_EQ(frame.RoomList(kSite)->userCount, 2u) << "the room keeps its users";
    Tick(frame, 16);
    EXPECT_EQ(hub.Count(ZM_REENTER_ROOMS), 0u) << "nor asked for later";
}

TEST_F(FrameTimer, ATypedAddressIsEnteredOnceTheFrameHasWaited) {
    Set("WaitBeforeConnectNewURL", 3);
    ZCChatFrame& frame = NewUnjoinedFrame();
    Execute(browser, ZX_ROOM_CONNECTING, 1);
    Tick(frame, 2);
    EXPECT_EQ(hub.Count(ZM_ENTER_ROOM), 0u);
    Tick(frame);
    ASSERT_EQ(hub.Count(ZM_ENTER_ROOM), 1u);
    EXPECT_EQ(hub.Received(ZM_ENTER_ROOM)[0].wParam, reinterpret_cast<WPARAM>(browser));
    EXPECT_EQ(hub.Received(ZM_ENTER_ROOM)[0].lParam, -1);
    Tick(frame, 5);
    EXPECT_EQ(hub.Count(ZM_ENTER_ROOM), 1u) << "once";

    // A room that goes offline stops the wait.
    Execute(browser, ZX_ROOM_CONNECTING, 1);
    Tick(frame, 2);
    Execute(browser, ZX_ROOM_DISCONNECTED);
    Tick(frame, 5);
    EXPECT_EQ(hub.Count(ZM_ENTER_ROOM), 1u);
}

// The strip shows the room on display; a room connecting or offline gets its busy popup over
// its own list whichever room is shown, and loses it when the own user arrives.
TEST_F(FrameTimer, TheStatusShownAndTheBusyPopupsOverTheLists) {
    ZCChatFrame& frame = NewFrame();
    auto* strip = static_cast<BCStaticWindow*>(
        fw::FwWindow::FromHandlePermanent(frame.GetDlgItem(ZC_ID_STATUS_STRIP)));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->CurrentImage(), 0) << "Online";

    Execute(browser, ZXRoomCode(ZX_ROOM_RECONNECTING, kDomain), 0);
    Pump(); // the popup's window follows once the messages under way are handled
    EXPECT_EQ(strip->CurrentImage(), 0) << "the domain room is not on display";
    ZCBusyPopupWnd* popup = BusyPopup(frame, kDomain);
    ASSERT_TRUE(popup);
    EXPECT_EQ(GetParent(popup->Handle()), frame.GetDlgItem(ZC_ID_DOMAIN_LIST));
    EXPECT_EQ(tolvtest::TextOf(popup->Handle()), "Kiv Tolv...");
    RECT rect = popup->GetWindowRect();
    EXPECT_EQ(rect.right - rect.left, 63);
    EXPECT_EQ(rect.bottom - rect.top, 63);
    EXPECT_TRUE(popup->IsAnimated());
    // Its own timer may have turned it already while the queue was handled.
    const int image = popup->CurrentImage();
    SendMessageA(popup->Handle(), WM_TIMER, 1, 0);
    EXPECT_EQ(popup->CurrentImage(), (image + 1) % 16);

    Execute(browser, ZXRoomCode(ZX_ROOM_DISCONNECTED, kDomain));
    popup = BusyPopup(frame, kDomain);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsAnimated());
    EXPECT_EQ(popup->CurrentImage(), 16);
    frame.ShowDomainRoom();
    EXPECT_EQ(strip->CurrentImage(), 12) << "Offline";

    EnterRoom(browser, kDomain, "domain::http://site.test");
    EXPECT_EQ(BusyPopup(frame, kDomain), nullptr) << "the own user came";
    EXPECT_EQ(strip->CurrentImage(), 0);
    EXPECT_EQ(BusyPopup(frame, kSite), nullptr);
}

// A joined room keeps its own user when it is lost: it still shows Connecting with the busy
// popup and waits, and once left it shows Offline with the still popup and empty titles.
TEST_F(FrameTimer, ALostRoomThatHadItsOwnUserShowsItsStatusEffects) {
    ZCChatFrame& frame = NewFrame();
    auto* strip = static_cast<BCStaticWindow*>(
        fw::FwWindow::FromHandlePermanent(frame.GetDlgItem(ZC_ID_STATUS_STRIP)));
    ASSERT_TRUE(strip);
    ASSERT_TRUE(frame.RoomList(kSite)->GetOwnUser());

    Execute(browser, ZXRoomCode(ZX_ROOM_RECONNECTING, kSite), 0);
    Pump(); // the strip follows once the messages under way are handled
    ExpectConnecting(*strip);
    ZCBusyPopupWnd* popup = BusyPopup(frame, kSite);
    ASSERT_TRUE(popup) << "reconnecting";
    EXPECT_TRUE(popup->IsAnimated());
    EXPECT_TRUE(frame.RoomList(kSite)->IsWaiting());

    Execute(browser, ZXRoomCode(ZX_ROOM_DISCONNECTED, kSite));
    EXPECT_EQ(strip->CurrentImage(), 12) << "Offline";
    popup = BusyPopup(frame, kSite);
    ASSERT_TRUE(popup) << "disconnected";
    EXPECT_FALSE(popup->IsAnimated());
    EXPECT_FALSE(frame.RoomList(kSite)->IsWaiting());
    EXPECT_EQ(frame.GetRoomTitle(kSite), "");
    EXPECT_EQ(tolvtest::TextOf(frame.GetDlgItem(ZC_ID_ROOM_NAME)), "");
}

// A page change's steps leave the room name field and the strip to the queue, so that its join
// goes out first; once the queue is handled they show where the steps ended.
TEST_F(FrameTimer, APageChangeShowsWhereItsStepsEndedOnceTheQueueIsHandled) {
    ZCChatFrame& frame = NewFrame();
    auto* strip = static_cast<BCStaticWindow*>(
        fw::FwWindow::FromHandlePermanent(frame.GetDlgItem(ZC_ID_STATUS_STRIP)));
    ASSERT_TRUE(strip);
    Pump();
    const HWND field = frame.GetDlgItem(ZC_ID_ROOM_NAME);
    const std::string before = tolvtest::TextOf(field);
    const int image = strip->CurrentImage();
    ASSERT_NE(image, 13);

    Execute(browser, ZXRoomCode(ZX_ROOM_RECONNECTING, kSite), 0);
    StartJoin(kSite, "http://other.test/page");
    EXPECT_EQ(tolvtest::TextOf(field), before) << "the join goes first";
    EXPECT_EQ(strip->CurrentImage(), image) << "the join goes first";
    ZCBusyPopupWnd* popup = BusyPopup(frame, kSite);
    ASSERT_TRUE(popup) << "the room's status has it";
    EXPECT_TRUE(popup->IsAnimated());
    EXPECT_FALSE(popup->IsWindow()) << "the join goes first";
    Pump();
    EXPECT_EQ(tolvtest::TextOf(field), "Connecting to: http://other.test/page");
    ExpectConnecting(*strip);
    ASSERT_EQ(BusyPopup(frame, kSite), popup);
    EXPECT_TRUE(popup->IsWindow());
    EXPECT_EQ(GetParent(popup->Handle()), frame.GetDlgItem(ZC_ID_SITE_LIST));
}

// A room named and connecting that never joined loses its title when it is left.
TEST_F(FrameTimer, ARoomLeftBeforeItJoinedLosesItsTitle) {
    ZCChatFrame& frame = NewUnjoinedFrame();
    StartJoin(kSite, kSiteRoom);
    Pump(); // the room name field follows once the messages under way are handled
    EXPECT_EQ(tolvtest::TextOf(frame.GetDlgItem(ZC_ID_ROOM_NAME)),
              std::string("Connecting to: ") + kSiteRoom);
    Execute(browser, ZXRoomCode(ZX_ROOM_DISCONNECTED, kSite));
    EXPECT_EQ(frame.GetRoomTitle(kSite), "");
    EXPECT_EQ(tolvtest::TextOf(frame.GetDlgItem(ZC_ID_ROOM_NAME)), "");
    ZCBusyPopupWnd* popup = BusyPopup(frame, kSite);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsAnimated());
}

// Switching rooms runs the shown status's effects again: a room without its own user gets its
// still popup, and an online room announces the chat state to its users once more.
TEST_F(FrameTimer, ARoomSwitchRunsTheStatusEffectsOfTheRoomShown) {
    ZCChatFrame& frame = NewFrame();
    EXPECT_EQ(BusyPopup(frame, kDomain), nullptr);
    frame.ShowDomainRoom();
    ZCBusyPopupWnd* popup = BusyPopup(frame, kDomain);
    ASSERT_TRUE(popup) << "the domain room has no own user";
    EXPECT_FALSE(popup->IsAnimated());
    EXPECT_EQ(frame.GetRoomTitle(kSite), kSiteRoom) << "a forced Offline keeps the titles";

    hub.Clear();
    frame.ShowSiteRoom();
    EXPECT_FALSE(hub.Records(ZCD_SEND_USER_MESSAGE).empty()) << "the chat state to the own user";
}

TEST_F(FrameTimer, TheFrameTellsWhenItIsActivated) {
    ZCChatFrame& frame = NewUnjoinedFrame();
    SendMessageA(frame.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(hub.Count(ZM_FRAME_ACTIVATED), 0u);
    SendMessageA(frame.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    // The default handling may make the frame the active window as well, which tells again.
    ASSERT_GE(hub.Count(ZM_FRAME_ACTIVATED), 1u);
    for (const tolvtest::HubMessage& message : hub.Received(ZM_FRAME_ACTIVATED))
        EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(browser));
}

// Closing: the browser gone asks the main program to leave the rooms; the program's end tells
// it that the frame closed. Either way the rooms are left unconnected and the timer stops.
TEST_F(FrameTimer, AFrameClosesForEachReason) {
    const struct {
        const char* name;
        std::function<void(ZCChatFrame&)> close;
        bool closedPosted;
        bool leavePosted;
    } cases[] = {
        {"browser gone", [this](ZCChatFrame&) { Execute(browser, ZX_CLOSE_FRAME, 0); }, false,
         true},
        {"program ends", [this](ZCChatFrame&) { Execute(browser, ZX_CLOSE_FRAME, 1); }, true,
         false},
        {"program ends from this frame",
         [this](ZCChatFrame&) { Execute(browser, ZX_CLOSE_FRAME, 2); }, true, false},
        {"a private chat's end lets the close go on",
         [](ZCChatFrame& f) { EXPECT_EQ(SendMessageA(f.Handle(), ZM_CONTINUE_CLOSE, 0, 0), 1); },
         false, true},
    };
    for (const auto& c : cases) {
        ZCChatFrame& frame = NewFrame();
        ZCRoomUserList* site = frame.RoomList(kSite);
        ASSERT_TRUE(site && site->IsConnected());
        ASSERT_TRUE(frame.PopupTracker());
        c.close(frame);
        EXPECT_FALSE(frame.IsWindow()) << c.name;
        EXPECT_EQ(frame.PopupTracker(), nullptr) << c.name << ": the popup tracker goes too";
        EXPECT_FALSE(frame.IsRoomConnected(kSite)) << c.name;
        EXPECT_EQ(Execute(browser, ZX_ROOM_JOINED, -1), 0) << c.name << ": no window, no answer";
        ASSERT_TRUE(PumpUntil([&] {
            return hub.Count(ZM_FRAME_CLOSED) + hub.Count(ZM_LEAVE_FRAME_ROOMS) > 0;
        })) << c.name;
        Pump();
        EXPECT_EQ(hub.Count(ZM_FRAME_CLOSED), c.closedPosted ? 1u : 0u) << c.name;
        EXPECT_EQ(hub.Count(ZM_LEAVE_FRAME_ROOMS), c.leavePosted ? 1u : 0u) << c.name;
        EndFrame();
    }
}

} // namespace
