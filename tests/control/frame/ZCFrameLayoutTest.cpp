// The chat frame's panes and looks on real windows: the children where the layout puts them,
// the view modes with their sounds, the width and height toggles with the browser following,
// the frame's own caption, the tooltips, the rich-text windows' menus, the popups the frame
// knows of, and the looks of the flat buttons and the colour menu.
#include "ZCFrameLayoutSupport.h"

#include "BCTransparentBitmap.h"
#include "KivQel.h"
#include "ZCColorMenu.h"
#include "ZCControlRes.h"
#include "ZCSharedImages.h"

using namespace frametest;
using tolvtest::TextOf;

namespace {

class FrameLayout : public FrameFixture {};

// Each child of the frame against the layout's arithmetic for the frame's real sizes.
TEST_F(FrameLayout, TheChildrenSitWhereTheLayoutPutsThemAroundTheDockedBrowser) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    const RECT b = WindowRectOf(browser);
    // The browser was moved right, so that the list fits on the screen.
    EXPECT_EQ(b.left, 104);
    EXPECT_EQ(frame.PaneSizes().listWidth, 104); // "LeftBarNew" 102 is below the narrowest
    EXPECT_EQ(frame.PaneSizes().chatHeight, 160);
    EXPECT_EQ(WindowRectOf(f), Docked(b, 104, 160));
    EXPECT_EQ(GetWindow(f, GW_OWNER), browser);
    // The region leaves the browser's part out: the list pane and the chat bar remain.
    EXPECT_FALSE(InRegion(f, b.left + 20, b.top + 20));
    EXPECT_TRUE(InRegion(f, b.left - 50, b.top + 20));
    EXPECT_TRUE(InRegion(f, b.left + 20, b.bottom + 20));

    const ZCLayoutPlaces places = ZCPlaceChildren(InputOf(frame), true);
    const struct {
        UINT id;
        ZCChildSlot slot;
    } children[] = {
        {ZC_ID_MAIN_MENU, ZC_SLOT_MAIN_MENU},
        {ZC_ID_HIDE_BOTH, ZC_SLOT_HIDE_BOTH_LIST},
        {ZC_ID_HIDE_LIST, ZC_SLOT_HIDE_LIST},
        {ZC_ID_DOCKING, ZC_SLOT_DOCKING_LIST},
        {ZC_ID_LIST_WIDTH, ZC_SLOT_LIST_WIDTH},
        {ZC_ID_HOT_PLACES, ZC_SLOT_HOT_PLACES},
        {ZC_ID_SHOW_DOMAIN, ZC_SLOT_SHOW_DOMAIN},
        {ZC_ID_SHOW_SITE, ZC_SLOT_SHOW_SITE},
        {ZC_ID_DOMAIN_ACTIVITY, ZC_SLOT_DOMAIN_ACTIVITY},
        {ZC_ID_SITE_ACTIVITY, ZC_SLOT_SITE_ACTIVITY},
        {ZC_ID_STATUS_STRIP, ZC_SLOT_STATUS_STRIP},
        {ZC_ID_TOGGLE_CHAT, ZC_SLOT_TOGGLE_CHAT},
        {ZC_ID_TOGGLE_LIST, ZC_SLOT_TOGGLE_LIST},
        {ZC_ID_SITE_VIEW, ZC_SLOT_CHAT_VIEWS},
        {ZC_ID_DOMAIN_VIEW, ZC_SLOT_CHAT_VIEWS},
        {ZC_ID_INPUT, ZC_SLOT_INPUT},
        {ZC_ID_SEND, ZC_SLOT_SEND},
        {ZC_ID_RATE_METER_SITE, ZC_SLOT_RATE_METERS},
        {ZC_ID_HIDE_CHAT, ZC_SLOT_HIDE_CHAT},
        {ZC_ID_CHAT_HEIGHT, ZC_SLOT_CHAT_HEIGHT},
        {ZC_ID_LOCK_ROOM, ZC_SLOT_LOCK},
        {ZC_ID_TEXT_COLOR, ZC_SLOT_TEXT_COLOR},
        {ZC_ID_BACK_COLOR, ZC_SLOT_BACK_COLOR},
        {ZC_ID_HYPERLINK, ZC_SLOT_HYPERLINK},
        {ZC_ID_BEEP, ZC_SLOT_BEEP},
        {ZC_ID_CHAT_SETTINGS, ZC_SLOT_CHAT_SETTINGS},
        {ZC_ID_ROOM_NAME, ZC_SLOT_ROOM_NAME},
        {ZC_ID_SITE_LIST, ZC_SLOT_USER_LISTS},
        {ZC_ID_DOMAIN_LIST, ZC_SLOT_USER_LISTS},
        {ZC_ID_BANNER, ZC_SLOT_BANNER},
        {ZC_ID_INTERNET_TIME, ZC_SLOT_INTERNET_TIME},
    };
    for (const auto& child : children) {
        ASSERT_TRUE(places[child.slot].placed) << child.id;
        EXPECT_EQ(RectIn(f, GetDlgItem(f, child.id)), ZCToRect(places[child.slot].rect))
            << child.id;
    }
    // The table's own numbers for the first two, and the strip's bottom at the margin.
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_MAIN_MENU)), (RECT{7, 6, 71, 42}));
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_HOT_PLACES)), (RECT{7, 43, 72, 59}));
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_STATUS_STRIP)).bottom,
              frame.GetClientRect().bottom - 6);
    // Both handles stand between the panes.
    EXPECT_EQ(WindowsOfClass(f, "Button", [](HWND w) { return GetDlgCtrlID(w) == 0; }), 2u);
}

