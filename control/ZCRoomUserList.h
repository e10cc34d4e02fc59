// A room of a chat frame as a window: the room (ZCRoomUsers) and the list that shows one row per
// user. The frame creates two, one for its site room and one for its domain room, gives each the
// own number and the user-info mutex (SetOwnNumber), and hands them the room's events.
//
// Each row is drawn from its user (status icon with its overlays, the texts, the interest
// icons); users with pending events blink. Clicks, double clicks, keys and the horizontal scroll
// are handled in ZCRoomUserListInput.cpp, the menus in ZCRoomUserListMenus.cpp, the hover popup
// in ZCRoomUserListHover.cpp; the hover popup and the status animation are windows the list
// owns.
#pragma once

#include "FwCom.h"
#include "KivLists.h"
#include "ZCBusyPopupWnd.h"
#include "ZCColumnListCtrl.h"
#include "ZCDisplayPace.h"
#include "ZCRoomUsers.h"
#include "ZCUserHoverPopup.h"

#include <memory>

// The list's timers.
enum : UINT_PTR {
    ZC_TIMER_BLINK = 12421, // 500 ms: users with pending events blink
    ZC_TIMER_HOVER = 12422, // 1500 ms
    ZC_TIMER_HIDE = 12423,  // 3500 ms
    ZC_TIMER_CLICK = 12424, // 200 ms, while a click waits to open a menu
    ZC_TIMER_BURST = 12425, // while the rows of a room being filled keep coming
    ZC_TIMER_PACE = 12426,  // a list drawn a moment ago that changed again
};
constexpr UINT ZC_BLINK_MILLISECONDS = 500;
constexpr UINT ZC_CLICK_MILLISECONDS = 200;
// Rows added while the redrawing is held that make a burst: a room entered full, whose records
// come in several turns of the message loop. Its list draws once no row came for a tick of the
// burst timer, or once it has been held the longest a burst is.
constexpr uint32_t ZC_BURST_ROWS = 32;
constexpr UINT ZC_BURST_TICK_MILLISECONDS = 30;
constexpr DWORD ZC_BURST_HOLD_MILLISECONDS = 1000;
// A list draws at most once in this long while its changes keep coming a turn or a few at a
// time: the first change after a quiet spell draws at once, the next ones wait for the pace.
constexpr uint32_t ZC_REDRAW_PACE_MILLISECONDS = 1000;
// A click waits this long for a double click before it opens a menu.
constexpr DWORD ZC_CLICK_PENDING_MILLISECONDS = 100;

// The status icons of a row (the shared status image list).
enum : int {
    ZC_ICON_NUMBERED = 0,    // base icon of a user with a messaging number
    ZC_ICON_ANONYMOUS = 1,   // base icon of a user shown by id
    ZC_ICON_OFFLINE = 2,     // drawn alone
    ZC_ICON_PENDING = 3,     // overlay: events wait
    ZC_ICON_STATUS_BASE = 3, // overlay of status s (Invisible .. Free For Games): s + 3
    ZC_ICON_IGNORE_PERSONAL = 8,
    ZC_ICON_IGNORE_PUBLIC = 9,
    ZC_ICON_IGNORE_BOTH = 10,
    ZC_ICON_CHAT_OPEN = 11, // overlay: Online with the public chat pane open
};
// Interest icons are drawn for these categories (the icon is category - 100).
constexpr int16_t ZC_FIRST_DRAWN_INTEREST = 100;
constexpr int16_t ZC_LAST_DRAWN_INTEREST = 400;

// The registered message by which another program (a test, an automation) asks a list for
// what a click or menu command on a row does: wParam the action, lParam the row.
constexpr char ZC_USER_ACTION_MESSAGE[] = "KivTolvUserAction";
enum : WPARAM {
    ZC_USER_ACTION_REQUEST_NUMBER = 1, // the request-number dialog for the row's user
    ZC_USER_ACTION_ATTEND = 2,         // the row's pending events, as a double click
    ZC_USER_ACTION_HOVER = 3,          // the hover popup's details over the row's nickname
};

