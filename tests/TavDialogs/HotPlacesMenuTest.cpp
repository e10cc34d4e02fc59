// The Vuv Irevud window's menu of a place, loaded from the program's resources: a right click on
// a row offers to open it here or in a new browser window. Menus take the desktop.
#include "HotPlacesDialogFixture.h"
#include "TrayTestSupport.h"

namespace {

using namespace hotplacestest;

class HotPlacesMenu : public HotPlacesDialog {
protected:
    // Right-clicks the row and, in the menu that shows, picks the item (0: Escape); the items
    // shown.
    kivtest::ShownMenu RightClick(int row, int pick) {
        kivtest::ShownMenu shown;
        const POINT at = RowPoint(row);
        const bool found = kivtest::DriveModal(
            &kivtest::FindPopupMenuWindow,
            [&](HWND menuWindow) {
                shown = kivtest::ReadMenu(
                    reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0)));
                for (int i = 0; i < pick; ++i)
                    kivtest::PostKey(menuWindow, VK_DOWN);
                kivtest::PostKey(menuWindow, pick ? VK_RETURN : VK_ESCAPE);
            },
            [&] {
                PostMessageA(Item(kList), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
                PostMessageA(Item(kList), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
                host.PumpUntil([&] { return !IsWindow(dialog) || !links.empty(); }, 4000);
            },
            [](HWND menuWindow) { kivtest::PostKey(menuWindow, VK_ESCAPE); });
        EXPECT_TRUE(found) << "the menu showed";
        return shown;
    }
};

TEST_F(HotPlacesMenu, ARowOpensHereOrInANewWindow) {
    const struct {
        const char* what;
        int pick;
        WPARAM command;
    } cases[] = {
        {"dismissed", 0, 0},
        {"in the current browser window", 1, 40006},
        {"in a new browser window", 2, 40007},
    };
    for (const auto& c : cases) {
        links.clear();
        host.ClearLogs();
        ASSERT_NE(Open(0, 103), nullptr) << c.what;
        ASSERT_TRUE(WaitQueries(1)) << c.what;
        Answer(103, 2, Entries().Place("a.test", 5).Place("b.test", 12).Bytes());
        const kivtest::ShownMenu shown = RightClick(1, c.pick);
        EXPECT_EQ(shown.texts,
                  (Strings{"Open in Current Browser Window", "Open in New Browser Window"}))
            << c.what;
        if (!c.command) {
            EXPECT_TRUE(links.empty()) << c.what;
            EXPECT_TRUE(IsWindow(dialog)) << c.what;
            DestroyWindow(dialog);
            continue;
        }
        ASSERT_EQ(links.size(), 1u) << c.what;
        EXPECT_EQ(links[0].wParam, (3u << 16) | c.command) << "Gamma is the fourth entry";
        EXPECT_EQ(links[0].address, "b.test") << c.what;
        EXPECT_TRUE(host.PumpUntil([&] { return !IsWindow(dialog); })) << c.what;
    }
}

} // namespace
