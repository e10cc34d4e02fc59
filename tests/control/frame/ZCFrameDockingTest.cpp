// The chat frame docked around its browser stand-in and floating: the frame following the
// browser as it moves, sizes, maximizes and minimizes (the notices relayed as the main program
// relays them), the user moving and sizing the frame, floating and docking again, and the layout
// written by a closing frame and read by the next one.
#include "ZCFrameLayoutSupport.h"

#include "ZCHandleTabGeometry.h"
#include "ZCSavedLayout.h"
#include "ZCSessionStatistics.h"

using namespace frametest;

namespace {

class FrameDocking : public FrameFixture {
protected:
    // What the main program does at its next start.
    void CopyLayoutToNewKeys() {
        for (const ZCLayoutKey& key : kZCLayoutKeys)
            Set((std::string(key.name) + "New").c_str(), static_cast<int32_t>(Setting(key.name)));
    }
    static void Place(HWND window, const RECT& rect) {
        ASSERT_TRUE(SetWindowPos(window, nullptr, rect.left, rect.top, ZCWidth(rect),
                                 ZCHeight(rect), SWP_NOZORDER | SWP_NOACTIVATE));
    }
    static void Relay(HWND frame, UINT message, LPARAM value) {
        EXPECT_EQ(SendMessageA(frame, message, 0, value), 1);
    }
};

TEST_F(FrameDocking, TheFrameFollowsItsBrowserAsItMovesSizesAndMaximizes) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    const RECT work = ZCWorkArea();
    auto sizes = [&] {
        return std::make_pair(frame.PaneSizes().listWidth, frame.PaneSizes().chatHeight);
    };
    auto moved = [](RECT r, int dx, int dy) {
        OffsetRect(&r, dx, dy);
        return r;
    };

    RECT b = WindowRectOf(browser);
    const struct {
        const char* name;
        RECT browser;
        UINT message;
        LPARAM value;
        int listWidth, chatHeight;
        bool pushedBack; // the browser goes back into the frame's hole
    } steps[] = {
        {"moved", moved(b, 30, 20), ZM_BROWSER_MOVED, 1, 104, 160, false},
        {"right edge", RECT{b.left + 30, b.top + 20, b.right + 130, b.bottom + 20},
         ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED, 104, 160, false},
        {"bottom edge", RECT{b.left + 30, b.top + 20, b.right + 130, b.bottom - 20},
         ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED, 104, 200, false},
        {"left edge", RECT{b.left + 30 + 146, b.top + 20, b.right + 130, b.bottom - 20},
         ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED, 250, 200, false},
        // Within 103 pixels of the frame's left edge: the narrowest list, the browser back.
        {"left edge too far",
         RECT{b.left + 30 - 104 + 103, b.top + 20, b.right + 130, b.bottom - 20},
         ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED, 104, 200, true},
    };
    for (const auto& step : steps) {
        const RECT before = WindowRectOf(f);
        Place(browser, step.browser);
        Relay(f, step.message, step.value);
        EXPECT_EQ(sizes(), std::make_pair(step.listWidth, step.chatHeight)) << step.name;
        const RECT now = WindowRectOf(browser);
        if (step.pushedBack) {
            EXPECT_EQ(WindowRectOf(f), before) << step.name;
            EXPECT_EQ(now, Hole(before, step.listWidth, step.chatHeight)) << step.name;
        } else {
            EXPECT_EQ(now, step.browser) << step.name;
            EXPECT_EQ(WindowRectOf(f), Docked(now, step.listWidth, step.chatHeight)) << step.name;
        }
        EXPECT_FALSE(InRegion(f, now.left + 10, now.top + 10)) << step.name;
    }
    // Nothing moved and a plain notice: nothing to do.
    const RECT still = WindowRectOf(f);
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED);
    EXPECT_EQ(WindowRectOf(f), still);

    // Maximized: the frame takes the work area, the browser its hole; the frame cannot be
    // dragged. Restored: the frame wraps the browser again.
    ShowWindow(browser, SW_MAXIMIZE);
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED);
    EXPECT_TRUE(frame.IsDockedOverMaximizedBrowser());
    EXPECT_EQ(WindowRectOf(f), work);
    EXPECT_EQ(WindowRectOf(browser), Hole(work, 104, 200));
    EXPECT_EQ(SendMessageA(f, WM_NCHITTEST, 0, MAKELPARAM(work.left + 20, work.top + 5)),
              HTNOWHERE);
    ShowWindow(browser, SW_RESTORE);
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED);
    EXPECT_FALSE(frame.IsDockedOverMaximizedBrowser());
    b = WindowRectOf(browser);
    EXPECT_EQ(WindowRectOf(f), Docked(b, 104, 200));
    EXPECT_NE(SendMessageA(f, WM_NCHITTEST, 0, MAKELPARAM(b.left - 50, b.top + 5)), HTNOWHERE);

    // Minimized: the frame hides, and comes back with the browser.
    ShowWindow(browser, SW_MINIMIZE);
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_HIDDEN);
    EXPECT_FALSE(IsWindowVisible(f));
    ShowWindow(browser, SW_RESTORE);
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED);
    EXPECT_TRUE(IsWindowVisible(f));
    EXPECT_EQ(WindowRectOf(f), Docked(WindowRectOf(browser), 104, 200));
}