TEST_F(FrameLayout, ANewFramesPanesPlayTheirSoundAndTheViewModesSwitchThem) {
    HWND browser = Browser();
    ASSERT_EQ(Initialize(), 1);
    const struct {
        uint32_t showBars;
        std::vector<std::string> sounds;
    } starts[] = {{3, {"Maximize"}}, {0, {"Minimize"}}, {1, {}}, {2, {}}};
    for (const auto& start : starts) {
        Set("ShowBarsNew", static_cast<int32_t>(start.showBars));
        hub.Clear();
        ASSERT_TRUE(AddFrame(browser));
        EXPECT_EQ(Frame(browser)->ViewMode(), static_cast<int32_t>(start.showBars));
        EXPECT_EQ(Sounds(), start.sounds) << start.showBars;
        ASSERT_TRUE(DeleteFrame(browser));
    }

    Set("ShowBarsNew", 3);
    ASSERT_TRUE(AddFrame(browser));
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    const RECT b = WindowRectOf(browser);
    using Step = std::function<void()>;
    const struct {
        const char* name;
        Step act;
        int32_t mode;
        std::vector<std::string> sounds;
        RECT rect;
    } steps[] = {
        {"5018 in both", [&] { Click(f, ZC_ID_TOGGLE_CHAT); }, 1, {"Minimize"}, Docked(b, 104, 0)},
        {"5018 in list",
         [&] { Click(f, ZC_ID_TOGGLE_CHAT); },
         3,
         {"Maximize"},
         Docked(b, 104, 160)},
        {"5020 in both", [&] { Click(f, ZC_ID_HIDE_LIST); }, 2, {"Minimize"}, Docked(b, 0, 160)},
        {"5017 in chat", [&] { Click(f, ZC_ID_HIDE_CHAT); }, 0, {"Minimize"}, b},
        {"list from none", [&] { frame.SetShowState(1); }, 1, {"Maximize"}, Docked(b, 104, 0)},
        {"list to chat", [&] { frame.SetShowState(2); }, 2, {}, Docked(b, 0, 160)},
        {"5021 in chat",
         [&] { Click(f, ZC_ID_TOGGLE_LIST); },
         3,
         {"Maximize"},
         Docked(b, 104, 160)},
        {"mode 5 in both", [&] { frame.SetShowState(5); }, 3, {}, Docked(b, 104, 160)},
        {"5032", [&] { Click(f, ZC_ID_HIDE_BOTH); }, 0, {"Minimize"}, b},
        {"mode 5 from none", [&] { frame.SetShowState(5); }, 3, {"Maximize"}, Docked(b, 104, 160)},
        {"close", [&] { SendMessageA(f, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0, {"Minimize"}, b},
    };
    for (const auto& step : steps) {
        hub.Clear();
        step.act();
        EXPECT_EQ(frame.ViewMode(), step.mode) << step.name;
        EXPECT_EQ(Sounds(), step.sounds) << step.name;
        EXPECT_EQ(WindowRectOf(f), step.rect) << step.name;
        EXPECT_EQ(WindowRectOf(browser), b) << step.name;
        const bool list = (step.mode & 1) != 0, chat = (step.mode & 2) != 0;
        EXPECT_EQ(Visible(GetDlgItem(f, ZC_ID_SITE_LIST)), list) << step.name;
        EXPECT_EQ(Visible(GetDlgItem(f, ZC_ID_MAIN_MENU)), list) << step.name;
        EXPECT_EQ(Visible(GetDlgItem(f, ZC_ID_SITE_VIEW)), chat) << step.name;
        EXPECT_EQ(Visible(GetDlgItem(f, ZC_ID_INPUT)), chat) << step.name;
        EXPECT_EQ(frame.IsChatPaneShown(), chat) << step.name;
    }
    // Closed by the system menu, the frame stays with its rooms.
    EXPECT_TRUE(IsWindow(f));
    EXPECT_TRUE(Visible(f));
    EXPECT_EQ(Execute(browser, ZX_GET_EVENT_ROOM), 0);
}

TEST_F(FrameLayout, TheTogglesSwingThePanesBetweenTheirEndsAndTheBrowserFollows) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    const RECT w = WindowRectOf(f); // 744 x 640: a browser of 640 x 480
    const struct {
        UINT command;
        int listWidth, chatHeight;
        const char* sound;
    } steps[] = {
        {ZC_ID_LIST_WIDTH, ZCWidth(w) - 200, 160, "Maximize"}, // to the browser's reserve
        {ZC_ID_LIST_WIDTH, 104, 160, "Minimize"},
        {ZC_ID_CHAT_HEIGHT, 104, ZCHeight(w) - 200, "Maximize"},
        {ZC_ID_CHAT_HEIGHT, 104, 160, "Minimize"}, // back to the one it remembered
    };
    for (const auto& step : steps) {
        hub.Clear();
        Click(f, step.command);
        EXPECT_EQ(frame.PaneSizes().listWidth, step.listWidth) << step.command;
        EXPECT_EQ(frame.PaneSizes().chatHeight, step.chatHeight) << step.command;
        EXPECT_EQ(Sounds(), std::vector<std::string>{step.sound}) << step.command;
        // The frame keeps its place; the browser fills its hole and the panes follow.
        EXPECT_EQ(WindowRectOf(f), w) << step.command;
        EXPECT_EQ(WindowRectOf(browser), Hole(w, step.listWidth, step.chatHeight)) << step.command;
        EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_LIST_WIDTH)).left, step.listWidth - 26)
            << step.command;
        EXPECT_FALSE(InRegion(f, w.left + step.listWidth + 5, w.top + 30)) << step.command;
        EXPECT_TRUE(InRegion(f, w.left + step.listWidth - 5, w.top + 30)) << step.command;
    }

    // The narrowest docked frame the sizing allows has no room to widen the list.
    ResizeBrowser(browser, f, 200, 480);
    ASSERT_EQ(ZCWidth(WindowRectOf(f)), 304);
    const RECT narrow = WindowRectOf(browser);
    hub.Clear();
    Click(f, ZC_ID_LIST_WIDTH);
    EXPECT_EQ(frame.PaneSizes().listWidth, 104);
    EXPECT_EQ(WindowRectOf(browser), narrow);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Minimize"});
}