class ZCRoomUserList : public ZCColumnListCtrl, public ZCRoomUsers, private ZIRoomUserView {
public:
    ZCRoomUserList(ZIRoomFrame* frame, bool domainRoom);
    ~ZCRoomUserList() override;

    // A child of the frame with the list's style (report view, owner-drawn rows, one selection).
    bool Create(HWND parent, UINT id, const RECT& rect, DWORD exStyle = WS_EX_STATICEDGE);

    bool GetBlinkPhase() const { return m_blinkPhase; }
    // The x of the interest column in the last drawn row.
    int32_t GetInterestColumnPosition() const { return m_interestColumnX; }
    // The tick count of the left press that waits to open a menu, 0 when none waits.
    DWORD GetClickTime() const { return m_clickTime; }
    // The status animation over the list (owned; replaced and destroyed with the list).
    void SetStatusAnimation(ZCBusyPopupWnd* animation);
    ZCBusyPopupWnd* GetStatusAnimation() const { return m_statusAnimation.get(); }
    // The hover popup (owned).
    void SetHoverPopup(ZCUserHoverPopup* popup);
    // The messaging client's "interest" list, null without its list server; asked for at the
    // first call.
    IKivList* GetInterestList() const {
        RequestInterestList();
        return m_interestList.Get();
    }

    // The hover popup over the rows (ZCRoomUserListHover.cpp), points in client coordinates:
    // the mouse moved, and what the popup shows for a point at once.
    void OnHoverMouseMove(POINT point);
    void ShowHoverInfo(POINT point);
    // Made at the first call.
    ZCUserHoverPopup* GetUserHoverPopup() const;
    // Its redrawing is off until the change under way has been handled.
    bool IsRedrawHeld() const { return m_redrawHeld; }
    // The row under the point, -1 for none; the region of a row's point (ZC_HOVER_*, or an
    // interest slot).
    int32_t RowAt(POINT point);
    int32_t HoverRegionAt(int32_t row, const ZCUserFields& user, int x);
    // An interest's name from the messaging client's list (empty without it).
    std::string InterestName(int16_t category) const;
    // The rows' menus and what their commands do (ZCRoomUserListMenus.cpp). A row's menu opens
    // at the cursor or below the row; the own user's row opens the own status menu.
    void ShowOwnStatusMenu(HWND requester, bool atCursor, int32_t row);
    void ShowUserMenuForItem(const BCRefPtr<ZCChatUser>& user, int32_t row, bool atCursor);
    void ShowUserMenuById(uint32_t number, uint32_t userId, HWND requester);
    // A user link's default action.
    void OpenUser(uint32_t number, uint32_t userId, HWND requester);
    void ExecuteUserMenuCommand(UINT command, const BCRefPtr<ZCChatUser>& user, HWND requester);
    // The User Menu Selection dialog, one button preselected; its answers go to the settings.
    void RunUserMenuSelection(bool leftPreselected);
    // ZC_USER_ACTION_MESSAGE (ZCRoomUserListActions.cpp): 1 when the row has a user.
    LRESULT OnUserAction(WPARAM action, LPARAM row);

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    // A row that moves draws once the change under way has been handled, as joins do.
    void OnRowsChanging() override;
    // The blink timer's tick: the phase flips and the icons of users with events are redrawn.
    void Blink();
    // Where the rows' pictures come from: the shared status icons and the messaging client's
    // interest icons.
    virtual HIMAGELIST StatusIcons() const;
    virtual HIMAGELIST InterestIcons() const;
    // How a click, a key or the right button opens a row's menu or the User Menu Selection
    // dialog (ShowUserMenuForItem, RunUserMenuSelection).
    virtual void OpenUserMenu(const BCRefPtr<ZCChatUser>& user, int32_t row, bool atCursor);
    virtual void OpenMenuSelection(bool leftPreselected);

private:
    // ZIRoomUserView: how the room keeps its rows.
    void InsertUserRow(const BCRefPtr<ZCChatUser>& user) override;
    void DeleteUserRow(const BCRefPtr<ZCChatUser>& user) override;
    void DeleteAllRows() override;
    int32_t FindUserRow(const BCRefPtr<ZCChatUser>& user) override;
    void RedrawRow(int32_t row, int mode) override;
    void InsertColumns(bool insert) override;
    void SetBackground(uint32_t color) override;
    void DestroyStatusAnimation() override;
    void HideHoverPopup() override;
    void StartBlinking() override;
    void FocusList() override;

