// The frame's handle tab on a browser stand-in: placed on the edge the diagonals pick, docked
// (on the frame) and floating (on the browser), following its reference as it moves, sizes and
// maximizes; the rooms' counts it shows after join and leave records, its marker while users
// have pending events, the traffic blink, the lanes' runs, the face of each edge, and what the
// frame does with it (owners, suspend, the layout it writes).
#include "ZCFrameLayoutSupport.h"

#include "ZCHandleTab.h"

using namespace frametest;

namespace {

const zctest::Record kBob(7, "Bob", 12345);
const zctest::Record kCarol(8, "Carol", 23456);

class HandleTab : public FrameFixture {
protected:
    static ZCHandleTabButton& ButtonOf(ZCChatFrame& frame) {
        EXPECT_TRUE(frame.HandleTabButton());
        return *frame.HandleTabButton();
    }
    static HWND Reference(ZCChatFrame& frame) {
        return frame.IsFloating() ? frame.Browser() : frame.Handle();
    }
    static POINT Origin(HWND reference) {
        POINT origin = {0, 0};
        ClientToScreen(reference, &origin);
        return origin;
    }
    // The tab's top-left corner in the reference's client coordinates.
    static POINT TabCorner(ZCChatFrame& frame) {
        const RECT tab = WindowRectOf(frame.HandleTab()->Handle());
        const POINT origin = Origin(Reference(frame));
        return POINT{tab.left - origin.x, tab.top - origin.y};
    }
    // The tab held at its corner with that corner at the point (reference client coordinates).
    static void PlaceAt(ZCChatFrame& frame, int x, int y) {
        const POINT origin = Origin(Reference(frame));
        ButtonOf(frame).SetAnchor(POINT{origin.x + x, origin.y + y});
        ButtonOf(frame).Reposition();
    }
    // Waits until both lanes rest (their timers stopped).
    bool LanesRest(ZCChatFrame& frame) {
        ZCHandleTabButton& button = ButtonOf(frame);
        return PumpUntil(
            [&] { return button.Lane(false).period == 0 && button.Lane(true).period == 0; });
    }
    // Both rooms offline: the lanes run to their narrowest shape and stop.
    void RestLanes(HWND browser, ZCChatFrame& frame) {
        Execute(browser, ZX_ROOM_DISCONNECTED);
        Execute(browser, ZXRoomCode(ZX_ROOM_DISCONNECTED, kDomain));
        ASSERT_TRUE(LanesRest(frame));
    }
};

TEST_F(HandleTab, TheDiagonalsPickTheEdgeDockedAndFloating) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    ASSERT_TRUE(frame.HandleTab());
    ZCHandleTabButton& button = ButtonOf(frame);
    // A new frame's tab: the stored side (the right edge), at its top, with both lanes expanded.
    EXPECT_EQ(button.Side(), kZCTabRightSide);
    EXPECT_EQ(button.Orientation(), kZCTabFacesRight);
    EXPECT_EQ(TabCorner(frame).x, ClientOf(frame.Handle()).right - kZCTabSideWidth);
    EXPECT_TRUE(button.Lane(false).expanded && button.Lane(true).expanded);
    EXPECT_EQ(WindowRectOf(frame.HandleTab()->Handle()).right -
                  WindowRectOf(frame.HandleTab()->Handle()).left,
              ZCHandleTab::kWidth);
    EXPECT_EQ(GetWindow(frame.HandleTab()->Handle(), GW_OWNER), frame.Handle());
    // Its tooltip names the menu of its right click.
    char tip[80] = "";
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(button.Handle());
    tool.uId = reinterpret_cast<UINT_PTR>(button.Handle());
    tool.lpszText = tip;
    SendMessageA(button.ToolTipWindow(), TTM_GETTEXTA, sizeof tip, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(tip, "Kiv Tolv user menu");

    for (bool floating : {false, true}) {
        if (floating) {
            Click(frame.Handle(), ZC_ID_DOCKING);
            ASSERT_TRUE(frame.IsFloating());
            EXPECT_EQ(GetWindow(frame.HandleTab()->Handle(), GW_OWNER), browser);
        }
        const RECT client = ClientOf(Reference(frame));
        const int w = client.right, h = client.bottom;
        const struct {
            const char* name;
            int x, y;
            uint16_t side;
            int32_t orientation;
            POINT corner;
        } cases[] = {
            {"lower half, middle",
             w / 2,
             h * 3 / 4,
             kZCTabBottomSide,
             kZCTabFacesBottom,
             {w / 2, h - 28}},
            // (the exact centre, on both diagonals, is the arithmetic's own case)
            {"just below the centre",
             w / 2,
             h / 2 + 2,
             kZCTabBottomSide,
             kZCTabFacesBottom,
             {w / 2, h - 28}},
            {"left half", 5, h / 2, kZCTabLeftSide, kZCTabFacesLeft, {0, h / 2}},
            {"right half", w - 5, h / 3, kZCTabRightSide, kZCTabFacesRight, {w - 66, h / 3}},
            {"below the right end",
             w - 5,
             h + 50,
             kZCTabBottomSide,
             kZCTabFacesBottom,
             {w - 63, h - 28}},
            {"top, beyond its right end", w - 20, -40, kZCTabTopSide, kZCTabFacesTop, {w - 66, 0}},
            {"top, before its left end", -5, -60, kZCTabTopSide, kZCTabFacesTop, {0, 0}},
        };
        for (const auto& c : cases) {
            PlaceAt(frame, c.x, c.y);
            const std::string name = std::string(c.name) + (floating ? ", floating" : ", docked");
            EXPECT_EQ(button.Side(), c.side) << name;
            EXPECT_EQ(button.Orientation(), c.orientation) << name;
            const POINT corner = TabCorner(frame);
            EXPECT_EQ(corner.x, c.corner.x) << name;
            EXPECT_EQ(corner.y, c.corner.y) << name;
        }
    }
    // The narrowest shape of a lane at rest lets the top tab reach 24 from the right end.
    RestLanes(browser, frame);
    const int w = ClientOf(Reference(frame)).right;
    PlaceAt(frame, w - 20, -40);
    EXPECT_EQ(TabCorner(frame).x, w - 24);
    EXPECT_TRUE(PumpUntil([&] { return frame.HandleTab()->Shape() == 6; }));
}

TEST_F(HandleTab, TheTabKeepsItsEdgeAsItsReferenceMovesSizesAndMaximizes) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    ZCHandleTabButton& button = ButtonOf(frame);
    auto moveBrowser = [&](int dx, int dy) {
        RECT b = WindowRectOf(browser);
        ASSERT_TRUE(SetWindowPos(browser, nullptr, b.left + dx, b.top + dy, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        SendMessageA(f, ZM_BROWSER_MOVED, 0, 1);
    };

    // Docked on the right edge: the frame moves and widens, the tab stays at its right end.
    PlaceAt(frame, 10000, 120);
    moveBrowser(40, 30);
    EXPECT_EQ(TabCorner(frame).x, ClientOf(f).right - 66);
    EXPECT_EQ(TabCorner(frame).y, 120);
    ResizeBrowser(browser, f, 700, 450);
    EXPECT_EQ(TabCorner(frame).x, ClientOf(f).right - 66) << "sized";
    EXPECT_EQ(button.Side(), kZCTabRightSide);

    // A minimized browser hides the docked frame and its tab with it.
    ShowWindow(browser, SW_MINIMIZE);
    SendMessageA(f, ZM_BROWSER_PLACEMENT, 0, ZC_PLACEMENT_HIDDEN);
    EXPECT_FALSE(IsWindowVisible(frame.HandleTab()->Handle()));
    ShowWindow(browser, SW_RESTORE);
    SendMessageA(f, ZM_BROWSER_PLACEMENT, 0, ZC_PLACEMENT_REDOCK_IF_MOVED);
    ASSERT_TRUE(IsWindowVisible(f));
    EXPECT_TRUE(IsWindowVisible(frame.HandleTab()->Handle()));

    // The bottom edge over a maximized browser: the frame takes the work area.
    PlaceAt(frame, 150, 10000);
    ShowWindow(browser, SW_MAXIMIZE);
    SendMessageA(f, ZM_BROWSER_PLACEMENT, 0, ZC_PLACEMENT_REDOCK_IF_MOVED);
    ASSERT_TRUE(frame.IsDockedOverMaximizedBrowser());
    EXPECT_EQ(WindowRectOf(f), ZCWorkArea());
    EXPECT_EQ(TabCorner(frame).y, ClientOf(f).bottom - 28);
    EXPECT_EQ(TabCorner(frame).x, 150);
    ShowWindow(browser, SW_RESTORE);
    SendMessageA(f, ZM_BROWSER_PLACEMENT, 0, ZC_PLACEMENT_REDOCK_IF_MOVED);
    EXPECT_EQ(TabCorner(frame).y, ClientOf(f).bottom - 28);

    // The list pane hidden and shown: the bottom tab keeps its place over the browser.
    const int listWidth = frame.PaneSizes().listWidth;
    const RECT before = WindowRectOf(frame.HandleTab()->Handle());
    Click(f, ZC_ID_HIDE_LIST);
    ASSERT_FALSE(frame.IsListPaneShown());
    EXPECT_EQ(WindowRectOf(frame.HandleTab()->Handle()).left, before.left);
    Click(f, ZC_ID_TOGGLE_LIST);
    ASSERT_EQ(frame.PaneSizes().listWidth, listWidth);
    EXPECT_EQ(WindowRectOf(frame.HandleTab()->Handle()).left, before.left);

    // Floating, the tab follows the browser; its offset along the top stays over the browser.
    PlaceAt(frame, 200, -100);
    const int screenX = WindowRectOf(frame.HandleTab()->Handle()).left;
    Click(f, ZC_ID_DOCKING);
    ASSERT_TRUE(frame.IsFloating());
    EXPECT_EQ(button.Side(), kZCTabTopSide);
    EXPECT_EQ(TabCorner(frame).y, 0);
    EXPECT_NEAR(WindowRectOf(frame.HandleTab()->Handle()).left, screenX, 10);
    const POINT corner = TabCorner(frame);
    moveBrowser(-30, 20);
    EXPECT_EQ(TabCorner(frame).x, corner.x);
    EXPECT_EQ(TabCorner(frame).y, corner.y);
    // Docked again: back on the frame, owned by it.
    Click(f, ZC_ID_DOCKING);
    ASSERT_FALSE(frame.IsFloating());
    EXPECT_EQ(GetWindow(frame.HandleTab()->Handle(), GW_OWNER), f);
    EXPECT_NEAR(WindowRectOf(frame.HandleTab()->Handle()).left,
                WindowRectOf(browser).left + corner.x, 10);
}

TEST_F(HandleTab, ItCountsTheRoomsUsersFromTheirJoinAndLeaveRecords) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    ZCHandleTab& tab = *frame.HandleTab();
    EnterRoom(browser, kSite, "http://a.b/");
    EnterRoom(browser, kDomain, "domain::http://a.b");
    const struct {
        const char* name;
        uint32_t room;
        int32_t parameter;
        const zctest::Record* user;
        int32_t site, domain;
    } steps[] = {
        {"Bob joins the site room", kSite, ZCD_USER_INFO_UPDATE, &kBob, 2, 1},
        {"Carol joins the site room", kSite, ZCD_USER_INFO_UPDATE, &kCarol, 3, 1},
        {"Bob again: no new user", kSite, ZCD_USER_INFO_UPDATE, &kBob, 3, 1},
        {"Bob joins the domain room", kDomain, ZCD_USER_INFO_UPDATE, &kBob, 3, 2},
        {"Carol leaves the site room", kSite, ZCD_USER_INFO_LEFT, &kCarol, 2, 2},
        {"Carol leaves again: nothing", kSite, ZCD_USER_INFO_LEFT, &kCarol, 2, 2},
    };
    EXPECT_EQ(tab.UserCount(false), 1);
    EXPECT_EQ(tab.UserCount(true), 1);
    for (const auto& step : steps) {
        Info(browser, ZXRoomCode(ZX_USER_INFO, step.room), step.parameter, *step.user);
        EXPECT_EQ(tab.UserCount(false), step.site) << step.name;
        EXPECT_EQ(tab.UserCount(true), step.domain) << step.name;
        EXPECT_EQ(frame.GetUserCount(kSite), step.site) << step.name;
        // The frame's count display of the room rolls to it.
        const ZCDigitCounterWnd* display = frame.UserCountDisplay(kSite).Counter();
        ASSERT_TRUE(display) << step.name;
        EXPECT_TRUE(PumpUntil([&] { return display->Value() == step.site; })) << step.name;
    }
    // The button's counter shows the displayed room's count once its lane rests.
    ZCHandleTabButton& button = ButtonOf(frame);
    ASSERT_TRUE(LanesRest(frame));
    tab.Repaint();
    EXPECT_TRUE(PumpUntil([&] { return button.Counter()->Value() == 2; }));
    Click(frame.Handle(), ZC_ID_SHOW_DOMAIN);
    Info(browser, ZXRoomCode(ZX_USER_INFO, kDomain), ZCD_USER_INFO_UPDATE, kCarol);
    EXPECT_TRUE(PumpUntil([&] { return button.Counter()->Value() == 3; }));

    // A lost room counts nobody, and its shown count goes with it.
    Execute(browser, ZXRoomCode(ZX_ROOM_RECONNECTING, kDomain), 0);
    EXPECT_EQ(tab.UserCount(true), 0);
    EXPECT_EQ(frame.GetUserCount(kDomain), 0);
    EXPECT_EQ(button.Lane(true).kind, ZCLaneKind::Connecting);
    EXPECT_EQ(tab.UserCount(false), 2);
}

TEST_F(HandleTab, PendingEventsBlinkTheMarkerAndTrafficBlinksUnlessTurnedOff) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    ZCHandleTabButton& button = ButtonOf(frame);
    EnterRoom(browser, kSite, "http://a.b/");
    EnterRoom(browser, kDomain, "domain::http://a.b");
    Info(browser, ZXRoomCode(ZX_USER_INFO, kDomain), ZCD_USER_INFO_UPDATE, kBob);
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, kBob);
    ASSERT_TRUE(LanesRest(frame));
    auto painted = [&] {
        frame.HandleTab()->Repaint();
        UpdateWindow(button.Handle());
    };
    painted();
    EXPECT_FALSE(button.IsMarkerRunning(false));
    EXPECT_FALSE(button.IsMarkerRunning(true));

    // A whisper in the domain room (not displayed): its marker timer runs.
    Info(browser, ZXRoomCode(ZX_USER_INFO, kDomain), ZCD_USER_INFO_PRIVATE_SENDER, kBob);
    Data(browser, ZXRoomCode(ZX_ROOM_DATA, kDomain), 2, Block(RoomEnvelope(ZMSG_WHISPER, "psst")));
    EXPECT_TRUE(PumpUntil([&] { return button.IsMarkerRunning(true); }));
    EXPECT_FALSE(button.IsMarkerRunning(false));
    // The site room gets one too: the displayed room's marker takes over.
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_PRIVATE_SENDER, kBob);
    Data(browser, ZX_ROOM_DATA, 2, Block(RoomEnvelope(ZMSG_WHISPER, "psst")));
    EXPECT_TRUE(PumpUntil([&] { return button.IsMarkerRunning(false); }));
    // The events handled elsewhere: the marker stops at the next paint.
    frame.RoomList(kSite)->FindUserById(7)->ClearPending();
    frame.RoomList(kDomain)->FindUserById(7)->ClearPending();
    painted();
    EXPECT_FALSE(button.IsMarkerRunning(false) || button.IsMarkerRunning(true));

    // A room line toggles the room's traffic flag; the paint blinks it five times, then clears it.
    Say(browser, kSite, kBob, RoomEnvelope(ZMSG_CHAT, "hello"));
    painted();
    EXPECT_TRUE(button.IsBlinkRunning(false));
    EXPECT_TRUE(PumpUntil([&] { return !button.IsBlinkRunning(false); }));
    EXPECT_FALSE(frame.TrafficFlag(kSite));

    // Turned off: no blink; pending events still blink the marker.
    Set("DisableTrafficIndicator", 1);
    Say(browser, kSite, kBob, RoomEnvelope(ZMSG_CHAT, "quiet"));
    Data(browser, ZX_ROOM_DATA, 2, Block(RoomEnvelope(ZMSG_WHISPER, "psst")));
    painted();
    EXPECT_TRUE(frame.TrafficFlag(kSite));
    EXPECT_FALSE(button.IsBlinkRunning(false));
    EXPECT_TRUE(button.IsMarkerRunning(false));
}