TEST_F(FrameLayout, ANarrowChatPaneHidesItsToolsFromTheRightAndTheClockMovesTheBanner) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    // The chat pane as narrow as the docked sizing allows: 304 - 104.
    ResizeBrowser(browser, f, 200, 480);
    const ZCLayoutPlaces places = ZCPlaceChildren(InputOf(frame), true);
    int shown = 0;
    for (UINT id :
         {ZC_ID_TEXT_COLOR, ZC_ID_BACK_COLOR, ZC_ID_HYPERLINK, ZC_ID_BEEP, ZC_ID_CHAT_SETTINGS})
        shown += Visible(GetDlgItem(f, id)) ? 1 : 0;
    EXPECT_LT(shown, 5);
    EXPECT_FALSE(Visible(GetDlgItem(f, ZC_ID_CHAT_SETTINGS)));
    EXPECT_FALSE(Visible(GetDlgItem(f, ZC_ID_ROOM_NAME)));
    EXPECT_EQ(Visible(GetDlgItem(f, ZC_ID_TEXT_COLOR)), places[ZC_SLOT_TEXT_COLOR].fits);

    // Without the clock the banner takes the clock's row and the list grows by 34.
    const int listBottom = RectIn(f, GetDlgItem(f, ZC_ID_SITE_LIST)).bottom;
    const RECT clock = RectIn(f, GetDlgItem(f, ZC_ID_INTERNET_TIME));
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_BANNER)).bottom, clock.top - 4);
    Set("ViewInternetTime", 0);
    Control().RefreshInternetTimeAll();
    EXPECT_FALSE(Visible(GetDlgItem(f, ZC_ID_INTERNET_TIME)));
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_SITE_LIST)).bottom, listBottom + 34);
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_BANNER)), clock);

    // A room of one user (as the handle tab counts) shows the invitation, and the list makes
    // room for it.
    ASSERT_TRUE(frame.HandleTab());
    frame.HandleTab()->SetUserCount(1, false);
    frame.UpdateInviteButton(kSite);
    EXPECT_TRUE(Visible(GetDlgItem(f, ZC_ID_INVITE)));
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_SITE_LIST)).bottom, listBottom + 34 - 52);
}

