// The twelve hot keys as the main program hands them to the active frame: each one's action on
// that frame, read back from its panes, its focus, the menu it opens and what the hub is sent. Two
// of them move the keyboard focus, so this runs on the desktop.
#include "ZCInputTestSupport.h"

#include "ZCPopupMenu.h"

#include <commctrl.h>

#include <functional>

using namespace frametest;

namespace {

class FrameHotKeys : public InputFixture {
protected:
    ZCChatFrame& ShownFrame() {
        ZCChatFrame& frame = NewFrame();
        frame.SetShowState(ZC_VIEW_LIST | ZC_VIEW_CHAT);
        SetForegroundWindow(frame.Handle());
        hub.Clear();
        return frame;
    }
    long Key(int32_t id) { return Execute(browser, ZX_HOT_KEY, id); }
    // The pane sizes just before the key.
    ZCPaneSizes sizes;
    // The first entry of the menu a key opened.
    UINT shownMenuFirst = 0;
};

bool g_ownInfoSeen = false;
UINT_PTR g_ownInfoTimer = 0;

// Cancels the own information's dialog of this process once it shows.
void CALLBACK CancelOwnInfo(HWND, UINT, UINT_PTR, DWORD) {
    if (CancelOwnDialog("Change Kiv Tolv User Info"))
        g_ownInfoSeen = true;
}

bool HasFocus(HWND window) {
    HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}

TEST_F(FrameHotKeys, EachKeyActsOnTheFrame) {
    const struct {
        int32_t id;
        std::function<void(ZCChatFrame&)> before;
        std::function<void(ZCChatFrame&)> check;
    } cases[] = {
        {1, nullptr,
         [](ZCChatFrame& f) {
             EXPECT_EQ(f.ViewMode(), ZC_VIEW_CHAT);
             EXPECT_FALSE(f.IsListPaneShown());
         }},
        {1, [](ZCChatFrame& f) { f.SetShowState(ZC_VIEW_CHAT); },
         [](ZCChatFrame& f) { EXPECT_EQ(f.ViewMode(), ZC_VIEW_LIST | ZC_VIEW_CHAT); }},
        {1, [](ZCChatFrame& f) { f.SetShowState(0); },
         [](ZCChatFrame& f) { EXPECT_EQ(f.ViewMode(), ZC_VIEW_LIST); }},
        {2, nullptr,
         [](ZCChatFrame& f) {
             EXPECT_EQ(f.ViewMode(), ZC_VIEW_LIST);
             EXPECT_FALSE(f.IsChatPaneShown());
         }},
        {2, [](ZCChatFrame& f) { f.SetShowState(0); },
         [](ZCChatFrame& f) { EXPECT_EQ(f.ViewMode(), ZC_VIEW_CHAT); }},
        {3, nullptr,
         [this](ZCChatFrame& f) { EXPECT_NE(f.PaneSizes().listWidth, sizes.listWidth); }},
        {4, nullptr,
         [this](ZCChatFrame& f) { EXPECT_NE(f.PaneSizes().chatHeight, sizes.chatHeight); }},
        {5, nullptr,
         [](ZCChatFrame& f) {
             HWND list = f.RoomList(kSite)->Handle();
             EXPECT_TRUE(HasFocus(list));
             EXPECT_EQ(ListView_GetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED),
                       static_cast<UINT>(LVIS_FOCUSED | LVIS_SELECTED));
         }},
        {5, [](ZCChatFrame& f) { f.SetShowState(ZC_VIEW_CHAT); },
         [](ZCChatFrame& f) { EXPECT_FALSE(HasFocus(f.RoomList(kSite)->Handle())); }},
        {6, nullptr, [](ZCChatFrame& f) { EXPECT_TRUE(HasFocus(f.InputView()->Handle())); }},
        {6, [](ZCChatFrame& f) { f.SetShowState(ZC_VIEW_LIST); },
         [](ZCChatFrame& f) { EXPECT_FALSE(HasFocus(f.InputView()->Handle())); }},
        {7, nullptr,
         [this](ZCChatFrame&) {
             ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_SHOW_HOT_PLACES) == 1; }));
             EXPECT_EQ(hub.Received(ZM_SHOW_HOT_PLACES)[0].lParam, 1) << "the site room shown";
         }},
        {7, [](ZCChatFrame& f) { f.ShowDomainRoom(); },
         [this](ZCChatFrame&) {
             ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_SHOW_HOT_PLACES) == 1; }));
             EXPECT_EQ(hub.Received(ZM_SHOW_HOT_PLACES)[0].lParam, 0);
         }},
        // The main menu opens; closed without a choice, nothing changes.
        {8,
         [this](ZCChatFrame&) {
             ZCMenuTracking::SetChooser([this](HMENU menu, POINT) {
                 shownMenuFirst = GetMenuItemID(menu, 0);
                 return 0u;
             });
         },
         [this](ZCChatFrame& f) {
             ZCMenuTracking::SetChooser(nullptr);
             EXPECT_EQ(shownMenuFirst, 7465u) << "the main menu's first entry";
             EXPECT_EQ(f.ViewMode(), ZC_VIEW_LIST | ZC_VIEW_CHAT);
         }},
        // The own information's dialog runs (and is cancelled here) with the frame's dialog
        // flag up, down again after.
        {9,
         [](ZCChatFrame&) {
             g_ownInfoSeen = false;
             g_ownInfoTimer = SetTimer(nullptr, 0, 50, &CancelOwnInfo);
         },
         [](ZCChatFrame& f) {
             KillTimer(nullptr, g_ownInfoTimer);
             EXPECT_TRUE(g_ownInfoSeen);
             EXPECT_FALSE(f.HasOpenPopup());
         }},
        // The displayed room's own information: a room without an own user says so.
        {9,
         [this](ZCChatFrame& f) {
             f.ShowDomainRoom();
             boxes.Clear();
             g_ownInfoSeen = false;
             g_ownInfoTimer = SetTimer(nullptr, 0, 50, &CancelOwnInfo);
         },
         [this](ZCChatFrame& f) {
             KillTimer(nullptr, g_ownInfoTimer);
             EXPECT_FALSE(g_ownInfoSeen);
             EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to update Current Info "
                                                               ":\nyou are not connected to the "
                                                               "server"});
             EXPECT_FALSE(f.HasOpenPopup());
         }},
        {10, nullptr, [](ZCChatFrame& f) { EXPECT_TRUE(f.IsFloating()); }},
        {10, [](ZCChatFrame& f) { f.ToggleFloating(); },
         [](ZCChatFrame& f) { EXPECT_FALSE(f.IsFloating()); }},
        {11, nullptr,
         [this](ZCChatFrame&) {
             ASSERT_TRUE(PumpUntil([&] { return hub.Count(ZM_SHOW_PREFERENCES) == 1; }));
             const tolvtest::HubMessage message = hub.Received(ZM_SHOW_PREFERENCES)[0];
             EXPECT_EQ(message.wParam, reinterpret_cast<WPARAM>(browser));
             EXPECT_EQ(message.lParam, -1);
         }},
        {12, nullptr, [](ZCChatFrame& f) { EXPECT_EQ(f.DisplayedRoom(), kDomain); }},
        {12, [](ZCChatFrame& f) { f.ShowDomainRoom(); },
         [](ZCChatFrame& f) { EXPECT_EQ(f.DisplayedRoom(), kSite); }},
        {0, nullptr, nullptr},
        {13, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hot key " + std::to_string(c.id));
        ZCChatFrame& frame = ShownFrame();
        if (c.before)
            c.before(frame);
        const bool floating = frame.IsFloating();
        const uint32_t room = frame.DisplayedRoom();
        const int32_t mode = frame.ViewMode();
        sizes = frame.PaneSizes();
        SetFocus(frame.Handle());
        hub.Clear();
        EXPECT_EQ(Key(c.id), 0);
        if (c.check) {
            c.check(frame);
        } else {
            EXPECT_EQ(frame.IsFloating(), floating);
            EXPECT_EQ(frame.DisplayedRoom(), room);
            EXPECT_EQ(frame.ViewMode(), mode);
            Pump();
            EXPECT_EQ(hub.Count(ZM_SHOW_HOT_PLACES) + hub.Count(ZM_SHOW_PREFERENCES), 0u);
        }
        EndFrame();
    }
}

} // namespace
