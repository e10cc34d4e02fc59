// The handle tab under the mouse (on the desktop: its button takes the capture and the focus),
// with the mouse messages sent to the real button: a click shows and hides the panes or handles
// the next pending user event first, and a drag moves the tab along and around the edges.
#include "ZCFrameLayoutSupport.h"

#include "ZCHandleTab.h"

using namespace frametest;

namespace {

const zctest::Record kBob(7, "Bob", 12345);

class HandleTabMouse : public FrameFixture {
protected:
    static HWND ButtonWindow(ZCChatFrame& frame) {
        EXPECT_TRUE(frame.HandleTabButton());
        return frame.HandleTabButton()->Handle();
    }
    // A mouse message at the screen point, in the button's client coordinates as it is now.
    static void SendAt(HWND button, UINT message, WPARAM keys, POINT screen) {
        ScreenToClient(button, &screen);
        SendMessageA(button, message, keys, MAKELPARAM(screen.x, screen.y));
    }
    static POINT ScreenOf(HWND window, int x, int y) {
        POINT point = {x, y};
        ClientToScreen(window, &point);
        return point;
    }
    static void Click(HWND button) {
        const POINT at = ScreenOf(button, 20, 20);
        SendAt(button, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendAt(button, WM_LBUTTONUP, 0, at);
    }
};

TEST_F(HandleTabMouse, AClickHidesAndShowsTheDockedFramesPanes) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND button = ButtonWindow(frame);
    ASSERT_EQ(frame.ViewMode(), ZC_VIEW_BOTH);
    const struct {
        const char* name;
        int32_t before, previous, after;
    } clicks[] = {
        {"both panes hide", ZC_VIEW_BOTH, -1, 0},
        {"and come back", 0, ZC_VIEW_BOTH, ZC_VIEW_BOTH},
        {"the list alone hides", ZC_VIEW_LIST, -1, 0},
        {"and comes back", 0, ZC_VIEW_LIST, ZC_VIEW_LIST},
    };
    for (const auto& c : clicks) {
        frame.SetShowState(c.before);
        ASSERT_EQ(frame.ViewMode(), c.before) << c.name;
        if (c.previous >= 0) {
            ASSERT_EQ(frame.PreviousViewMode(), c.previous) << c.name;
        }
        Click(button);
        EXPECT_EQ(frame.ViewMode(), c.after) << c.name;
        EXPECT_NE(GetCapture(), button) << c.name;
    }
}

TEST_F(HandleTabMouse, AFrameThatStartsWithoutPanesShowsBothOnAClick) {
    Set("ShowBarsNew", 0);
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    ASSERT_EQ(frame.ViewMode(), 0);
    ASSERT_EQ(frame.PreviousViewMode(), 0);
    Click(ButtonWindow(frame));
    EXPECT_EQ(frame.ViewMode(), ZC_VIEW_BOTH);
}

TEST_F(HandleTabMouse, HoverEndsOnceTheCursorHasLeft) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND button = ButtonWindow(frame);
    ZCHandleTabButton& tab = *frame.HandleTabButton();
    const RECT window = WindowRectOf(button);
    ASSERT_TRUE(SetCursorPos(window.left + 20, window.top + 20));
    SendAt(button, WM_MOUSEMOVE, 0, ScreenOf(button, 20, 20));
    EXPECT_TRUE(tab.IsHovering());
    Pump();
    EXPECT_TRUE(tab.IsHovering()) << "the cursor is still over it";
    ASSERT_TRUE(SetCursorPos(window.right + 200, window.bottom + 200));
    EXPECT_TRUE(PumpUntil([&] { return !tab.IsHovering(); }));
    // A press ends the hover at once.
    ASSERT_TRUE(SetCursorPos(window.left + 20, window.top + 20));
    SendAt(button, WM_MOUSEMOVE, 0, ScreenOf(button, 20, 20));
    ASSERT_TRUE(tab.IsHovering());
    SendAt(button, WM_LBUTTONDOWN, MK_LBUTTON, ScreenOf(button, 20, 20));
    EXPECT_FALSE(tab.IsHovering());
    SendAt(button, WM_LBUTTONUP, 0, ScreenOf(button, 25, 20));
}

