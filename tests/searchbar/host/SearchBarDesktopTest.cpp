// The search bar where the cursor counts: a bar without a saved place opens under the cursor, the
// group and tool combos open their menus only under the cursor, and Stretch (0) moves the cursor.
#include "SearchBarHostFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace kivtest;

namespace {

POINT Centre(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class SearchBarDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { lists.Write(kSearchList); }

    void StartBar(SearchHost& host, int owner) {
        ASSERT_TRUE(host.Start("--owner " + std::to_string(owner)));
        std::string init;
        ASSERT_TRUE(host.Call("init", "Init -> ", &init));
        ASSERT_EQ(init, "Init -> 1");
    }

    // Drops the combo down with the cursor at the point; the menu line the host logs, or "" when
    // no menu opened.
    std::string DropDown(SearchHost& host, int comboId, POINT cursor) {
        SetCursorPos(cursor.x, cursor.y);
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

} // namespace