// A page change starts the room on display connecting: the invitation goes and the lists take
// its place once the messages under way are handled (the join goes out first).
TEST_F(FrameLayout, AConnectingRoomLaysOutItsListsAfterTheMessagesUnderWay) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    EnterRoom(browser, kSite, "http://a.b/");
    ASSERT_TRUE(frame.HandleTab());
    frame.HandleTab()->SetUserCount(1, false);
    frame.UpdateInviteButton(kSite);
    ASSERT_TRUE(Visible(GetDlgItem(f, ZC_ID_INVITE)));
    const int withInvitation = RectIn(f, GetDlgItem(f, ZC_ID_SITE_LIST)).bottom;

    EXPECT_EQ(Execute(browser, ZX_ROOM_RECONNECTING, 0), 1);
    EXPECT_TRUE(Visible(GetDlgItem(f, ZC_ID_INVITE))) << "changed before the join went out";
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_SITE_LIST)).bottom, withInvitation);
    EXPECT_TRUE(PumpUntil([&] { return !Visible(GetDlgItem(f, ZC_ID_INVITE)); }));
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_SITE_LIST)).bottom, withInvitation + 52);
    EXPECT_EQ(RectIn(f, GetDlgItem(f, ZC_ID_DOMAIN_LIST)).bottom, withInvitation + 52);
}

