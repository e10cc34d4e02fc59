// The frame's menus really tracked: the open menu window's menu read back and driven with the
// keys, as the user would. They take the keyboard: on the desktop, one at a time.
#include "ZCInputTestSupport.h"
#include "ZCMenuTestSupport.h"

#include "TrayTestSupport.h"
#include "ZCMenuRes.h"

using namespace frametest;

namespace {

class TrackedMenus : public InputFixture {
protected:
    // Runs the body, which opens a menu; the keys go to the open menu, whose entries are read
    // first.
    std::vector<MenuEntry> Drive(const std::function<void()>& body, std::vector<UINT> keys) {
        std::vector<MenuEntry> shown;
        const bool found = kivtest::DriveModal(
            &kivtest::FindPopupMenuWindow,
            [&](HWND menuWindow) {
                HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
                shown = ReadMenuEntries(menu);
                for (UINT key : keys)
                    kivtest::PostKey(menuWindow, key);
            },
            body, [](HWND menuWindow) { kivtest::PostKey(menuWindow, VK_ESCAPE); });
        EXPECT_TRUE(found) << "a menu showed";
        return shown;
    }
};

TEST_F(TrackedMenus, TheMainMenuIsTrackedAtTheButtonAndItsLastEntryCloses) {
    ZCChatFrame& frame = NewFrame();
    hub.Answer(ZM_GET_STATE, ZCONN_ONLINE);
    int answer = -1;
    std::vector<MenuEntry> menu = Drive([&] { answer = frame.ShowMainMenu(); }, {VK_ESCAPE});
    ASSERT_EQ(menu.size(), 13u);
    EXPECT_EQ(menu[0].text, "Vuv Irevud...");
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(hub.Count(ZM_QUIT), 0u);

    // Up from the top wraps to "Close Kiv Tolv".
    menu = Drive([&] { answer = frame.ShowMainMenu(); }, {VK_UP, VK_RETURN});
    EXPECT_EQ(menu.back().text, "Close Kiv Tolv");
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(hub.Count(ZM_QUIT), 1u);
}

TEST_F(TrackedMenus, TheChatSettingsMenuHandsTheFocusBackToTheInput) {
    ZCChatFrame& frame = NewFrame();
    Set("EnableAllSounds", 1);
    SetForegroundWindow(frame.Handle());
    SetFocus(frame.GetDlgItem(ZC_ID_SEND));
    // The first entry chosen with the keys; the input takes the focus once its message comes.
    Drive([&] { Click(frame, ZC_ID_CHAT_SETTINGS); }, {VK_DOWN, VK_RETURN});
    EXPECT_EQ(Setting("EnableAllSounds"), 0u);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == Typing(frame); }));
    // Closed without a choice: the focus comes back all the same.
    SetFocus(frame.GetDlgItem(ZC_ID_SEND));
    Drive([&] { Click(frame, ZC_ID_CHAT_SETTINGS); }, {VK_ESCAPE});
    EXPECT_EQ(Setting("EnableAllSounds"), 0u);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == Typing(frame); }));
}

// The frame is told to close while a user's menu is open: the menu ends, nothing is carried
// out, and the frame goes once the menu's caller has returned.
TEST_F(TrackedMenus, AFrameClosingEndsAnOpenMenuBeforeItGoes) {
    ZCChatFrame& frame = NewFrame();
    Info(browser, ZX_USER_INFO, ZCD_USER_INFO_UPDATE, zctest::Record(7, "Bob", 12345));
    BCRefPtr<ZCChatUser> bob = frame.RoomList(kSite)->FindUserById(7);
    ASSERT_TRUE(bob);
    bool shown = false;
    const bool found = kivtest::DriveModal(
        &kivtest::FindPopupMenuWindow,
        [&](HWND) {
            shown = true;
            PostMessageA(frame.Handle(), ZM_CONTINUE_CLOSE, 0, 0);
        },
        [&] {
            frame.RoomList(kSite)->ShowUserMenuForItem(bob, -1, true);
            EXPECT_TRUE(frame.IsWindow()) << "the frame outlives the menu's caller";
        },
        [](HWND menuWindow) { kivtest::PostKey(menuWindow, VK_ESCAPE); });
    ASSERT_TRUE(found && shown);
    EXPECT_TRUE(PumpUntil([&] { return !frame.IsWindow(); }));
}

} // namespace