    void RequestInterestList() const;
    // ShowUserMenuForItem's menu: the own status menu or the user's menu, and its command.
    void OpenRowMenu(const BCRefPtr<ZCChatUser>& user, int32_t row, bool atCursor);
    // One row of a user, in the list's coordinates, into the row's device context.
    void DrawUserRow(HDC dc, const RECT& row, int32_t index, const BCRefPtr<ZCChatUser>& user,
                     bool selected);
    void DrawStatusIcon(HDC dc, int x, int y, const ZCUserFields& user, int32_t pending);
    void DrawInterests(HDC dc, int x, int y, const ZCUserFields& user);

    // The mouse and the keys (ZCRoomUserListInput.cpp).
    bool OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnLeftButtonDown();
    void OnLeftDoubleClick();
    void OnRightButtonDown();
    // False when the key is not to be passed on.
    bool OnKey(UINT key);
    void OnHorizontalScroll();
    // Every tick of the list's timers: a click that waited long enough opens its menu.
    void ConsumePendingClick();
    void ForgetPendingClick();
    int32_t SelectedRow() const;
    bool IsCursorOverRow(int32_t row);
    // Turns redrawing off until the messages under way are handled.
    void HoldRedraw();
    // The change under way has been handled: redrawing comes back, unless a burst of rows is
    // still coming in.
    void OnChangeHandled();
    void OnBurstTimer();
    // At once, or by the pace timer when the list was drawn less than the pace ago.
    void ResumeRedrawAtPace();
    void ResumeRedraw();
    void OnHoverTimer();
    void OnHideTimer();
    // The row's bounds in client coordinates; false when the list has no such row.
    bool RowRect(int32_t row, RECT& rect);
    // HoverRegionAt, the row's bounds given too.
    int32_t HoverRegionAt(int32_t row, const ZCUserFields& user, int x, RECT& rowRect);
    // ShowHoverInfo from what the caller found already: the row, its fields, region and bounds.
    void ShowHoverAt(int32_t row, const ZCUserFields& fields, int32_t region, const RECT& rowRect);
    void ShowDescriptionHover(int32_t row, const ZCUserFields& user, const RECT& rowRect);
    // The hover popup\'s and the user actions\' messages (ZCRoomUserListHover.cpp).
    bool OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    bool m_blinkPhase = true;
    bool m_blinking = false;
    // Posted to a list whose redrawing a change turned off: the change is over.
    static constexpr UINT kResumeRedrawMessage = WM_APP + 0x121;
    fw::FwQueuedWork m_redrawResume{*this, kResumeRedrawMessage, [this] { OnChangeHandled(); }};
    bool m_redrawHeld = false;
    DWORD m_heldSince = 0;
    uint32_t m_rowsAddedWhileHeld = 0;
    uint32_t m_rowsAtBurstTick = 0;
    ZCDisplayPace m_redrawPace{ZC_REDRAW_PACE_MILLISECONDS}; // from its redrawing coming back
    bool m_shownWhileHeld = false; // the list is to be shown when its redrawing comes back
    std::unique_ptr<ZCBusyPopupWnd> m_statusAnimation;
    mutable std::unique_ptr<ZCUserHoverPopup> m_hoverPopup;
    mutable fw::FwComPtr<IKivList> m_interestList;
    mutable bool m_interestAsked = false;
    POINT m_lastMouse = {-1, -1};
    bool m_hoverTimer = false;
    fw::FwFont m_rowFont;
    int32_t m_interestColumnX = 0;
    DWORD m_clickTime = 0;
};