TEST_F(FrameLayout, TheCaptionIsTheFramesOwnDockedAndFloating) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    SendMessageA(f, WM_NCPAINT, 1, 0);
    const RECT caption = frame.GetCaptionRect();
    const int h = ZCHeight(caption), lw = frame.PaneSizes().listWidth;
    auto at = [&](int x, int y) { return WindowPixel(f, caption.left + x, caption.top + y); };
    const struct {
        int x, y;
        COLORREF color;
    } docked[] = {
        {60, 2, 0x00CCFF},     {60, 0, 0xCCFFFF},     {0, 6, 0xCCFFFF},
        {60, h - 1, 0x000000}, {lw - 5, 6, 0x000000}, {3, 4, 0xFFFFFF},
        {3, 5, 0x00CCCC},      {3, 11, 0x00CCCC},     {lw - 8, 7, 0xFFFFFF},
    };
    for (const auto& p : docked)
        EXPECT_EQ(at(p.x, p.y), p.color) << p.x << ", " << p.y;
    // Docked, the caption shows no title.
    EXPECT_EQ(TextOf(f), "Kiv Tolv Chatroom");

    Click(f, ZC_ID_DOCKING);
    ASSERT_TRUE(frame.IsFloating());
    SendMessageA(f, WM_NCPAINT, 1, 0);
    EXPECT_EQ(TextOf(f), "Site Chatroom");
    const RECT floating = frame.GetCaptionRect();
    const int w = ZCWidth(floating);
    auto floatingAt = [&](int x, int y) {
        return WindowPixel(f, floating.left + x, floating.top + y);
    };
    EXPECT_EQ(floatingAt(10, 4), 0xFFFFFFu);
    EXPECT_EQ(floatingAt(w - 1, 6), 0x000000u);
    // The title is drawn over the background.
    int inked = 0;
    for (int x = 14; x < 80; ++x)
        for (int y = 3; y < h - 3; ++y)
            inked += floatingAt(x, y) != 0x00CCFF ? 1 : 0;
    EXPECT_GT(inked, 0);
    // The displayed room's title shows at once.
    ExecuteText(browser, ZXRoomCode(ZX_ROOM_ENTERING, kSite), 1, "http://a.b/");
    EXPECT_EQ(TextOf(f), "http://a.b/");
    // Setting the text paints no caption of the system's over the frame's own.
    SetWindowTextA(f, "something else");
    EXPECT_EQ(floatingAt(10, 4), 0xFFFFFFu);
    // Activation changes nothing of the looks; the next paint names the room again. Both ways,
    // since the thread's active window says nothing of the caption's state while another
    // program holds the foreground.
    for (BOOL state : {TRUE, FALSE}) {
        EXPECT_EQ(SendMessageA(f, WM_NCACTIVATE, state, 0), TRUE);
        EXPECT_EQ(floatingAt(w - 70, 2), 0x00CCFFu) << state;
        EXPECT_EQ(floatingAt(10, 4), 0xFFFFFFu) << state;
    }
    EXPECT_EQ(TextOf(f), "http://a.b/");
}

// A layout that moves nothing (a page change asks for one) draws nothing new; one that moves a
// child draws the frame's background again.
TEST_F(FrameLayout, ALayoutThatMovesNothingLeavesTheFramePainted) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    frame.RecalcLayout(true);
    UpdateWindow(f);
    ASSERT_FALSE(GetUpdateRect(f, nullptr, FALSE));
    frame.RecalcLayout(false);
    EXPECT_FALSE(GetUpdateRect(f, nullptr, FALSE)) << "nothing moved";
    HWND send = GetDlgItem(f, ZC_ID_SEND);
    const RECT placed = RectIn(f, send);
    SetWindowPos(send, nullptr, placed.left + 5, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(f);
    frame.RecalcLayout(true);
    EXPECT_EQ(RectIn(f, send), placed);
    EXPECT_TRUE(GetUpdateRect(f, nullptr, FALSE)) << "a child moved back";
}

