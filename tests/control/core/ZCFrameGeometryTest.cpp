// The chat frame's arithmetic: view modes and their sounds, the width and height toggles, a pane
// edge dragged, the window sized, the frame around its browser, a maximized frame's place on the
// screen, where the children go, the room name texts, and the layout read from and written to
// the settings.
#include "ZCFrameGeometry.h"
#include "ZCSavedLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline std::ostream& operator<<(std::ostream& out, const BCRect& r) {
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

const char* Sound(ZCPaneSound sound) {
    const char* name = ZCPaneSoundName(sound);
    return name ? name : "-";
}

BCRect R(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return BCRect{left, top, right, bottom};
}

TEST(FrameViewModes, ModesOutsideTheFourShowBothAndTheSoundFollowsTheChange) {
    EXPECT_EQ(ZCNormalViewMode(5), 3);
    EXPECT_EQ(ZCNormalViewMode(-1), 3);
    for (int32_t mode : {0, 1, 2, 3})
        EXPECT_EQ(ZCNormalViewMode(mode), mode);
    const struct {
        int32_t previous, mode;
        const char* sound;
    } cases[] = {
        {-1, 3, "Maximize"}, // a new frame with both panes
        {-1, 0, "Minimize"}, // a new frame with no pane
        {-1, 1, "-"},        {-1, 2, "-"},       {1, 2, "-"},        {2, 1, "-"},
        {0, 1, "Maximize"},  {0, 2, "Maximize"}, {1, 3, "Maximize"}, {3, 2, "Minimize"},
        {3, 1, "Minimize"},  {2, 0, "Minimize"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Sound(ZCViewModeSound(c.previous, c.mode)), c.sound)
            << c.previous << " -> " << c.mode;
}

TEST(FrameToggles, TheListWidthToggleSwingsBetweenItsEndsAndRemembers) {
    const struct {
        const char* name;
        int32_t width, remembered, windowWidth;
        bool floating, chatShown;
        int32_t size, rememberedAfter;
        const char* sound;
    } cases[] = {
        // Docked, exactly as wide as sizing allows: nothing to grow into.
        {"104 in the narrowest docked frame", 104, 0, 304, false, true, 104, 0, "Minimize"},
        {"104 grows to the browser's reserve", 104, 0, 500, false, true, 300, 0, "Maximize"},
        {"104 grows to 561 at most", 104, 0, 1200, false, true, 561, 0, "Maximize"},
        {"104 goes back to the remembered", 104, 250, 1200, false, true, 250, 0, "Maximize"},
        {"561 goes back to 104", 561, 0, 1200, false, true, 104, 0, "Minimize"},
        {"561 goes back to the remembered", 561, 200, 1200, false, true, 200, 0, "Minimize"},
        {"the largest goes back", 300, 0, 500, false, true, 104, 0, "Minimize"},
        {"above the middle goes down", 400, 0, 1200, false, true, 104, 400, "Minimize"},
        {"at the middle goes up", 332, 0, 1200, false, true, 561, 332, "Maximize"},
        {"floating leaves the chat its room", 150, 0, 600, true, true, 330, 150, "Maximize"},
        {"floating without chat up to 561", 150, 0, 300, true, false, 561, 150, "Maximize"},
    };
    for (const auto& c : cases) {
        ZCPaneStep step = ZCToggleListWidth(c.width, c.remembered, c.windowWidth,
                                            ZCListReserve(c.floating, c.chatShown), c.chatShown);
        EXPECT_EQ(step.size, c.size) << c.name;
        EXPECT_EQ(step.remembered, c.rememberedAfter) << c.name;
        EXPECT_STREQ(Sound(step.sound), c.sound) << c.name;
    }
}

TEST(FrameToggles, TheChatHeightToggleSwingsBetweenItsEnds) {
    const struct {
        int32_t height, remembered, windowHeight;
        int32_t size, rememberedAfter;
        const char* sound;
    } cases[] = {
        {700, 0, 900, 100, 0, "Minimize"},   {700, 250, 900, 250, 0, "Minimize"},
        {100, 250, 900, 250, 0, "Maximize"}, {100, 0, 900, 700, 0, "Maximize"},
        {100, 0, 300, 100, 0, "Minimize"},   {300, 0, 900, 700, 300, "Maximize"},
        {400, 0, 900, 700, 400, "Maximize"}, {401, 0, 900, 100, 401, "Minimize"},
    };
    for (const auto& c : cases) {
        ZCPaneStep step = ZCToggleChatHeight(c.height, c.remembered, c.windowHeight);
        EXPECT_EQ(step.size, c.size) << c.height << " in " << c.windowHeight;
        EXPECT_EQ(step.remembered, c.rememberedAfter) << c.height;
        EXPECT_STREQ(Sound(step.sound), c.sound) << c.height;
    }
}

TEST(FrameToggles, DraggedEdgesStayWithinTheirLimits) {
    // drop, left border, window width, reserve -> list width
    EXPECT_EQ(ZCDraggedListWidth(250, 4, 1000, 200), 246);
    EXPECT_EQ(ZCDraggedListWidth(60, 4, 1000, 200), 104);
    EXPECT_EQ(ZCDraggedListWidth(104, 4, 1000, 200), 104);
    EXPECT_EQ(ZCDraggedListWidth(700, 4, 1000, 200), 561);
    EXPECT_EQ(ZCDraggedListWidth(450, 4, 600, 200), 400);
    EXPECT_EQ(ZCDraggedListWidth(450, 4, 600, 270), 330);
    // drop, top offset, window height -> chat height
    EXPECT_EQ(ZCDraggedChatHeight(500, 23, 800), 277);
    EXPECT_EQ(ZCDraggedChatHeight(720, 23, 800), 100);
    EXPECT_EQ(ZCDraggedChatHeight(150, 23, 800), 600);
}

TEST(FrameSizing, TheWindowKeepsItsSmallestSizeOnTheDraggedSide) {
    // Too low, bottom dragged: the bottom goes down; top dragged: the top goes up.
    ZCSizing s = ZCLimitSizing(R(100, 100, 700, 350), true, true, false, true, true, 150, 100);
    EXPECT_EQ(s.rect, R(100, 100, 700, 400));
    s = ZCLimitSizing(R(100, 100, 700, 350), false, true, false, true, true, 150, 100);
    EXPECT_EQ(s.rect, R(100, 50, 700, 350));
    // Docked: at least 304 wide, corrected on the dragged side.
    s = ZCLimitSizing(R(100, 100, 300, 500), false, true, false, true, true, 104, 100);
    EXPECT_EQ(s.rect, R(100, 100, 404, 500));
    s = ZCLimitSizing(R(100, 100, 300, 500), false, false, false, true, true, 104, 100);
    EXPECT_EQ(s.rect, R(-4, 100, 300, 500));
    // Floating: the chat alone keeps 270, the list alone 104, both 374.
    EXPECT_EQ(ZCLimitSizing(R(0, 0, 50, 400), 0, 1, true, false, true, 0, 0).rect.Width(), 270);
    EXPECT_EQ(ZCLimitSizing(R(0, 0, 50, 400), 0, 1, true, true, false, 104, 0).rect.Width(), 104);
    EXPECT_EQ(ZCLimitSizing(R(0, 0, 50, 400), 0, 1, true, true, true, 104, 0).rect.Width(), 374);
    // The panes give way: the list to the reserve beside it, the docked chat to the browser.
    s = ZCLimitSizing(R(0, 0, 500, 400), false, true, false, true, true, 400, 250);
    EXPECT_EQ(s.listWidth, 300);
    EXPECT_EQ(s.chatHeight, 200);
    s = ZCLimitSizing(R(0, 0, 500, 400), false, true, true, true, true, 400, 250);
    EXPECT_EQ(s.listWidth, 230);
    EXPECT_EQ(s.chatHeight, 250);
}

TEST(FrameDocking, TheFrameWrapsItsBrowserAndLeavesItsPartOut) {
    const BCRect browser = R(200, 100, 900, 600);
    EXPECT_EQ(ZCDockedFrameRect(browser, 150, 120), R(50, 100, 900, 720));
    EXPECT_EQ(ZCBrowserHole(R(50, 100, 900, 720), 150, 120), browser);
    EXPECT_EQ(ZCDockedRegionCut(850, 620, 150, 120), R(150, 0, 850, 500));
    // Maximized: the work area less the panes.
    EXPECT_EQ(ZCBrowserHole(R(0, 0, 1280, 1000), 150, 120), R(150, 0, 1280, 880));
}

TEST(FrameDocking, ANewFramesBrowserMovesIntoTheWorkArea) {
    const BCRect work = R(0, 0, 1280, 1000);
    const struct {
        const char* name;
        BCRect browser;
        bool list, chat;
        BCRect moved;
    } cases[] = {
        {"fits", R(200, 100, 900, 600), true, true, R(200, 100, 900, 600)},
        {"shifted right", R(50, 100, 750, 600), true, false, R(150, 100, 850, 600)},
        {"too wide", R(0, 100, 1200, 600), true, false, R(150, 100, 1280, 600)},
        {"shifted up", R(200, 500, 900, 950), false, true, R(200, 430, 900, 880)},
        {"too high", R(200, 0, 900, 950), false, true, R(200, 0, 900, 880)},
        {"no pane", R(-20, 500, 900, 1100), false, false, R(-20, 500, 900, 1100)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZCFitBrowserToWorkArea(c.browser, work, 150, 120, c.list, c.chat), c.moved)
            << c.name;
    // A stored chat height is applied so that the browser keeps its room.
    EXPECT_EQ(ZCApplicableChatHeight(160, work), 160);
    EXPECT_EQ(ZCApplicableChatHeight(60000, work), 800);
    EXPECT_EQ(ZCApplicableChatHeight(60000, R(0, 0, 800, 250)), 100);
    EXPECT_EQ(ZCInsideWorkArea(R(1200, 900, 1700, 1300), work), R(780, 600, 1280, 1000));
    EXPECT_EQ(ZCInsideWorkArea(R(-50, 10, 1350, 200), work), R(0, 10, 1280, 200));
}

// A maximized frame's normal place, from the workspace coordinates of its placement to the
// screen's: by the distance of the work area from its monitor's corner.
TEST(FrameDocking, ThePlaceAMaximizedFrameReturnsToIsReadOnTheScreen) {
    const BCRect normal = R(200, 150, 754, 570);
    const BCRect screen = R(0, 0, 1280, 1024);
    const struct {
        const char* name;
        BCRect monitor, work;
        bool toolWindow;
        BCRect onScreen;
    } cases[] = {
        {"the work area at the corner", screen, R(0, 0, 1280, 994), false, normal},
        {"a bar on the left", screen, R(100, 0, 1280, 1024), false, R(300, 150, 854, 570)},
        {"a bar at the top", screen, R(0, 80, 1280, 1024), false, R(200, 230, 754, 650)},
        {"bars on the left and at the top", screen, R(100, 80, 1280, 1024), false,
         R(300, 230, 854, 650)},
        {"a tool window", screen, R(100, 80, 1280, 1024), true, normal},
        {"a monitor left of the first", R(-1024, 0, 0, 768), R(-1024, 30, 0, 768), false,
         R(200, 180, 754, 600)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZCWorkspaceToScreen(normal, c.monitor, c.work, c.toolWindow), c.onScreen)
            << c.name;
}

TEST(FrameDocking, ADraggedBrowserEdgeResizesThePaneBesideIt) {
    const BCRect last = R(200, 100, 900, 600);
    const BCRect frame = R(50, 100, 900, 720); // list 150, chat 120
    const struct {
        const char* name;
        BCRect r;
        int32_t list, chat;
        bool limit;
    } cases[] = {
        {"moved as a whole", R(210, 110, 910, 610), 150, 120, false},
        {"right edge", R(200, 100, 1000, 600), 150, 120, false},
        {"left edge", R(250, 100, 900, 600), 200, 120, false},
        {"left edge within 103 of the frame's", R(153, 100, 900, 600), 104, 120, true},
        {"left edge 562 from the frame's", R(50 + 562, 100, 900, 600), 561, 120, true},
        {"bottom edge", R(200, 100, 900, 650), 150, 100, true},
        {"bottom edge up", R(200, 100, 900, 550), 150, 170, false},
        {"left and bottom", R(250, 100, 900, 550), 200, 170, false},
    };
    for (const auto& c : cases) {
        ZCBrowserEdges edges = ZCFollowBrowserEdges(c.r, last, frame, 150, 120, true, true);
        EXPECT_EQ(edges.listWidth, c.list) << c.name;
        EXPECT_EQ(edges.chatHeight, c.chat) << c.name;
        EXPECT_EQ(edges.limitHit, c.limit) << c.name;
    }
    // A hidden pane keeps its size.
    ZCBrowserEdges edges =
        ZCFollowBrowserEdges(R(250, 100, 900, 550), last, frame, 0, 0, false, false);
    EXPECT_EQ(edges.listWidth, 0);
    EXPECT_EQ(edges.chatHeight, 0);
}

// A docked frame 850 x 620 (client 842 x 597: borders 4 and a 19-pixel caption) with a list
// 150 wide and a chat bar 120 high.
ZCLayoutInput Docked() {
    ZCLayoutInput in;
    in.width = 842;
    in.height = 597;
    in.leftBorder = 4;
    in.bottomBorder = 4;
    in.listWidth = 150;
    in.chatHeight = 120;
    in.listShown = in.chatShown = true;
    in.listHandleVisible = in.chatHandleVisible = true;
    return in;
}

TEST(FrameLayout, TheChildrenSitWhereTheirTablesSay) {
    const ZCLayoutPlaces p = ZCPlaceChildren(Docked(), true);
    const int32_t top = 597 + 4 - 120 + 8;
    EXPECT_EQ(p.chatTop, top);
    const struct {
        ZCChildSlot slot;
        BCRect rect;
    } cases[] = {
        {ZC_SLOT_LIST_HANDLE, R(145, 0, 148, 597)},
        {ZC_SLOT_MAIN_MENU, R(7, 6, 71, 42)},
        {ZC_SLOT_HIDE_BOTH_LIST, R(124, 6, 140, 22)},
        {ZC_SLOT_LIST_WIDTH, R(124, 63, 140, 79)},
        {ZC_SLOT_HOT_PLACES, R(7, 43, 72, 59)},
        {ZC_SLOT_SHOW_SITE, R(7, 83, 27, 103)},
        {ZC_SLOT_SITE_ACTIVITY, R(29, 88, 37, 97)},
        {ZC_SLOT_SITE_COUNT, R(39, 83, 69, 103)},
        {ZC_SLOT_STATUS_STRIP, R(7, 568, 116, 591)},
        {ZC_SLOT_TOGGLE_CHAT, R(118, 570, 140, 590)},
        {ZC_SLOT_CHAT_HANDLE, R(146, 597 + 4 - 120 - 2, 842, 597 + 4 - 120 + 1)},
        {ZC_SLOT_TOGGLE_LIST, R(152, top, 177, top + 16)},
        {ZC_SLOT_CHAT_VIEWS, R(152, top + 18, 835, 563)},
        {ZC_SLOT_INPUT, R(152, 565, 724, 591)},
        {ZC_SLOT_SEND, R(726, 568, 784, 587)},
        {ZC_SLOT_RATE_METERS, R(786, 573, 835, 583)},
        {ZC_SLOT_HIDE_BOTH_CHAT, R(819, top, 835, top + 16)},
        {ZC_SLOT_CHAT_HEIGHT, R(768, top, 784, top + 16)},
        {ZC_SLOT_LOCK, R(726, top - 2, 767, top + 17)},
        {ZC_SLOT_TEXT_COLOR, R(179, top - 1, 198, top + 18)},
        {ZC_SLOT_CHAT_SETTINGS, R(263, top - 1, 282, top + 18)},
        {ZC_SLOT_ROOM_NAME, R(284, top - 2, 724, top + 17)},
        // Not wide, no clock: the banner alone, centred, and the lists above its row.
        {ZC_SLOT_USER_LISTS, R(7, 105, 140, 597 - 37 - 6 - 23)},
        {ZC_SLOT_BANNER, R(29, 597 - 6 - 24 - 31, 117, 597 - 6 - 24)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(p[c.slot].placed) << c.slot;
        EXPECT_EQ(p[c.slot].rect, c.rect) << c.slot;
    }
    for (ZCChildSlot slot : {ZC_SLOT_FLOATING_PICTURE, ZC_SLOT_INVITE, ZC_SLOT_INTERNET_TIME})
        EXPECT_FALSE(p[slot].placed) << slot;
    for (int slot = ZC_SLOT_TEXT_COLOR; slot <= ZC_SLOT_ROOM_NAME; ++slot)
        EXPECT_TRUE(p.slots[slot].fits) << slot;
}

TEST(FrameLayout, ANarrowChatPaneDropsItsToolsFromTheRightAndThenTheRoomName) {
    ZCLayoutInput in = Docked();
    // The room name field starts at 284; the lock's left is W - 116, so at 407 the field
    // has 5 pixels left, at 406 only 4.
    const struct {
        int32_t width;
        int fitting; // tools that fit, from 5015 on
        bool name;
    } cases[] = {
        {842, 5, true},  {407, 5, true},  {406, 5, false}, {401, 5, false},
        {400, 4, false}, {379, 3, false}, {300, 0, false},
    };
    for (const auto& c : cases) {
        in.width = c.width;
        const ZCLayoutPlaces p = ZCPlaceChildren(in, true);
        int fitting = 0;
        for (int slot = ZC_SLOT_TEXT_COLOR; slot <= ZC_SLOT_CHAT_SETTINGS; ++slot) {
            if (p.slots[slot].fits) {
                EXPECT_EQ(slot, ZC_SLOT_TEXT_COLOR + fitting) << "from the right, " << c.width;
                ++fitting;
            }
        }
        EXPECT_EQ(fitting, c.fitting) << c.width;
        EXPECT_EQ(p[ZC_SLOT_ROOM_NAME].fits, c.name) << c.width;
    }
}

TEST(FrameLayout, TheClockAndTheInvitationTakeTheirRoomInTheList) {
    ZCLayoutInput in = Docked();
    in.internetTime = true;
    ZCLayoutPlaces p = ZCPlaceChildren(in, false);
    // A narrow list: the clock at the bottom, the banner above it, the lists 34 higher.
    EXPECT_EQ(p[ZC_SLOT_INTERNET_TIME].rect, R(29, 536, 117, 567));
    EXPECT_EQ(p[ZC_SLOT_BANNER].rect, R(29, 501, 117, 532));
    EXPECT_EQ(p[ZC_SLOT_USER_LISTS].rect.bottom, 597 - 71 - 6 - 23);
    EXPECT_FALSE(p[ZC_SLOT_MAIN_MENU].placed); // not forced
    // The invitation in a narrow list shortens the lists further.
    in.inviteVisible = true;
    p = ZCPlaceChildren(in, false);
    EXPECT_EQ(p[ZC_SLOT_INVITE].rect, R(28, 447, 116, 497));
    EXPECT_EQ(p[ZC_SLOT_USER_LISTS].rect.bottom, 597 - 71 - 6 - 75);
    // A wide list: clock and banner side by side, the invitation at the top.
    in.listWidth = 300;
    p = ZCPlaceChildren(in, false);
    const int32_t d = (300 - 17 - 176) / 3;
    EXPECT_EQ(p[ZC_SLOT_INTERNET_TIME].rect, R(7 + d, 536, 7 + d + 88, 567));
    EXPECT_EQ(p[ZC_SLOT_BANNER].rect, R(7 + d + 88 + d, 536, 7 + 2 * d + 176, 567));
    EXPECT_EQ(p[ZC_SLOT_INVITE].rect, R(130, 29, 218, 79));
    EXPECT_EQ(p[ZC_SLOT_USER_LISTS].rect.bottom, 597 - 37 - 6 - 23);
    // Floating: the chat starts at 46, the picture above it, no height toggle, no handle.
    in = Docked();
    in.floating = true;
    p = ZCPlaceChildren(in, true);
    EXPECT_EQ(p.chatTop, 46);
    EXPECT_EQ(p[ZC_SLOT_FLOATING_PICTURE].rect, R(152, 11, 835, 37));
    EXPECT_FALSE(p[ZC_SLOT_CHAT_HEIGHT].placed);
    EXPECT_FALSE(p[ZC_SLOT_CHAT_HANDLE].placed);
    EXPECT_EQ(p[ZC_SLOT_LOCK].rect.left, 842 - 7 - 16 - 34 - 42);
    // An empty client area places nothing.
    in.width = 0;
    p = ZCPlaceChildren(in, true);
    for (const ZCChildPlace& place : p.slots)
        EXPECT_FALSE(place.placed);
}

TEST(FrameLayout, TheInputGrowsWithTheMagnificationAndTheRoomNameSaysHowManyAreIn) {
    EXPECT_EQ(ZCInputLineExtra(100, 13), 1);
    EXPECT_EQ(ZCInputLineExtra(133, 13), 9);
    EXPECT_EQ(ZCInputLineExtra(200, 13), 27);
    EXPECT_EQ(ZCInputLineExtra(150, 13), -5);

    const struct {
        const char* title;
        int32_t count;
        bool offline;
        const char* text;
    } cases[] = {
        {"http://a.b/", 0, false, "Connecting to: http://a.b/"},
        {"http://a.b/", 1, false, "You are alone in: http://a.b/"},
        {"http://a.b/", 5, false, "Total 5 users in: http://a.b/"},
        {"http://a.b/", 5, true, "http://a.b/"},
        {"", 5, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZCRoomNameText(c.title, c.count, c.offline), c.text) << c.count;
    EXPECT_EQ(ZCCaptionTitle("", false), "Site Chatroom");
    EXPECT_EQ(ZCCaptionTitle("", true), "Domain Chatroom");
    EXPECT_EQ(ZCCaptionTitle("http://a.b/", true), "http://a.b/");
}

ZCLayoutKeys Stored() {
    ZCLayoutKeys stored;
    stored.isFloating = 1;
    stored.floatLocation = (120u << 16) | 300u;
    stored.floatDimension = (500u << 16) | 600u;
    stored.bottomBar = 160;
    stored.leftBar = 200;
    stored.leftFloaterBar = 180;
    stored.dockerSide = 2;
    stored.dockerOffset = (40u << 16) | 10u;
    stored.showBars = 3;
    return stored;
}

TEST(FrameSavedLayout, StoredValuesOutsideTheWorkAreaAreBroughtIn) {
    const BCRect work = R(0, 0, 1280, 1000);
    ZCLoadedLayout layout = ZCReadStoredLayout(Stored(), {}, work);
    EXPECT_TRUE(layout.floating);
    EXPECT_EQ(layout.sizes.floatLeft, 300);
    EXPECT_EQ(layout.sizes.floatTop, 120);
    EXPECT_EQ(layout.sizes.floatChatWidth, 600);
    EXPECT_EQ(layout.sizes.savedFloatChatWidth, 600);
    EXPECT_EQ(layout.sizes.floatHeight, 500);
    EXPECT_EQ(layout.sizes.chatHeight, 160);
    EXPECT_EQ(layout.sizes.savedChatHeight, 160);
    EXPECT_EQ(layout.sizes.listWidth, 200);
    EXPECT_EQ(layout.sizes.otherModeListWidth, 180);
    EXPECT_EQ(layout.dockSide, 2u);
    EXPECT_EQ(layout.dockOffset, (40u << 16) | 10u);
    EXPECT_TRUE(layout.listShown && layout.chatShown);

    const struct {
        const char* name;
        uint32_t location, dimension, bar;
        int32_t left, top, chatWidth, height, list;
    } cases[] = {
        {"a left edge of 3", (120u << 16) | 3u, (500u << 16) | 600u, 200, 50, 120, 600, 500, 200},
        {"at the right edge", (120u << 16) | 1275u, (500u << 16) | 600u, 200, 50, 120, 600, 500,
         200},
        {"below the bottom", (996u << 16) | 300u, (500u << 16) | 600u, 200, 300, 50, 600, 500, 200},
        {"too small", (120u << 16) | 300u, (250u << 16) | 200u, 600, 300, 120, 270, 300, 104},
        {"too large", (120u << 16) | 300u, (1001u << 16) | 1281u, 103, 300, 120, 270, 300, 104},
    };
    for (const auto& c : cases) {
        ZCLayoutKeys stored = Stored();
        stored.floatLocation = c.location;
        stored.floatDimension = c.dimension;
        stored.leftBar = c.bar;
        layout = ZCReadStoredLayout(stored, {}, work);
        EXPECT_EQ(layout.sizes.floatLeft, c.left) << c.name;
        EXPECT_EQ(layout.sizes.floatTop, c.top) << c.name;
        EXPECT_EQ(layout.sizes.floatChatWidth, c.chatWidth) << c.name;
        EXPECT_EQ(layout.sizes.floatHeight, c.height) << c.name;
        EXPECT_EQ(layout.sizes.listWidth, c.list) << c.name;
    }
    // The chat height is kept as stored; the docking applies it within the work area.
    ZCLayoutKeys stored = Stored();
    stored.bottomBar = 5000;
    EXPECT_EQ(ZCReadStoredLayout(stored, {}, work).sizes.chatHeight, 5000);
}

TEST(FrameSavedLayout, TheStartChoicesOfThePreferencesOverrideTheStoredPanes) {
    const BCRect work = R(0, 0, 1280, 1000);
    const struct {
        bool prefs, minimized, list, chat, floating;
        uint32_t showBars;
        bool listShown, chatShown, isFloating;
    } cases[] = {
        {false, true, false, false, false, 1, true, false, true},
        {false, true, false, false, false, 2, false, true, true},
        {false, false, false, false, false, 0, false, false, true},
        {true, true, true, true, false, 3, false, false, false},
        {true, false, true, false, true, 0, true, false, true},
        {true, false, false, true, false, 3, false, true, false},
    };
    for (const auto& c : cases) {
        ZCLayoutKeys stored = Stored();
        stored.showBars = c.showBars;
        const ZCStartChoices start = {c.prefs, c.minimized, c.list, c.chat, c.floating};
        ZCLoadedLayout layout = ZCReadStoredLayout(stored, start, work);
        EXPECT_EQ(layout.listShown, c.listShown) << c.prefs << c.showBars;
        EXPECT_EQ(layout.chatShown, c.chatShown) << c.prefs << c.showBars;
        EXPECT_EQ(layout.floating, c.isFloating) << c.prefs << c.showBars;
    }
}

TEST(FrameSavedLayout, AFramesLayoutIsWrittenSoThatTheNextFrameReadsItBack) {
    const BCRect work = R(0, 0, 1280, 1000);
    ZCLayoutState docked;
    docked.sizes.listWidth = 220;
    docked.sizes.chatHeight = 0;
    docked.sizes.savedChatHeight = 140;
    docked.sizes.otherModeListWidth = 190;
    docked.sizes.floatLeft = 60;
    docked.sizes.floatTop = 70;
    docked.sizes.floatChatWidth = 0;
    docked.sizes.savedFloatChatWidth = 480;
    docked.sizes.floatHeight = 420;
    docked.listShown = true;
    docked.dockSide = 2;
    docked.dockOffset = (44u << 16) | 300u;
    docked.siteRoomLocked = true;
    ZCLayoutValues v = ZCLayoutToSave(docked);
    EXPECT_EQ(v.keys.bottomBar, 140u);
    EXPECT_EQ(v.keys.leftBar, 220u);
    EXPECT_EQ(v.keys.leftFloaterBar, 190u);
    EXPECT_EQ(v.keys.showBars, 1u);
    EXPECT_EQ(v.keys.isFloating, 0u);
    EXPECT_EQ(v.keys.floatLocation, (70u << 16) | 60u);
    EXPECT_EQ(v.keys.floatDimension, (420u << 16) | 480u);
    EXPECT_EQ(v.chatHeightCounter, 0u);
    EXPECT_EQ(v.listWidthCounter, 220u);
    EXPECT_EQ(v.floatDimensionCounter, 0u);
    EXPECT_EQ(v.dockCounter, (44u << 16) | 2u); // a bottom tab: the offset's high half
    EXPECT_EQ(v.siteLockedCounter, 1u);
    EXPECT_EQ(v.domainShownCounter, 0u);

    ZCLayoutState floating = docked;
    floating.floating = true;
    floating.chatShown = true;
    floating.sizes.dockedListWidth = 230;
    floating.window = R(100, 80, 100 + 220 + 500, 80 + 450);
    floating.dockSide = 0;
    floating.domainDisplayed = true;
    v = ZCLayoutToSave(floating);
    EXPECT_EQ(v.keys.leftBar, 230u);
    EXPECT_EQ(v.keys.leftFloaterBar, 220u);
    EXPECT_EQ(v.keys.showBars, 3u);
    EXPECT_EQ(v.keys.isFloating, 1u);
    EXPECT_EQ(v.keys.floatLocation, (80u << 16) | 100u);
    EXPECT_EQ(v.keys.floatDimension, (450u << 16) | 500u);
    EXPECT_EQ(v.floatDimensionCounter, v.keys.floatDimension);
    EXPECT_EQ(v.dockCounter, (300u << 16) | 0u); // a right tab: the offset's low half
    EXPECT_EQ(v.domainShownCounter, 1u);

    // What was written is what the next frame reads.
    ZCLoadedLayout back = ZCReadStoredLayout(v.keys, {}, work);
    EXPECT_TRUE(back.floating && back.listShown && back.chatShown);
    EXPECT_EQ(back.sizes.floatLeft, 100);
    EXPECT_EQ(back.sizes.floatTop, 80);
    EXPECT_EQ(back.sizes.floatChatWidth, 500);
    EXPECT_EQ(back.sizes.floatHeight, 450);
    EXPECT_EQ(back.sizes.listWidth, 230);
    EXPECT_EQ(back.sizes.otherModeListWidth, 220);
}

} // namespace
