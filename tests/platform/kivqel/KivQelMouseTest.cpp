// The rich-text chat library under the mouse: link notifications to the outer window, the
// link's tooltip, and the context menu the first child owns. Clicks take the focus and the
// capture, so these tests take the desktop.
#include "QelTestSupport.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qeltest;

namespace {

// The commands of the context menus the child was asked to show.
std::vector<std::vector<UINT>> g_menus;
WNDPROC g_childProc = nullptr;

LRESULT CALLBACK MenuWatcher(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP) {
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        std::vector<UINT> items;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            items.push_back(GetMenuItemID(menu, i));
        g_menus.push_back(items);
        EndMenu();
    }
    return CallWindowProcA(g_childProc, window, message, wParam, lParam);
}

class KivQelMouse : public ::testing::Test {
protected:
    void SetUp() override {
        g_menus.clear();
        SetForegroundWindow(host.Window());
    }
    LPARAM PointOf(QelWindow& w, LONG at) {
        POINTL point = {};
        SendMessageA(w.Child(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), at);
        return MAKELPARAM(point.x + 2, point.y + 4);
    }
    void Watch(QelWindow& w) {
        g_childProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(w.Child(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuWatcher)));
    }
    QelHost host{true};
};

BOOL CALLBACK FindTooltip(HWND window, LPARAM found) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0)
        *reinterpret_cast<HWND*>(found) = window;
    return TRUE;
}

bool Has(const std::vector<UINT>& items, UINT id) {
    return std::find(items.begin(), items.end(), id) != items.end();
}

TEST_F(KivQelMouse, ClicksOnALinkTellTheOuterWindowItsAddress) {
    QelWindow view(host.Window(), kViewStyle);
    view.Add("see <A HREF=\"Kiv#5000\">Bob</A> and <A HREF=\"http://a.b/\">a.b</A>");
    ASSERT_EQ(view.Text(), "see Bob and a.b");
    // The caller handles the menu of a link, so the library shows none.
    view.onLink = [](QELLINK& link) {
        if (link.flags & QELLINK_MENU)
            link.flags |= QELLINK_HANDLED;
    };
    const struct {
        UINT down, up;
        LONG at;
        std::vector<DWORD> flags;
        const char* text;
    } cases[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONUP, 5, {QELLINK_PRESS, QELLINK_OPEN}, "Kiv#5000"},
        {WM_LBUTTONDOWN, WM_LBUTTONUP, 13, {QELLINK_PRESS, QELLINK_OPEN}, "http://a.b/"},
        {WM_RBUTTONDOWN, WM_RBUTTONUP, 5, {QELLINK_MENU}, "Kiv#5000"},
        {WM_LBUTTONDOWN, WM_LBUTTONUP, 1, {}, ""},
    };
    for (const auto& c : cases) {
        view.Notices().clear();
        WPARAM keys = c.down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
        SendMessageA(view.Child(), c.down, keys, PointOf(view, c.at));
        SendMessageA(view.Child(), c.up, 0, PointOf(view, c.at));
        ReleaseCapture();
        std::vector<DWORD> flags;
        for (const QelNotice& notice : view.Notices()) {
            EXPECT_EQ(notice.message, QELN_LINK);
            EXPECT_EQ(notice.text, c.text);
            flags.push_back(notice.flags);
        }
        EXPECT_EQ(flags, c.flags) << c.at;
    }
    EXPECT_TRUE(g_menus.empty());
}

TEST_F(KivQelMouse, ALinkAsksOnceForItsTooltipAndShowsTheAnswer) {
    QelWindow view(host.Window(), kViewStyle);
    view.Add("<A HREF=\"Kiv#5000\">Bob</A> says <A HREF=\"ID#7\">Ann</A>");
    ASSERT_EQ(view.Text(), "Bob says Ann");
    view.onLink = [](QELLINK& link) {
        if ((link.flags & (QELLINK_TIPTEXT | QELLINK_TIPSHOW)) ==
            (QELLINK_TIPTEXT | QELLINK_TIPSHOW))
            lstrcpynA(link.text, (std::string("Kiv xxx \n") + link.text).c_str(), link.cch);
    };
    for (LONG at : {1, 2, 5, 10, 10})
        SendMessageA(view.Child(), WM_MOUSEMOVE, 0, PointOf(view, at));
    ASSERT_EQ(view.Notices().size(), 2u) << "entering each link asks once";
    EXPECT_EQ(view.Notices()[0].flags, QELLINK_TIPTEXT | QELLINK_TIPSHOW);
    EXPECT_EQ(view.Notices()[0].text, "Kiv#5000");
    EXPECT_EQ(view.Notices()[1].text, "ID#7");

    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindTooltip, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip, nullptr);
    char text[128] = {};
    TOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = view.Outer();
    tool.uId = reinterpret_cast<UINT_PTR>(view.Child());
    tool.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "Kiv xxx \nID#7");
}

TEST_F(KivQelMouse, TheContextMenuIsTheChildsAndOffersTheLibraryCommands) {
    QelWindow input(host.Window(), kInputStyle, {0, 130, 300, 160});
    QelWindow view(host.Window(), kViewStyle);
    view.Add("plain text and <A HREF=\"x\">a link</A>");
    ASSERT_EQ(view.Text(), "plain text and a link");

    Watch(input);
    SendMessageA(input.Child(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(input.Child()),
                 MAKELPARAM(60, 180));
    ASSERT_EQ(g_menus.size(), 1u);
    for (UINT id : {QELCMD_UNDO, QELCMD_CUT, QELCMD_COPY, QELCMD_PASTE, QELCMD_SELECTALL,
                    QELCMD_FONT, QELCMD_SMILEYS, QELCMD_TIMESTAMPS, QELCMD_ENTERSENDS})
        EXPECT_TRUE(Has(g_menus[0], id)) << id;

    // A right click on plain text brings it up; on a link the caller is asked first.
    SetWindowLongPtrA(input.Child(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_childProc));
    Watch(view);
    SendMessageA(view.Child(), WM_RBUTTONDOWN, MK_RBUTTON, PointOf(view, 2));
    SendMessageA(view.Child(), WM_RBUTTONUP, 0, PointOf(view, 2));
    ASSERT_TRUE(PumpUntil([] { return !g_menus.empty() && g_menus.size() == 2; }, 3000));
    EXPECT_FALSE(Has(g_menus[1], QELCMD_ENTERSENDS)) << "a view has no Enter to send";
    EXPECT_TRUE(Has(g_menus[1], QELCMD_FONT));
    EXPECT_TRUE(view.Notices().empty());

    SendMessageA(view.Child(), WM_RBUTTONDOWN, MK_RBUTTON, PointOf(view, 17));
    SendMessageA(view.Child(), WM_RBUTTONUP, 0, PointOf(view, 17));
    PumpUntil([] { return g_menus.size() == 3; }, 1000);
    ASSERT_EQ(view.Notices().size(), 1u);
    EXPECT_EQ(view.Notices()[0].flags, QELLINK_MENU);
    EXPECT_EQ(g_menus.size(), 3u) << "not handled: the library's own menu";
    ReleaseCapture();

    // Switched off, no menu comes.
    QelMenuEnable(view.Outer(), 0);
    SendMessageA(view.Child(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.Child()),
                 MAKELPARAM(60, 60));
    EXPECT_EQ(g_menus.size(), 3u);
}

} // namespace