// The panes' backgrounds: the face colour inside a line one pixel in from each box's edges,
// rounded at the corners; the chat bar's box starts at its top edge, under the height handle.
TEST_F(FrameLayout, ThePanesArePaintedInTheirFrames) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    RedrawWindow(f, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const ZCLayoutInput in = InputOf(frame);
    const int right = in.listWidth - in.leftBorder, W = in.width, H = in.height;
    const int top = H + in.bottomBorder - in.chatHeight; // the chat bar's top edge
    const COLORREF line = 0x8D8D8D, face = ZC_FRAME_FACE_COLOR;
    const struct {
        const char* name;
        int x, y;
        COLORREF color;
    } pixels[] = {
        {"list corner", 1, 1, face},
        {"list corner's curve", 6, 1, line},
        {"list top", 20, 1, line},
        {"list outside the line", 20, 0, face},
        {"list left", 1, 100, line},
        {"list right", right - 2, 100, line},
        {"list inside", 80, 102, face},
        {"list bottom", 20, H - 2, line},
        {"chat top", W / 2, top + 1, line},
        {"chat inside", W / 2, top + 3, face},
        {"chat corner", W - 1, top + 1, face},
        {"chat right", W - 2, top + 40, line},
        {"chat bottom", W / 2, H - 2, line},
        {"chat above its bottom", W / 2, H - 4, face},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(ClientPixel(f, p.x, p.y), p.color) << p.name;
    // The drag handles between them, whose lines reach into the browser's part and show only
    // on the frame's side docked: the list's dark line, the chat bar's last light one.
    HWND list = DragHandle(f, true), chat = DragHandle(f, false);
    ASSERT_TRUE(list && chat);
    EXPECT_EQ(ClientPixel(list, 0, 100), line);
    EXPECT_EQ(ClientPixel(chat, W / 2, 2), 0xF0F0F0u);
    // Floating, the list's handle shows whole: a dark line, then two light ones.
    Click(f, ZC_ID_DOCKING);
    ASSERT_TRUE(frame.IsFloating());
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF across[] = {line, 0xF9F9F9, 0xF0F0F0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ClientPixel(list, i, 100), across[i]) << i;
}

// Every frame draws its panes' frames with the one set of pieces the control shares: a frame
// closed leaves them to the others, and the last control frees them.
TEST_F(FrameLayout, FramesShareThePanePiecesWhichOutliveAClosedFrame) {
    HWND first = BrowserWithFrame(1);
    HWND second = BrowserWithFrame(2);
    ZCChatFrame& kept = *Frame(second);
    BCTransparentBitmap* corner = ZCSharedImages::PanePiece(IDB_PANE_TOP_LEFT);
    ASSERT_TRUE(corner && ZCSharedImages::PanePiece(IDB_PANE_LEFT));
    const COLORREF line = 0x8D8D8D, face = ZC_FRAME_FACE_COLOR;
    const auto expectPanes = [&](ZCChatFrame& frame, const char* when) {
        HWND f = frame.Handle();
        RedrawWindow(f, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(ClientPixel(f, 1, 1), face) << when << ": the corner";
        EXPECT_EQ(ClientPixel(f, 6, 1), line) << when << ": the corner's curve";
        EXPECT_EQ(ClientPixel(f, 20, 1), line) << when << ": the top edge";
        EXPECT_EQ(ClientPixel(f, 1, 100), line) << when << ": the left edge";
    };
    expectPanes(*Frame(first), "the first frame");
    expectPanes(kept, "the second frame");

    ASSERT_TRUE(DeleteFrame(first));
    EXPECT_EQ(ZCSharedImages::PanePiece(IDB_PANE_TOP_LEFT), corner);
    EXPECT_TRUE(corner->Handle()) << "not freed with the closed frame";
    expectPanes(kept, "after the other frame closed");

    DestroyControl();
    EXPECT_EQ(ZCSharedImages::PanePiece(IDB_PANE_TOP_LEFT), nullptr) << "freed with the last";
}

TEST_F(FrameLayout, TheChildrenTellTheirTooltipsAndTheRoomNameItsTitle) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    ExecuteText(browser, ZXRoomCode(ZX_ROOM_ENTERING, kSite), 1, "http://a.b/");
    const struct {
        UINT id;
        const char* text;
    } tips[] = {
        {ZC_ID_LIST_WIDTH, "Expand window"},
        {ZC_ID_LOCK_ROOM, "Lock/Unlock site chatroom"},
        {ZC_ID_DOCKING, "Toggle Docking/Floating window mode"},
        {ZC_ID_SHOW_DOMAIN, "Show domain chat"},
        {ZC_ID_RATE_METER_SITE, "Text rate meter"},
        {ZC_ID_INVITE, "Invite your friends from Kiv Contact List to download Kiv Tolv"},
        {ZC_ID_ROOM_NAME, "http://a.b/"},
        {ZC_ID_SITE_LIST, ""},
    };
    for (const auto& tip : tips) {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = f;
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(GetDlgItem(f, tip.id));
        info.hdr.code = TTN_NEEDTEXTA;
        info.uFlags = TTF_IDISHWND;
        EXPECT_EQ(SendMessageA(f, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)), 1) << tip.id;
        EXPECT_STREQ(info.lpszText ? info.lpszText : "", tip.text) << tip.id;
    }
    // Tools named by number get nothing.
    NMTTDISPINFOA info = {};
    info.hdr.code = TTN_NEEDTEXTA;
    info.hdr.idFrom = ZC_ID_LIST_WIDTH;
    EXPECT_EQ(SendMessageA(f, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info)), 0);
    // The buttons' own tooltips ask the frame.
    auto* lock = dynamic_cast<ZCTipFlatButton*>(
        fw::FwWindow::FromHandlePermanent(GetDlgItem(f, ZC_ID_LOCK_ROOM)));
    ASSERT_TRUE(lock);
    SendMessageA(lock->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(lock->ToolTipWindow()) << "made by the first hover";
}

