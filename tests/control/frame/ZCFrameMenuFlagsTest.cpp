// The frame's menus tracked for real, each with its own flags: a right click on an entry
// chooses it, the choice comes back as the answer and never as a command to the owner, the
// menu opens with its left edge at the point, and only the status strip's menu tells its owner
// of the tracking.
#include "ZCInputTestSupport.h"
#include "ZCMenuTestSupport.h"

#include "TrayTestSupport.h"
#include "ZCChatSettingsMenu.h"
#include "ZCStatusChangeMenu.h"
#include "ZCStatusMenu.h"

#include <atomic>
#include <functional>
#include <vector>

using namespace frametest;

namespace {

// The messages this thread's windows are sent, of those a menu's tracking may send its owner.
class OwnerMessages {
public:
    explicit OwnerMessages(HWND owner) : m_owner(owner) {
        s_current = this;
        m_hook = SetWindowsHookExA(WH_CALLWNDPROC, &OnSent, nullptr, GetCurrentThreadId());
    }
    ~OwnerMessages() {
        UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    OwnerMessages(const OwnerMessages&) = delete;
    OwnerMessages& operator=(const OwnerMessages&) = delete;

    int Count(UINT message) const {
        int count = 0;
        for (UINT seen : m_seen)
            count += seen == message ? 1 : 0;
        return count;
    }

private:
    static LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && s_current && sent->hwnd == s_current->m_owner)
            s_current->m_seen.push_back(sent->message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static OwnerMessages* s_current;
    HWND m_owner;
    HHOOK m_hook = nullptr;
    std::vector<UINT> m_seen;
};
OwnerMessages* OwnerMessages::s_current = nullptr;

class MenuFlags : public InputFixture {
protected:
    struct Tracked {
        bool shown = false;
        UINT entry = 0;   // the entry clicked
        UINT answer = 0;  // what tracking answered
        LONG left = 0;    // the menu window's left edge
        int commands = 0; // WM_COMMAND to the owner
        // WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP (the end of the loop is told in
        // any case, on some systems)
        int notices = 0;
    };
    // Tracks the menu at the point through track and right-clicks its entry at that position.
    Tracked RightClick(HWND owner, POINT at, int position,
                       const std::function<UINT(POINT)>& track) {
        Tracked tracked;
        OwnerMessages messages(owner);
        tracked.shown = kivtest::DriveModal(
            &kivtest::FindPopupMenuWindow,
            [&](HWND menuWindow) {
                RECT window = {};
                GetWindowRect(menuWindow, &window);
                tracked.left = window.left;
                HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
                tracked.entry = GetMenuItemID(menu, position);
                RECT item = {};
                if (!GetMenuItemRect(nullptr, menu, static_cast<UINT>(position), &item))
                    return;
                POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
                SetCursorPos(centre.x, centre.y);
                const LPARAM where = MAKELPARAM(centre.x, centre.y);
                PostMessageA(menuWindow, WM_MOUSEMOVE, 0, where);
                PostMessageA(menuWindow, WM_RBUTTONDOWN, MK_RBUTTON, where);
                PostMessageA(menuWindow, WM_RBUTTONUP, 0, where);
            },
            [&] { tracked.answer = track(at); },
            [](HWND menuWindow) { kivtest::PostKey(menuWindow, VK_ESCAPE); });
        Pump();
        tracked.commands = messages.Count(WM_COMMAND);
        for (UINT notice : {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP})
            tracked.notices += messages.Count(notice);
        return tracked;
    }
};

TEST_F(MenuFlags, EachMenuIsTrackedWithItsOwnFlags) {
    ZCChatFrame& frame = NewFrame();
    HWND owner = frame.Handle();
    const POINT at = {200, 150};
    const BCRefPtr<ZCChatUser> own = frame.RoomList(kSite)->GetOwnUser();
    ASSERT_TRUE(own);
    const struct {
        const char* what;
        int position;
        bool notifies;
        std::function<UINT(POINT)> track;
    } menus[] = {
        {"user menu (own status)", 2, false,
         [&](POINT point) {
             ZCStatusMenu menu(own, &frame, owner);
             return menu.Build() ? menu.Track(point) : 0u;
         }},
        {"chat settings", 1, false,
         [&](POINT point) {
             ZCChatSettingsMenu menu(&frame);
             return menu.Build() ? menu.Track(point) : 0u;
         }},
        {"status strip", 3, true,
         [&](POINT point) {
             ZCStatusChangeMenu menu(owner, false, false);
             return menu.Build() ? menu.Track(point) : 0u;
         }},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.what);
        SetForegroundWindow(owner);
        const Tracked tracked = RightClick(owner, at, m.position, m.track);
        ASSERT_TRUE(tracked.shown);
        ASSERT_NE(tracked.entry, 0u);
        EXPECT_EQ(tracked.answer, tracked.entry) << "chosen with the right button, answered";
        EXPECT_EQ(tracked.commands, 0) << "no command to the owner";
        EXPECT_EQ(tracked.left, at.x) << "opened from the point rightwards";
        if (m.notifies) {
            EXPECT_GT(tracked.notices, 0) << "the owner is told of the tracking";
        } else {
            EXPECT_EQ(tracked.notices, 0) << "the owner is told nothing";
        }
    }
}

} // namespace
