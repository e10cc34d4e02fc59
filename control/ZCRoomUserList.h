// A room of a chat frame as a window: the room (ZCRoomUsers) and the list that shows one row per
// user. The frame creates two, one for its site room and one for its domain room, gives each the
// own number and the user-info mutex (SetOwnNumber), and hands them the room's events.
//
// The rows' drawing, the menus and the mouse and key handling plug in here: DrawUserRow paints
// a row (the default draws the columns as plain text), OnUserListTimer runs for every tick of
// the list's timers, and the hover popup and the status animation are windows the list owns.
#pragma once

#include "FwCom.h"
#include "KivLists.h"
#include "ZCColumnListCtrl.h"
#include "ZCRoomUsers.h"

#include <memory>

// The list's timers.
enum : UINT_PTR {
    ZC_TIMER_BLINK = 12421, // 500 ms: users with pending events blink
    ZC_TIMER_HOVER = 12422, // 1500 ms
    ZC_TIMER_HIDE = 12423,  // 3500 ms
    ZC_TIMER_CLICK = 12424, // 200 ms, while a click waits to open a menu
};
constexpr UINT ZC_BLINK_MILLISECONDS = 500;

class ZCRoomUserList : public ZCColumnListCtrl, public ZCRoomUsers, private ZIRoomUserView {
public:
    ZCRoomUserList(ZIRoomFrame* frame, bool domainRoom);
    ~ZCRoomUserList() override;

    // A child of the frame with the list's style (report view, owner-drawn rows, one selection).
    bool Create(HWND parent, UINT id, const RECT& rect, DWORD exStyle = WS_EX_STATICEDGE);

    bool GetBlinkPhase() const { return m_blinkPhase; }
    // The status animation over the list (owned; replaced and destroyed with the list).
    void SetStatusAnimation(fw::FwWindow* animation);
    fw::FwWindow* GetStatusAnimation() const { return m_statusAnimation.get(); }
    // The hover popup (owned).
    void SetHoverPopup(fw::FwWindow* popup);
    fw::FwWindow* GetHoverPopup() const { return m_hoverPopup.get(); }
    // The messaging client's "interest" list, null without its list server.
    IKivList* GetInterestList() const { return m_interestList.Get(); }

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;
    bool DrawItem(DRAWITEMSTRUCT* item) override;
    // One row of a user into the row's device context.
    virtual void DrawUserRow(HDC dc, const RECT& row, const BCRefPtr<ZCChatUser>& user,
                             bool selected);
    // The blink timer's tick: the phase flips and the icons of users with events are redrawn.
    virtual void Blink();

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

    void RequestInterestList();

    bool m_blinkPhase = true;
    bool m_blinking = false;
    std::unique_ptr<fw::FwWindow> m_statusAnimation;
    std::unique_ptr<fw::FwWindow> m_hoverPopup;
    fw::FwComPtr<IKivList> m_interestList;
};
