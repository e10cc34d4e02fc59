// What the mouse and the keyboard do on a room's rows. A left click opens the row's menu only
// once it is clear that no double click follows; a double click and Enter attend to the user's
// pending events.
#include "ZCBusyPopupWnd.h"
#include "ZCControlModule.h"
#include "ZCRoomUserList.h"

#include <commctrl.h>

bool ZCRoomUserList::OnInputMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLeftButtonDown();
        break;
    case WM_LBUTTONDBLCLK:
        OnLeftDoubleClick();
        break;
    case WM_RBUTTONDOWN:
        OnRightButtonDown();
        break;
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam)) && IsWindow())
            Default();
        break;
    case WM_HSCROLL:
        OnHorizontalScroll();
        break;
    default:
        return false;
    }
    result = 0;
    return true;
}

void ZCRoomUserList::OnLeftButtonDown() {
    // 0 means no click waits.
    m_clickTime = GetTickCount() | 1;
    SetTimer(ZC_TIMER_CLICK, ZC_CLICK_MILLISECONDS);
    HideHoverPopup();
    Default();
}

// The click that came before selected the row.
void ZCRoomUserList::OnLeftDoubleClick() {
    Default();
    ForgetPendingClick();
    const int32_t row = SelectedRow();
    if (BCRefPtr<ZCChatUser> user = row >= 0 ? GetItemUser(row) : BCRefPtr<ZCChatUser>())
        ProcessPendingEvents(user);
}

void ZCRoomUserList::OnRightButtonDown() {
    Default();
    if (!IsWindow())
        return;
    const int32_t row = SelectedRow();
    if (ZCControlModule::SettingBool("LeftButtonOpensMenu", true)) {
        if (ZCControlModule::SettingBool("ShowChooseButtonDialog", true) && row >= 0)
            OpenMenuSelection(true);
        return;
    }
    if (BCRefPtr<ZCChatUser> user = row >= 0 ? GetItemUser(row) : BCRefPtr<ZCChatUser>())
        OpenUserMenu(user, row, true);
}

bool ZCRoomUserList::OnKey(UINT key) {
    const int32_t row = SelectedRow();
    BCRefPtr<ZCChatUser> user = row >= 0 ? GetItemUser(row) : BCRefPtr<ZCChatUser>();
    if (!user)
        return false;
    switch (key) {
    case VK_DELETE: {
        // The own user's row: there is nobody to ignore.
        if (row == 0)
            return false;
        const bool both = user->IsIgnoringPersonal() && user->IsIgnoringPublic();
        user->SetIgnorePersonal(!both);
        user->SetIgnorePublic(!both);
        RefreshUser(user, ZC_REDRAW_ROW);
        break;
    }
    case VK_RETURN:
        ProcessPendingEvents(user);
        break;
    case VK_INSERT:
        OpenUserMenu(user, row, false);
        break;
    default:
        break;
    }
    return true;
}

// The animation is a child of the list: scrolled with the rows it would leave its place.
void ZCRoomUserList::OnHorizontalScroll() {
    ZCBusyPopupWnd* animation = m_statusAnimation.get();
    if (!animation || !animation->IsWindow()) {
        Default();
        return;
    }
    animation->ShowWindow(SW_HIDE);
    Default();
    if (!IsWindow() || m_statusAnimation.get() != animation || !animation->IsWindow())
        return;
    animation->Reposition(Handle(), nullptr);
    animation->ShowWindow(SW_SHOWNA);
}

void ZCRoomUserList::ConsumePendingClick() {
    if (m_clickTime == 0 || GetTickCount() - m_clickTime <= ZC_CLICK_PENDING_MILLISECONDS)
        return;
    ForgetPendingClick();
    if (!Frame() || Frame()->HasOpenPopup())
        return;
    const int32_t row = SelectedRow();
    if (row < 0 || !IsCursorOverRow(row))
        return;
    if (ZCControlModule::SettingBool("LeftButtonOpensMenu", true)) {
        if (BCRefPtr<ZCChatUser> user = GetItemUser(row))
            OpenUserMenu(user, row, true);
    } else if (ZCControlModule::SettingBool("ShowChooseButtonDialog", true)) {
        OpenMenuSelection(false);
    }
}

void ZCRoomUserList::ForgetPendingClick() {
    m_clickTime = 0;
    KillTimer(ZC_TIMER_CLICK);
}

int32_t ZCRoomUserList::SelectedRow() const {
    return GetNextItem(-1, LVNI_SELECTED);
}

bool ZCRoomUserList::IsCursorOverRow(int32_t row) {
    POINT cursor = {};
    if (!GetCursorPos(&cursor))
        return false;
    ScreenToClient(Handle(), &cursor);
    return RowAt(cursor) == row;
}

void ZCRoomUserList::OpenUserMenu(const BCRefPtr<ZCChatUser>& user, int32_t row, bool atCursor) {
    ShowUserMenuForItem(user, row, atCursor);
}

void ZCRoomUserList::OpenMenuSelection(bool leftPreselected) {
    RunUserMenuSelection(leftPreselected);
}