TEST_F(FrameDocking, TheUserMovesAndSizesTheDockedFrameAndItsBrowserComesAlong) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    // Dragged by its caption: the browser moves with it.
    RECT w = WindowRectOf(f);
    OffsetRect(&w, 40, 30);
    Place(f, w);
    EXPECT_EQ(WindowRectOf(browser), Hole(w, 104, 160));
    // Sized by its border: the browser fills the hole.
    w.right += 60;
    w.bottom += 50;
    Place(f, w);
    EXPECT_EQ(WindowRectOf(browser), Hole(w, 104, 160));
    // The sizing limits: never lower than 300, never narrower than the browser's room.
    RECT proposed = {w.left, w.top, w.right, w.top + 250};
    EXPECT_TRUE(SendMessageA(f, WM_SIZING, WMSZ_BOTTOM, reinterpret_cast<LPARAM>(&proposed)));
    EXPECT_EQ(proposed.bottom, w.top + 300);
    proposed = RECT{w.left, w.top, w.left + 250, w.bottom};
    SendMessageA(f, WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(proposed.right, w.left + 304);

    // The docked frame's system commands and double click act on the browser.
    SendMessageA(f, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(browser));
    SendMessageA(f, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsZoomed(browser));
    SendMessageA(f, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_TRUE(IsZoomed(browser));
    SendMessageA(f, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(browser));
    EXPECT_FALSE(IsZoomed(f));
    EXPECT_FALSE(IsIconic(f));
}

TEST_F(FrameDocking, AFrameFloatsOnItsOwnAndDocksAgain) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    const RECT b = WindowRectOf(browser);
    Click(f, ZC_ID_DOCKING);
    ASSERT_TRUE(frame.IsFloating());
    EXPECT_EQ(GetWindow(f, GW_OWNER), nullptr);
    // The floating list width ("LeftFloaterBarNew" 102 -> 104) and chat width 450 at (50, 50).
    EXPECT_EQ(WindowRectOf(f), (RECT{50, 50, 50 + 104 + 450, 50 + 400}));
    EXPECT_EQ(WindowRectOf(browser), b);
    EXPECT_TRUE(InRegion(f, 500, 100));
    EXPECT_FALSE(Visible(GetDlgItem(f, ZC_ID_CHAT_HEIGHT)));
    const ZCLayoutPlaces places = ZCPlaceChildren(InputOf(frame), true);
    EXPECT_EQ(places.chatTop, 46);
    for (UINT id : {ZC_ID_TOGGLE_LIST, ZC_ID_SITE_VIEW, ZC_ID_INPUT, ZC_ID_LOCK_ROOM})
        EXPECT_EQ(RectIn(f, GetDlgItem(f, id)).top,
                  ZCToRect(places[id == ZC_ID_TOGGLE_LIST ? ZC_SLOT_TOGGLE_LIST
                                  : id == ZC_ID_SITE_VIEW ? ZC_SLOT_CHAT_VIEWS
                                  : id == ZC_ID_INPUT     ? ZC_SLOT_INPUT
                                                          : ZC_SLOT_LOCK]
                               .rect)
                      .top)
            << id;
    // Floating, the browser moves alone.
    RECT away = b;
    OffsetRect(&away, 25, 25);
    Place(browser, away);
    SendMessageA(f, ZM_BROWSER_PLACEMENT, 0, ZC_PLACEMENT_REDOCK_IF_MOVED);
    EXPECT_EQ(WindowRectOf(f), (RECT{50, 50, 50 + 104 + 450, 50 + 400}));
    // Hiding the chat leaves the list alone in a window of its width.
    Click(f, ZC_ID_TOGGLE_CHAT);
    EXPECT_EQ(frame.ViewMode(), ZC_VIEW_LIST);
    EXPECT_LT(ZCWidth(WindowRectOf(f)), 104 + 20);
    // The list follows the window's width (which the system may keep a little wider).
    Click(f, ZC_ID_TOGGLE_CHAT);
    EXPECT_EQ(WindowRectOf(f), (RECT{50, 50, 50 + frame.PaneSizes().listWidth + 450, 50 + 400}));
    EXPECT_LT(frame.PaneSizes().listWidth, 104 + 20);

    Click(f, ZC_ID_DOCKING);
    ASSERT_FALSE(frame.IsFloating());
    EXPECT_EQ(GetWindow(f, GW_OWNER), browser);
    EXPECT_EQ(WindowRectOf(f), Docked(away, 104, 160));
    EXPECT_FALSE(InRegion(f, away.left + 10, away.top + 10));
    EXPECT_TRUE(Visible(GetDlgItem(f, ZC_ID_CHAT_HEIGHT)));
    // The floating place is kept for the next time.
    EXPECT_EQ(frame.PaneSizes().floatLeft, 50);
    EXPECT_EQ(frame.PaneSizes().floatChatWidth, 450);
}