// Each blink tells the frame's activity indicators and its chat toggle; only a look that
// changes is drawn again.
TEST_F(HandleTab, ABlinkRepaintsTheActivityLooksOnlyWhenTheyChange) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EnterRoom(browser, kSite, "http://a.b/");
    HWND f = frame.Handle();
    HWND windows[] = {GetDlgItem(f, ZC_ID_SITE_ACTIVITY), GetDlgItem(f, ZC_ID_DOMAIN_ACTIVITY),
                      GetDlgItem(f, ZC_ID_TOGGLE_CHAT)};
    for (HWND window : windows)
        ASSERT_TRUE(window);
    auto validate = [&] {
        for (HWND window : windows)
            ValidateRect(window, nullptr);
    };
    auto waiting = [](HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; };
    frame.ShowRoomActivity(true, ZSTATUS_ONLINE, false);
    validate();
    // The same look again (the next blinks): nothing to draw.
    for (uint32_t blink = 1; blink < 4; ++blink)
        frame.ShowRoomActivity(true, blink % 2 ? ZSTATUS_ONLINE : ZSTATUS_AWAY, false);
    for (HWND window : windows)
        EXPECT_FALSE(waiting(window)) << GetDlgCtrlID(window);
    // The blink over: the site indicator and the toggle go quiet, the domain's stays.
    frame.ShowRoomActivity(false, 0, false);
    EXPECT_TRUE(waiting(windows[0]));
    EXPECT_FALSE(waiting(windows[1]));
    EXPECT_TRUE(waiting(windows[2]));
}