TEST_F(FrameLayout, TheRichTextMenusLoseTheirSwitchesAndTheInputsGetsClearWindow) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    auto menuAfterPopup = [](HWND window, bool withFont) {
        HMENU menu = CreatePopupMenu();
        for (UINT item :
             {QELCMD_COPY, QELCMD_FONT, QELCMD_SMILEYS, QELCMD_TIMESTAMPS, QELCMD_ENTERSENDS}) {
            if (item != QELCMD_FONT || withFont)
                AppendMenuA(menu, MF_STRING, item, "item");
        }
        SendMessageA(GetWindow(window, GW_CHILD), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     0);
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            ids.push_back(GetMenuItemID(menu, i));
        char text[32] = "";
        GetMenuStringA(menu, QELCMD_CLEAR, text, sizeof text, MF_BYCOMMAND);
        DestroyMenu(menu);
        return std::make_pair(ids, std::string(text));
    };
    const UINT separator = 0;
    auto input = menuAfterPopup(frame.InputView()->Handle(), true);
    EXPECT_EQ(input.first, (std::vector<UINT>{QELCMD_COPY, QELCMD_FONT, separator, QELCMD_CLEAR}));
    EXPECT_EQ(input.second, "Clear &Window");
    EXPECT_EQ(menuAfterPopup(frame.InputView()->Handle(), false).first,
              std::vector<UINT>{QELCMD_COPY});
    EXPECT_EQ(menuAfterPopup(frame.ChatView(kSite)->Handle(), true).first,
              (std::vector<UINT>{QELCMD_COPY, QELCMD_FONT}));
    EXPECT_EQ(menuAfterPopup(frame.ChatView(kDomain)->Handle(), true).first,
              (std::vector<UINT>{QELCMD_COPY, QELCMD_FONT}));
}

TEST_F(FrameLayout, TheFrameKnowsThePopupsOpenOverIt) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    HWND typing = GetWindow(frame.InputView()->Handle(), GW_CHILD);
    auto popup = [&](HWND owner, DWORD style) {
        return CreateWindowExA(0, "STATIC", "popup", WS_POPUP | style, 0, 0, 50, 50, owner, nullptr,
                               nullptr, nullptr);
    };
    auto activated = [&](HWND window, HWND other) {
        SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(other));
    };
    EXPECT_FALSE(frame.HasOpenPopup());

    // A modal window of the frame becomes its notice box while it stands.
    HWND box = popup(f, DS_MODALFRAME);
    HWND plain = popup(f, 0);
    activated(f, plain);
    EXPECT_FALSE(frame.HasOpenPopup());
    activated(f, box);
    EXPECT_TRUE(frame.HasOpenPopup());
    DestroyWindow(box);
    EXPECT_FALSE(frame.HasOpenPopup());

    // A rich-text command that opens a dialog: the next window activated is tracked, and so is
    // a window it opens in turn.
    SendMessageA(typing, WM_COMMAND, 606, 0);
    activated(f, plain);
    ASSERT_TRUE(frame.PopupTracker());
    EXPECT_EQ(frame.PopupTracker()->Handle(), plain);
    EXPECT_TRUE(frame.HasOpenPopup());
    HWND inner = popup(plain, 0);
    activated(plain, inner);
    EXPECT_EQ(frame.PopupTracker()->TrackedPopup(), inner);
    DestroyWindow(inner);
    DestroyWindow(plain);
    EXPECT_FALSE(frame.HasOpenPopup());

    // The window that takes the focus after command 20664 keeps its right button.
    HWND target = popup(nullptr, 0);
    SendMessageA(typing, WM_COMMAND, 20664, 0);
    SendMessageA(typing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(target), 0);
    EXPECT_EQ(SendMessageA(target, WM_RBUTTONDOWN, MK_RBUTTON, 0), 1);
    DestroyWindow(target);
}