// A changed work area: the browser is nudged so that its notice docks the frame again in the
// new area, from the screen's left edge or over a maximized browser.
TEST_F(FrameDocking, AChangedWorkAreaDocksTheFrameAgain) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    const RECT work = ZCWorkArea();
    RECT b = WindowRectOf(browser);
    OffsetRect(&b, -b.left, 0); // at the screen's left edge, the list off it
    Place(browser, b);
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED);
    ASSERT_EQ(WindowRectOf(f), Docked(b, 104, 160));
    EXPECT_EQ(SendMessageA(f, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0), 0);
    const RECT nudged = {104, b.top, 104 + ZCWidth(b), b.bottom - 1};
    EXPECT_EQ(WindowRectOf(browser), nudged);
    // The browser's left and bottom edges moved: the frame keeps its bottom, the chat bar
    // takes the pixel.
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED);
    EXPECT_EQ(WindowRectOf(f), Docked(nudged, 104, 161));
    // Another setting changes nothing.
    EXPECT_EQ(SendMessageA(f, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0), 0);
    EXPECT_EQ(WindowRectOf(browser), nudged);

    ShowWindow(browser, SW_MAXIMIZE);
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED);
    ASSERT_TRUE(frame.IsDockedOverMaximizedBrowser());
    const RECT hole = Hole(work, 104, 161);
    ASSERT_EQ(WindowRectOf(browser), hole);
    SendMessageA(f, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(WindowRectOf(browser), (RECT{hole.left, hole.top - 1, hole.right, hole.bottom - 2}));
    Relay(f, ZM_BROWSER_PLACEMENT, ZC_PLACEMENT_REDOCK_IF_MOVED);
    EXPECT_EQ(WindowRectOf(browser), hole);
    EXPECT_EQ(WindowRectOf(f), work);
}