TEST_F(HandleTab, TheLanesRunTheirShapesAndStop) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    ZCHandleTabButton& button = ButtonOf(frame);
    ZCHandleTab& tab = *frame.HandleTab();
    // Reconnecting at creation: expanded at once, animating until the room is joined.
    EXPECT_TRUE(button.Lane(false).expanded);
    EXPECT_EQ(button.Lane(false).kind, ZCLaneKind::Connecting);
    EnterRoom(browser, kSite, "http://a.b/");
    EXPECT_EQ(button.Lane(false).kind, ZCLaneKind::Joined);
    EXPECT_FALSE(button.Lane(false).expanded);
    EXPECT_TRUE(PumpUntil([&] { return button.Lane(false).kind == ZCLaneKind::Idle; }));
    EXPECT_EQ(button.Lane(false).step, 0);
    EXPECT_TRUE(PumpUntil([&] { return tab.Shape() == 0; }));

    // The hot key that closes the last pane nudges the displayed room's lane: out and back.
    frame.SetShowState(ZC_VIEW_LIST);
    Execute(browser, ZX_HOT_KEY, 1);
    EXPECT_EQ(frame.ViewMode(), 0);
    EXPECT_EQ(button.Lane(false).kind, ZCLaneKind::Nudge);
    int widest = 0;
    EXPECT_TRUE(PumpUntil([&] {
        widest = std::max(widest, static_cast<int>(button.Lane(false).step));
        return button.Lane(false).kind == ZCLaneKind::Idle;
    }));
    EXPECT_EQ(widest, 5);
    EXPECT_EQ(button.Lane(false).period, 0u);

    // Connecting shrinks the tab, then animates it expanded until the room comes back.
    Execute(browser, ZX_ROOM_STATE, ZX_STATE_CONNECTING);
    EXPECT_EQ(button.Lane(false).kind, ZCLaneKind::Connecting);
    EXPECT_FALSE(button.Lane(false).expanded);
    EXPECT_TRUE(PumpUntil([&] { return button.Lane(false).expanded; }));
    EXPECT_EQ(button.Lane(false).period, kZCLaneExpandedPeriod);
    EXPECT_TRUE(PumpUntil([&] { return tab.Shape() == 5; }));
}