TEST_F(HandleTabMouse, AClickHandlesAPendingEventOfEitherRoomFirst) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND button = ButtonWindow(frame);
    EnterRoom(browser, kSite, "http://a.b/");
    EnterRoom(browser, kDomain, "domain::http://a.b");
    Info(browser, ZXRoomCode(ZX_USER_INFO, kDomain), ZCD_USER_INFO_UPDATE, kBob);
    BCRefPtr<ZCChatUser> bob = frame.RoomList(kDomain)->FindUserById(7);
    ASSERT_TRUE(bob);
    // Bob whispers in the room not on display: his event waits.
    Info(browser, ZXRoomCode(ZX_USER_INFO, kDomain), ZCD_USER_INFO_PRIVATE_SENDER, kBob);
    Data(browser, ZXRoomCode(ZX_ROOM_DATA, kDomain), 2, Block(RoomEnvelope(ZMSG_WHISPER, "psst")));
    ASSERT_EQ(bob->GetPendingCount(), 1);
    const int32_t mode = frame.ViewMode();
    Click(button);
    EXPECT_EQ(bob->GetPendingCount(), 0) << "the other room's event is handled";
    EXPECT_EQ(frame.ViewMode(), mode) << "the panes stay";
    EXPECT_TRUE(PumpUntil([&] { return frame.IsPrivateChatOpen(7, frame.RoomName(kDomain)) != 0; }))
        << "Bob's private chat opens";
    Click(button);
    EXPECT_EQ(frame.ViewMode(), 0) << "nothing pending: the panes hide";
}

TEST_F(HandleTabMouse, ADragCarriesTheTabAlongAndAroundTheEdges) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    HWND button = ButtonWindow(frame);
    ZCHandleTabButton& tab = *frame.HandleTabButton();
    const RECT client = ClientOf(f);
    const int w = client.right, h = client.bottom;
    auto corner = [&] {
        RECT rect = WindowRectOf(frame.HandleTab()->Handle());
        MapWindowPoints(nullptr, f, reinterpret_cast<POINT*>(&rect), 2);
        return POINT{rect.left, rect.top};
    };
    // Held 10, 10 inside the tab.
    const POINT grab = ScreenOf(button, 10, 10);
    SendAt(button, WM_LBUTTONDOWN, MK_LBUTTON, grab);
    const struct {
        const char* name;
        int x, y; // where the cursor goes, in frame client coordinates
        uint16_t side;
        POINT corner;
    } moves[] = {
        {"along the right edge", w - 20, h / 3, kZCTabRightSide, {w - 66, h / 3 - 10}},
        {"to the lower half", w / 2, h - 40, kZCTabBottomSide, {w / 2 - 10, h - 28}},
        {"along the bottom", w / 3, h - 5, kZCTabBottomSide, {w / 3 - 10, h - 28}},
        {"to the left edge", 15, h / 2, kZCTabLeftSide, {0, h / 2 - 10}},
        {"up to the top", w / 2, 8, kZCTabTopSide, {w / 2 - 10, 0}},
        {"beyond the top's right end", w - 30, -30, kZCTabTopSide, {w - 66, 0}},
    };
    for (const auto& move : moves) {
        // Every second move places the tab: the first of each pair does.
        SendAt(button, WM_MOUSEMOVE, MK_LBUTTON, ScreenOf(f, move.x, move.y));
        EXPECT_EQ(tab.Side(), move.side) << move.name;
        EXPECT_EQ(corner().x, move.corner.x) << move.name;
        EXPECT_EQ(corner().y, move.corner.y) << move.name;
        EXPECT_EQ(GetCapture(), button) << move.name;
        SendAt(button, WM_MOUSEMOVE, MK_LBUTTON, ScreenOf(f, move.x + 3, move.y + 3));
        EXPECT_EQ(corner().x, move.corner.x) << move.name << ": the second move waits";
    }
    // Let go elsewhere: the drag ends there, and the panes stay.
    SendAt(button, WM_LBUTTONUP, 0, ScreenOf(f, w / 2, 8));
    EXPECT_EQ(tab.Side(), kZCTabTopSide);
    EXPECT_EQ(corner().x, w - 66);
    EXPECT_EQ(frame.ViewMode(), ZC_VIEW_BOTH);
    EXPECT_NE(GetCapture(), button);
    // The frame moves: the tab keeps its place on the top edge.
    const POINT before = corner();
    RECT b = WindowRectOf(browser);
    SetWindowPos(browser, nullptr, b.left + 25, b.top + 15, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(f, ZM_BROWSER_MOVED, 0, 1);
    EXPECT_EQ(corner().x, before.x);
    EXPECT_EQ(corner().y, before.y);
}

} // namespace