// A floating frame maximized and restored comes back to its place, making room for a pane
// switched meanwhile.
TEST_F(FrameDocking, AFloatingFrameRestoredFromMaximizedMakesRoomForItsPanes) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    HWND f = frame.Handle();
    Click(f, ZC_ID_DOCKING);
    ASSERT_TRUE(frame.IsFloating());
    const RECT floating = WindowRectOf(f);
    ASSERT_EQ(floating, (RECT{50, 50, 50 + 104 + 450, 50 + 400}));
    const struct {
        const char* name;
        int32_t modeWhileMaximized;
        RECT restored;
    } steps[] = {
        {"nothing changed", ZC_VIEW_BOTH, floating},
        // The list went while maximized: its room goes from the left edge.
        {"list hidden", ZC_VIEW_CHAT, RECT{50 + 104, 50, 50 + 104 + 450, 50 + 400}},
        // And came back: its room is added on the left again.
        {"list shown", ZC_VIEW_BOTH, floating},
    };
    for (const auto& step : steps) {
        SendMessageA(f, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        ASSERT_TRUE(IsZoomed(f)) << step.name;
        frame.SetShowState(step.modeWhileMaximized);
        EXPECT_TRUE(IsZoomed(f)) << step.name;
        SendMessageA(f, WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_FALSE(IsZoomed(f)) << step.name;
        EXPECT_EQ(WindowRectOf(f), step.restored) << step.name;
        EXPECT_EQ(frame.ViewMode(), step.modeWhileMaximized) << step.name;
    }
    // Floating, the system commands act on the frame alone.
    EXPECT_FALSE(IsZoomed(browser));
    EXPECT_FALSE(IsIconic(browser));
}

// A floating frame closed while maximized writes the place it returns to, on the screen. The
// tests' display has its work area at the screen's corner; the arithmetic is held against work
// areas elsewhere natively (FrameDocking.ThePlaceAMaximizedFrameReturnsToIsReadOnTheScreen).
TEST_F(FrameDocking, AMaximizedFloatingFrameWritesItsPlaceOnTheScreen) {
    HWND browser = BrowserWithFrame();
    HWND f = Frame(browser)->Handle();
    Click(f, ZC_ID_DOCKING);
    ASSERT_TRUE(Frame(browser)->IsFloating());
    const RECT floating = {200, 150, 200 + 104 + 450, 150 + 420};
    Place(f, floating);
    SendMessageA(f, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(IsZoomed(f));
    ASSERT_FALSE(WindowRectOf(f) == floating) << "maximized";
    Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_QUIT_ACTIVE);
    EXPECT_EQ(Setting("FloatLocation"), (150u << 16) | 200u);
    EXPECT_EQ(Setting("FloatDimension"), (420u << 16) | 450u);
}

TEST_F(FrameDocking, AClosingFrameWritesItsLayoutAndTheNextFrameOpensWithIt) {
    HWND browser = BrowserWithFrame();
    HWND f = Frame(browser)->Handle();
    const int width = ZCWidth(WindowRectOf(f)), height = ZCHeight(WindowRectOf(f));
    Click(f, ZC_ID_LIST_WIDTH);
    Click(f, ZC_ID_CHAT_HEIGHT);
    const int listWidth = width - 200, chatHeight = height - 200;
    ASSERT_EQ(Frame(browser)->PaneSizes().listWidth, listWidth);
    // The handle tab sits at the top of the right edge (the stored side), in client coordinates.
    const int32_t tabX = ClientOf(f).right - kZCTabSideWidth;
    // The browser is gone: the frame writes the plain keys and its counters.
    Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_BROWSER_GONE);
    const struct {
        const char* key;
        int32_t value;
    } written[] = {
        {"LeftBar", listWidth}, {"BottomBar", chatHeight}, {"LeftFloaterBar", 104},
        {"ShowBars", 3},        {"IsFloating", 0},         {"DockerSide", 0},
        {"DockerOffset", tabX}, {"QelFontSize", 12},       {"LookingAtDomain", 0},
    };
    for (const auto& key : written)
        EXPECT_EQ(Setting(key.key), static_cast<uint32_t>(key.value)) << key.key;
    const uint32_t* counters = statistics.counters;
    EXPECT_EQ(counters[ZSTAT_CHAT_HEIGHT], static_cast<uint32_t>(chatHeight));
    EXPECT_EQ(counters[ZSTAT_LIST_WIDTH], static_cast<uint32_t>(listWidth));
    EXPECT_EQ(counters[ZSTAT_FLOAT_DIMENSION], 0u);
    EXPECT_EQ(counters[ZSTAT_DOCK], static_cast<uint32_t>(tabX) << 16);
    EXPECT_EQ(counters[ZSTAT_SITE_LOCKED], 0u);
    EXPECT_EQ(counters[ZSTAT_STAMP], ZSTAT_STAMP_VALUE);
    EXPECT_EQ(counters[ZSTAT_DOMAIN_SHOWN], 0u);
    EXPECT_EQ(hub.Count(ZM_FRAME_CLOSED), 0u);
    ASSERT_TRUE(DeleteFrame(browser));

    // The next frame opens with it, then floats; the program ends from it (the active frame).
    CopyLayoutToNewKeys();
    ASSERT_TRUE(AddFrame(browser));
    ZCChatFrame& next = *Frame(browser);
    EXPECT_EQ(next.PaneSizes().listWidth, listWidth);
    EXPECT_EQ(next.PaneSizes().chatHeight, chatHeight);
    EXPECT_EQ(WindowRectOf(next.Handle()), Docked(WindowRectOf(browser), listWidth, chatHeight));
    Click(next.Handle(), ZC_ID_DOCKING);
    const RECT floating = {200, 150, 200 + 104 + 450, 150 + 420};
    Place(next.Handle(), floating);
    Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_QUIT_ACTIVE);
    EXPECT_EQ(Setting("IsFloating"), 1u);
    EXPECT_EQ(Setting("FloatLocation"), (150u << 16) | 200u);
    EXPECT_EQ(Setting("FloatDimension"), (420u << 16) | 450u);
    // The docked width, kept while floating.
    EXPECT_EQ(Setting("LeftBar"), static_cast<uint32_t>(listWidth));
    EXPECT_EQ(statistics.counters[ZSTAT_FLOAT_DIMENSION], (420u << 16) | 450u);
    EXPECT_TRUE(PumpUntil([&] { return hub.Count(ZM_FRAME_CLOSED) == 1; }));
    ASSERT_TRUE(DeleteFrame(browser));

    // The other frames at the program's end write nothing.
    CopyLayoutToNewKeys();
    ASSERT_TRUE(AddFrame(browser));
    ZCChatFrame& last = *Frame(browser);
    EXPECT_TRUE(last.IsFloating());
    EXPECT_EQ(WindowRectOf(last.Handle()), floating);
    Click(last.Handle(), ZC_ID_DOCKING);
    Execute(browser, ZX_CLOSE_FRAME, ZX_CLOSE_QUIT);
    EXPECT_EQ(Setting("IsFloating"), 1u);
}