TEST_F(HandleTab, EachEdgeShowsItsOwnFace) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    ZCHandleTabButton& button = ButtonOf(frame);
    EnterRoom(browser, kSite, "http://a.b/");
    ASSERT_TRUE(PumpUntil([&] { return button.Lane(false).period == 0; }));
    const RECT client = ClientOf(frame.Handle());
    const struct {
        const char* name;
        int x, y;
        POINT pixel; // on the face, away from the counter and the marks
        COLORREF face;
    } edges[] = {
        {"right", 10000, 100, {55, 30}, RGB(0, 204, 255)},
        {"left", -10000, 100, {10, 30}, RGB(0, 153, 102)},
        {"bottom", 150, 10000, {10, 20}, RGB(255, 170, 0)},
        {"top", 150, -10000, {10, 30}, RGB(204, 102, 255)},
    };
    for (const auto& edge : edges) {
        PlaceAt(frame, edge.x, edge.y);
        frame.HandleTab()->Repaint();
        UpdateWindow(frame.HandleTab()->Handle());
        UpdateWindow(button.Handle());
        EXPECT_EQ(frame.HandleTab()->ShapeSet(), button.Orientation()) << edge.name;
        EXPECT_EQ(ClientPixel(button.Handle(), edge.pixel.x, edge.pixel.y), edge.face) << edge.name;
        const RECT tab = WindowRectOf(frame.HandleTab()->Handle());
        EXPECT_TRUE(
            InRegion(frame.HandleTab()->Handle(), tab.left + edge.pixel.x, tab.top + edge.pixel.y))
            << edge.name;
    }
    // The bottom face is 28 high: the window's shape ends there.
    PlaceAt(frame, 150, 10000);
    frame.HandleTab()->Repaint();
    UpdateWindow(button.Handle());
    ASSERT_EQ(frame.HandleTab()->ShapeSet(), kZCTabFacesBottom);
    const RECT tab = WindowRectOf(frame.HandleTab()->Handle());
    EXPECT_FALSE(InRegion(frame.HandleTab()->Handle(), tab.left + 30, tab.top + 32));
    EXPECT_EQ(TabCorner(frame).y, client.bottom - 28);
}

