// The search bar where the cursor counts: a bar without a saved place opens under the cursor, the
// group and tool combos open their menus only under the cursor, the options menu offers what the
// bar can do where it is, Stretch (0) moves the cursor, and the mouse drags the bar to a screen
// edge and sizes it by its side borders.
#include "SearchBarDockingFixture.h"
#include "SearchBarInput.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>

using namespace kivtest;

namespace {

// The primary button pressed at the first point, the cursor moved through the others while it
// is held, and released at the last. Input reaches the bar after anything posted to its thread:
// the bar's capture tells when it has taken the press and the release.
bool Drag(SearchHost& host, std::initializer_list<POINT> points) {
    const DWORD thread = GetWindowThreadProcessId(host.Bar(), nullptr);
    const POINT* first = points.begin();
    const POINT* last = points.end() - 1;
    Mouse(*first, MOUSEEVENTF_LEFTDOWN);
    if (!WaitUntil([&] { return CaptureOf(thread) == host.Bar(); }))
        return false;
    for (const POINT* point = first + 1; point < last; ++point)
        Mouse(*point);
    Mouse(*last, MOUSEEVENTF_LEFTUP);
    return WaitUntil([&] { return CaptureOf(thread) != host.Bar(); }) &&
           host.Call("isminimized", "IsMinimized");
}

// Without a tray of the desktop's own, Wine shows the icons in a window of its own at the top
// left, where the mouse would reach it instead of a bar at the top edge.
void MoveTrayWindowAside() {
    if (HWND tray = FindWindowA("__winex11_standalone_tray", nullptr))
        SetWindowPos(tray, nullptr, GetSystemMetrics(SM_CXSCREEN) - 200, 300, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A point on the bar's label "Search:", which lets the bar take its presses.
POINT Label(HWND bar) {
    POINT point = {95, 15};
    ClientToScreen(bar, &point);
    return point;
}

// The top of the screen as an application bar registered after the search bar is granted it.
LONG FreeTop() {
    HWND probe = CreateWindowExA(WS_EX_TOOLWINDOW, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                 nullptr, nullptr, nullptr);
    APPBARDATA data = {};
    data.cbSize = sizeof data;
    data.hWnd = probe;
    SHAppBarMessage(ABM_NEW, &data);
    data.uEdge = ABE_TOP;
    data.rc = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SHAppBarMessage(ABM_QUERYPOS, &data);
    SHAppBarMessage(ABM_REMOVE, &data);
    DestroyWindow(probe);
    return data.rc.top;
}

class SearchBarDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { lists.Write(kSearchList); }

    // Under Wine the bar's thread may still hold input of the cursor's earlier place (its window
    // shown under it, a menu's grab let go), which sets the cursor back there when the thread
    // reads it. The thread waits for messages, and so reads that input, between two commands of
    // the host: after them the cursor is put at the point again.
    static void PlaceCursor(SearchHost& host, POINT point) {
        SetCursorPos(point.x, point.y);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(host.Call("isminimized", "IsMinimized"));
        SetCursorPos(point.x, point.y);
    }

    void StartBar(SearchHost& host, int owner) {
        StartBarWith(host, "--owner " + std::to_string(owner));
    }

    // Drops the combo down with the cursor at the point; the menu line the host logs, or "" when
    // no menu opened.
    std::string DropDown(SearchHost& host, int comboId, POINT cursor) {
        PlaceCursor(host, cursor);
        HWND combo = host.Child(comboId);
        PostMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
        // The combo tells the bar, which opens its menu from a message it posts itself: two
        // commands of the host later it has decided (and a menu's loop runs the second).
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(host.Call("isminimized", "IsMinimized"));
        HWND menu = FindProcessWindow(host.Pid(), "#32768");
        m_menuRect = menu ? WindowRect(menu) : RECT{};
        EXPECT_EQ(SendWithTimeout(combo, CB_GETDROPPEDSTATE, 0, 0), 0)
            << "the combo's own list stays closed";
        std::string line;
        if (!host.Call("menu", "Menu", &line))
            return "no answer";
        return line == "Menu none" ? std::string() : line.substr(5);
    }

    SearchListFile lists;
    RECT m_menuRect = {};
};

TEST_F(SearchBarDesktopTest, WithoutASavedPlaceTheBarOpensUnderTheCursor) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const struct {
        POINT cursor;
        RECT rect;
    } cases[] = {
        {{300, 300}, {186, 291, 644, 327}},
        {{screenWidth - 100, 400}, {screenWidth - 458, 391, screenWidth, 427}},
    };
    for (const auto& c : cases) {
        OwnerRegistry owner(5201);
        SetCursorPos(c.cursor.x, c.cursor.y);
        SearchHost host;
        StartBar(host, owner.Owner());
        const RECT rect = WindowRect(host.Bar());
        EXPECT_TRUE(EqualRect(&rect, &c.rect)) << Describe(rect);
        PostCommand(host.Bar(), kCloseCommand);
        EXPECT_EQ(host.WaitExit(), 0);
    }
}

TEST_F(SearchBarDesktopTest, TheCombosOpenTheirMenusUnderTheCursor) {
    const struct {
        const char* name;
        DWORD position; // 0: under the cursor
        bool above;
    } cases[] = {{"room above", 0, true}, {"at the top of the screen", 0x00000064, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerRegistry owner(5202);
        if (c.position) {
            owner.WriteDword("WebSearchSizeAndZOrder", 0x00FF01CA);
            owner.WriteDword("WebSearchWindowPos", c.position);
            owner.WriteDword("WebSearchDockedState", 0x00FFFF00);
        }
        SetCursorPos(640, 600);
        SearchHost host;
        StartBar(host, owner.Owner());
        const RECT group = WindowRect(host.Child(kGroupComboId));
        EXPECT_EQ(DropDown(host, kGroupComboId, Centre(group)),
                  "45010 \"Alpha\" checked | 45011 \"Beta\" | 45012 \"Gamma\" | 0 ownerdraw "
                  "disabled | 0 separator | 45018 \"Eps\"");
        EXPECT_EQ(m_menuRect.left, group.left);
        if (c.above)
            EXPECT_LE(m_menuRect.bottom, group.top) << Describe(m_menuRect);
        else
            EXPECT_GE(m_menuRect.top, group.bottom) << Describe(m_menuRect);

        PostCommand(host.Bar(), CommandOf(kGamma));
        EXPECT_TRUE(host.Call("isminimized", "IsMinimized"));
        const RECT tool = WindowRect(host.Child(kToolComboId));
        EXPECT_EQ(DropDown(host, kToolComboId, Centre(tool)),
                  "45013 \"Gamma One\" | 45014 \"Gamma Two\"");
        EXPECT_EQ(DropDown(host, kGroupComboId, POINT{tool.right + 40, tool.bottom + 40}), "")
            << "not under the cursor";

        PostCommand(host.Bar(), kCloseCommand);
        EXPECT_EQ(host.WaitExit(), 0);
    }
}

// The options menu, opened by the options button or the tray icon's right click, stays open
// while the bar keeps the activation.
TEST_F(SearchBarDesktopTest, TheOptionsMenuOffersWhatTheBarCanDoWhereItIs) {
    const std::string middle = "45227 \"About Kiv Plix!\" | 45231 \"Web Search Help Page\" | 0 "
                               "separator | 45226 \"New Search\" | 45230 \"Clear Recent Searches\" "
                               "| 45229 \"Auto Submit Query\"";
    const std::string docking = "\"Docking To Browser\" { 45223 \"Not Docking\" checked | 45225 "
                                "\"Docking To Top\" | 45224 \"Docking To Bottom\" } | ";
    const struct {
        const char* name;
        const char* options;
        DWORD docked; // the saved docked state; 0: none saved
        std::vector<UINT> commands;
        bool fromTray;
        std::string menu;
    } cases[] = {
        {"floating",
         "",
         0,
         {},
         false,
         "45222 \"Always On Top\" checked | " + docking + "0 separator | " + middle +
             " | 0 separator | 45221 \"Minimize\" | 45220 \"Close\""},
        {"in the tray, from its icon",
         "",
         0x0000FF00,
         {},
         true,
         "45222 \"Always On Top\" checked | " + docking + "0 separator | " + middle +
             " | 0 separator | 45228 \"Restore\" | 45220 \"Close\""},
        {"a host that prefers another browser, choices changed",
         "--kind 2",
         0,
         {45222, 45229},
         false,
         "45222 \"Always On Top\" | 0 separator | " + middle +
             " checked | 0 separator | 45221 \"Minimize\" | 45220 \"Close\""},
        {"in the host's window",
         "--embedded",
         0,
         {},
         false,
         middle + " | 0 separator | 45220 \"Close\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerRegistry owner(5403);
        if (c.docked) {
            owner.WriteDword("WebSearchSizeAndZOrder", 0x00FF01CA);
            owner.WriteDword("WebSearchWindowPos", 300 | 600 << 16);
            owner.WriteDword("WebSearchDockedState", c.docked);
        }
        SearchHost host;
        StartBarWith(host, std::string("--owner 5403 ") + c.options);
        for (UINT command : c.commands)
            PostCommand(host.Bar(), command);
        if (c.fromTray)
            PostMessageA(host.Bar(), WM_USER + 0x1F, 1111111, WM_RBUTTONUP);
        else
            PostCommand(host.Bar(), 6);
        ASSERT_TRUE(host.Call("isminimized", "IsMinimized")) << "the menu is open";
        std::string line;
        ASSERT_TRUE(host.Call("menu", "Menu", &line));
        EXPECT_EQ(line, "Menu " + c.menu);
        PostCommand(host.Bar(), kCloseCommand);
        if (std::string(c.options) == "--embedded") {
            ASSERT_TRUE(host.WaitLine("ForwardEvent -1 0 0"));
        }
        EXPECT_EQ(host.WaitExit(), 0);
    }
}

TEST_F(SearchBarDesktopTest, StretchWithoutAWidthMovesTheCursorToTheMinimiseButton) {
    OwnerRegistry owner(5203);
    SetCursorPos(400, 400);
    SearchHost host;
    StartBar(host, owner.Owner());
    const RECT before = WindowRect(host.Bar());
    ASSERT_TRUE(host.Call("stretch|0|1", "Stretch"));
    RECT client = {};
    GetClientRect(host.Bar(), &client);
    POINT button = {client.right - 5, 3}; // the centre of (cx - 10, -1, 10 x 9)
    ClientToScreen(host.Bar(), &button);
    POINT cursor = {};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, button.x);
    EXPECT_EQ(cursor.y, button.y);
    const RECT after = WindowRect(host.Bar());
    EXPECT_TRUE(EqualRect(&before, &after)) << "the bar keeps its size and place";
    PostCommand(host.Bar(), kCloseCommand);
    EXPECT_EQ(host.WaitExit(), 0);
}

// The bar free at its saved place, the tray's window out of the mouse's way.
class SearchBarMouseTest : public SearchBarDockingTest {
protected:
    void StartFree(const OwnerRegistry& owner, SearchHost& host) {
        SavePlacement(owner, kNotDocking);
        StartBar(host, owner);
        ASSERT_TRUE(WaitRect(host.Bar(), kFloating));
        MoveTrayWindowAside();
    }
};

TEST_F(SearchBarMouseTest, DraggedToTheTopTheBarBecomesTheEdgesStripAndIsFreedAgain) {
    OwnerRegistry owner(5204);
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartFree(owner, host));
    HWND bar = host.Bar();
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const POINT start = Label(bar);
    ASSERT_TRUE(Drag(host, {start, POINT{start.x + 40, start.y - 100}, POINT{start.x + 40, 0}}));
    EXPECT_TRUE(WaitRect(bar, RECT{0, 0, width, 36})) << Describe(WindowRect(bar));
    EXPECT_EQ(FreeTop(), 36) << "let go there, the bar keeps the strip";

    ASSERT_TRUE(Drag(host, {Label(bar), POINT{500, 400}}));
    EXPECT_TRUE(WaitRect(bar, RECT{500 - 229, 400, 500 + 229, 436}))
        << "its own width, centred on the cursor: " << Describe(WindowRect(bar));
    EXPECT_EQ(FreeTop(), 0) << "freed, the strip is given back";

    ASSERT_TRUE(Drag(host, {Label(bar), POINT{500, GetSystemMetrics(SM_CYSCREEN) - 1}}));
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(WaitRect(bar, RECT{0, work.bottom - 36, width, work.bottom}))
        << Describe(WindowRect(bar));
    PostCommand(bar, kCloseCommand);
    EXPECT_EQ(host.WaitExit(), 0);
    DWORD docked = 0;
    ASSERT_TRUE(owner.ReadDword("WebSearchDockedState", docked));
    EXPECT_EQ(docked, 0x00FFFF02u) << "snapped to the bottom";
}

TEST_F(SearchBarMouseTest, TheSideBordersSizeAFreeBarButNotASnappedOne) {
    OwnerRegistry owner(5205);
    SearchHost host;
    ASSERT_NO_FATAL_FAILURE(StartFree(owner, host));
    HWND bar = host.Bar();
    ASSERT_TRUE(Drag(host, {POINT{757, 618}, POINT{800, 618}, POINT{858, 618}}));
    EXPECT_TRUE(WaitRect(bar, RECT{300, 600, 858, 636})) << Describe(WindowRect(bar));
    ASSERT_TRUE(Drag(host, {POINT{301, 618}, POINT{250, 618}}));
    EXPECT_TRUE(WaitRect(bar, RECT{250, 600, 858, 636})) << Describe(WindowRect(bar));
    // Too narrow for the search field: the bar keeps room for it.
    ASSERT_TRUE(Drag(host, {POINT{857, 618}, POINT{350, 618}}));
    const RECT narrow = WindowRect(bar);
    EXPECT_GT(narrow.right, 350) << Describe(narrow);
    EXPECT_GE(host.ChildRect(kFieldId).right - host.ChildRect(kFieldId).left, 80);
    const int width = narrow.right - narrow.left;

    // Snapped, its border sizes nothing: freed again, it has the width it had.
    ASSERT_TRUE(Drag(host, {Label(bar), POINT{400, 0}}));
    const RECT strip = {0, 0, GetSystemMetrics(SM_CXSCREEN), 36};
    ASSERT_TRUE(WaitRect(bar, strip)) << Describe(WindowRect(bar));
    Mouse(POINT{strip.right - 2, 18}, MOUSEEVENTF_LEFTDOWN);
    Mouse(POINT{strip.right - 300, 18}, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(Drag(host, {Label(bar), POINT{500, 400}}));
    EXPECT_TRUE(WaitRect(bar, RECT{500 - width / 2, 400, 500 - width / 2 + width, 436}))
        << Describe(WindowRect(bar));
    PostCommand(bar, kCloseCommand);
    EXPECT_EQ(host.WaitExit(), 0);
}

} // namespace