TEST_F(FrameDocking, StoredPlacesOffTheWorkAreaAreBroughtBackOnIt) {
    HWND browser = Browser();
    ASSERT_EQ(Initialize(), 1);
    const RECT work = ZCWorkArea();
    // A floating frame with its corner 3 pixels from the left edge opens at 50.
    Set("IsFloatingNew", 1);
    Set("FloatLocationNew", (120 << 16) | 3);
    ASSERT_TRUE(AddFrame(browser));
    EXPECT_EQ(WindowRectOf(Frame(browser)->Handle()).left, 50);
    EXPECT_EQ(WindowRectOf(Frame(browser)->Handle()).top, 120);
    ASSERT_TRUE(DeleteFrame(browser));

    // A corner inside the area but a frame reaching past it: moved in as a whole.
    Set("FloatLocationNew", ((work.bottom - 100) << 16) | (work.right - 100));
    ASSERT_TRUE(AddFrame(browser));
    RECT w = WindowRectOf(Frame(browser)->Handle());
    EXPECT_EQ(w.right, work.right);
    EXPECT_EQ(w.bottom, work.bottom);
    ASSERT_TRUE(DeleteFrame(browser));

    // A stored chat bar higher than the screen: the browser keeps its room above it.
    Set("IsFloatingNew", 0);
    Set("BottomBarNew", 60000);
    ASSERT_TRUE(AddFrame(browser));
    w = WindowRectOf(Frame(browser)->Handle());
    const RECT b = WindowRectOf(browser);
    EXPECT_EQ(Frame(browser)->PaneSizes().chatHeight, ZCHeight(work) - 200);
    EXPECT_LE(w.bottom, work.bottom);
    EXPECT_EQ(ZCHeight(b), 200);
    EXPECT_EQ(Setting("BottomBarNew"), 60000u); // the setting keeps what was stored
    ASSERT_TRUE(DeleteFrame(browser));

    // Floating with no pane: made hidden, shown once a pane is.
    Set("IsFloatingNew", 1);
    Set("ShowBarsNew", 0);
    ASSERT_TRUE(AddFrame(browser));
    ZCChatFrame& frame = *Frame(browser);
    EXPECT_FALSE(IsWindowVisible(frame.Handle()));
    frame.SetShowState(ZC_VIEW_BOTH);
    EXPECT_TRUE(IsWindowVisible(frame.Handle()));
}

} // namespace