TEST_F(HandleTab, SuspendHidesItAndTheNextFrameOpensItOnTheSavedEdge) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND tab = frame.HandleTab()->Handle();
    EXPECT_TRUE(IsWindowVisible(tab));
    Execute(browser, ZX_ROOM_STATE, ZX_STATE_SUSPEND);
    EXPECT_FALSE(IsWindowVisible(tab));
    Execute(browser, ZX_ROOM_STATE, ZX_STATE_RESUME);
    EXPECT_TRUE(IsWindowVisible(tab));

    // On the left edge at 90: written into the "New" keys, and the next frame opens there.
    PlaceAt(frame, -10000, 90);
    EXPECT_EQ(Execute(browser, ZX_SAVE_LAYOUT), 1);
    EXPECT_EQ(Setting("DockerSideNew"), static_cast<uint32_t>(kZCTabFacesLeft));
    EXPECT_EQ(Setting("DockerOffsetNew"), 90u << 16);
    ASSERT_TRUE(DeleteFrame(browser));
    EXPECT_FALSE(IsWindow(tab));
    ASSERT_TRUE(AddFrame(browser));
    ZCChatFrame& next = *Frame(browser);
    ASSERT_TRUE(next.HandleTab());
    EXPECT_EQ(ButtonOf(next).Side(), kZCTabLeftSide);
    EXPECT_EQ(TabCorner(next).x, 0);
    EXPECT_EQ(TabCorner(next).y, 90);
}

} // namespace