TEST_F(FrameLayout, AFrameWhoseRichTextWindowsWentFirstStillGoesWhole) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    for (ZCQelWindow* window : {frame.InputView(), frame.ChatView(kSite), frame.ChatView(kDomain)})
        DestroyWindow(window->Handle());
    EXPECT_TRUE(DeleteFrame(browser));
    EXPECT_FALSE(IsWindow(f));
}

// The looks: the lock button's image and its checked image, the colour menu's swatches.
TEST_F(FrameLayout, TheFlatButtonsDrawTheirImagesAndTheColourMenuItsSwatches) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND lock = GetDlgItem(frame.Handle(), ZC_ID_LOCK_ROOM);
    auto* button = dynamic_cast<ZCTipFlatButton*>(fw::FwWindow::FromHandlePermanent(lock));
    ASSERT_TRUE(button);
    const RECT client = ClientOf(lock);
    const int x = (client.right - 38) / 2 + 8, y = (client.bottom - 16) / 2 + 4;
    auto image = [](int index) { return ImagePixel(IDB_FRAME_BUTTONS, index, 8, 4); };
    UpdateWindow(lock);
    EXPECT_EQ(ClientPixel(lock, x, y), image(4));
    EXPECT_EQ(button->ShownImage(), 4);
    button->SetChecked(TRUE);
    UpdateWindow(lock);
    EXPECT_EQ(button->ShownImage(), 5);
    // Checked: the checked image in a sunken border.
    EXPECT_EQ(ClientPixel(lock, x, y), image(5));
    EXPECT_EQ(ClientPixel(lock, 0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ClientPixel(lock, client.right - 1, client.bottom - 1),
              GetSysColor(COLOR_BTNHIGHLIGHT));
    // A press whose capture goes elsewhere leaves the button unpressed.
    SendMessageA(lock, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_TRUE(button->IsPressed());
    SendMessageA(lock, WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(button->IsPressed());

    ZCColorMenu menu;
    ASSERT_TRUE(menu.Build());
    EXPECT_EQ(menu.Count(), 16);
    EXPECT_EQ(GetMenuState(menu.Handle(), 1, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(ZCColorMenu::ColorOf(10), 0x0000FFu);
    EXPECT_EQ(ZCColorMenu::ColorOf(17), CLR_INVALID);
    MEASUREITEMSTRUCT measure = {ODT_MENU, 0, 1, 0, 0, 1};
    menu.MeasureItem(&measure);
    EXPECT_EQ(measure.itemWidth, 80u);
    EXPECT_EQ(measure.itemHeight, 21u);
    // Black checked has the thick outline that reaches outside the swatch; Red plain has not.
    EXPECT_EQ(SwatchPixel(menu, 1, ODS_CHECKED, 3, 9), 0x000000u);
    EXPECT_EQ(SwatchPixel(menu, 10, 0, 3, 9), 0xFFFFFFu);
    EXPECT_EQ(SwatchPixel(menu, 10, 0, 14, 9), 0x0000FFu);
    EXPECT_EQ(SwatchPixel(menu, 10, ODS_SELECTED, 60, 20), GetSysColor(COLOR_HIGHLIGHT));
}

} // namespace
