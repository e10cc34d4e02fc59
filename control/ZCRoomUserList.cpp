#include "ZCRoomUserList.h"

#include "BCTextUtil.h"

#include <commctrl.h>

namespace {

struct ColumnSpec {
    uint32_t title;
    int width;
};

const ColumnSpec kColumns[ZC_COLUMN_COUNT] = {
    {ZCS_COLUMN_NICKNAME, 83},
    {ZCS_COLUMN_NUMBER, 87},
    {ZCS_COLUMN_INTEREST, 71},
    {ZCS_COLUMN_DESCRIPTION, 305},
};

} // namespace

ZCRoomUserList::ZCRoomUserList(ZIRoomFrame* frame, bool domainRoom)
    : ZCRoomUsers(frame, domainRoom) {
    SetView(this);
}

ZCRoomUserList::~ZCRoomUserList() {
    SetView(nullptr);
}

bool ZCRoomUserList::Create(HWND parent, UINT id, const RECT& rect, DWORD exStyle) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDRAWFIXED |
                        LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    return CreateEx(exStyle, WC_LISTVIEWA, "", style, rect, parent, id);
}

int ZCRoomUserList::OnCreate(CREATESTRUCTA* create) {
    if (ZCColumnListCtrl::OnCreate(create) == -1)
        return -1;
    SetBackground(ZC_ROOM_BACKGROUND_EMPTY);
    ModifyStyle(0, LVS_NOCOLUMNHEADER);
    m_blinkPhase = true;
    StartBlinking();
    RequestInterestList();
    return 0;
}

void ZCRoomUserList::RequestInterestList() {
    fw::FwComPtr<IKivListServer> server;
    if (FAILED(CoCreateInstance(CLSID_KivListServer, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IKivListServer, server.OutVoid())) ||
        !server)
        return;
    // The server is let go at once; the list is kept for the list's life.
    if (FAILED(server->GetList(KIVLIST_INTEREST, m_interestList.Out())))
        m_interestList.Reset();
}

void ZCRoomUserList::OnDestroy() {
    for (UINT_PTR timer : {ZC_TIMER_BLINK, ZC_TIMER_HOVER, ZC_TIMER_HIDE, ZC_TIMER_CLICK})
        KillTimer(timer);
    m_blinking = false;
    HideHoverPopup();
    if (m_hoverPopup && m_hoverPopup->IsWindow())
        m_hoverPopup->DestroyWindow();
    m_hoverPopup.reset();
    DestroyStatusAnimation();
    DeleteAllUsers();
    ZCColumnListCtrl::OnDestroy();
}

void ZCRoomUserList::OnTimer(UINT_PTR id) {
    if (id == ZC_TIMER_BLINK)
        Blink();
}

void ZCRoomUserList::Blink() {
    m_blinkPhase = !m_blinkPhase;
    RECT first = {};
    first.left = LVIR_BOUNDS;
    if (GetItemCount() == 0 || !SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)) ||
        first.left < -15)
        return; // the icons are scrolled away
    for (const BCRefPtr<ZCChatUser>& user : GetUsers()) {
        if (user->GetPendingCount() > 0)
            RefreshUser(user, ZC_REDRAW_ICON);
    }
}

bool ZCRoomUserList::DrawItem(DRAWITEMSTRUCT* item) {
    if (!item || item->CtlType != ODT_LISTVIEW)
        return false;
    BCRefPtr<ZCChatUser> user = GetItemUser(static_cast<int32_t>(item->itemID));
    if (!user)
        return true;
    const RECT& row = item->rcItem;
    int width = row.right - row.left;
    int height = row.bottom - row.top;
    if (width <= 0 || height <= 0)
        return true;
    // Into a bitmap of the row first, then onto the list in one piece.
    fw::FwMemoryDC memory(item->hDC, width, height);
    SetWindowOrgEx(memory.Handle(), row.left, row.top, nullptr);
    DrawUserRow(memory.Handle(), row, user, (item->itemState & ODS_SELECTED) != 0);
    SetWindowOrgEx(memory.Handle(), 0, 0, nullptr);
    BitBlt(item->hDC, row.left, row.top, width, height, memory.Handle(), 0, 0, SRCCOPY);
    return true;
}

void ZCRoomUserList::DrawUserRow(HDC dc, const RECT& row, const BCRefPtr<ZCChatUser>& user,
                                 bool selected) {
    FillRect(dc, &row, selected ? GetSelectionBrush() : GetNormalBrush());
    ZCUserFields fields = user->GetFields();
    const std::string texts[ZC_COLUMN_COUNT] = {fields.nickname, ZCFormatUserNumber(fields), "",
                                                fields.description};
    HFONT font = GetFont();
    fw::FwSelect select(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    int left = row.left;
    for (int column = 0; column < ZC_COLUMN_COUNT; ++column) {
        int width = GetColumnWidth(column);
        RECT cell = {left + (column == 0 ? 20 : 2), row.top, left + width, row.bottom};
        left += width;
        if (texts[column].empty() || cell.right <= cell.left)
            continue;
        DrawTextA(dc, texts[column].c_str(), static_cast<int>(texts[column].size()), &cell,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

void ZCRoomUserList::SetStatusAnimation(fw::FwWindow* animation) {
    DestroyStatusAnimation();
    m_statusAnimation.reset(animation);
}

void ZCRoomUserList::SetHoverPopup(fw::FwWindow* popup) {
    if (m_hoverPopup && m_hoverPopup->IsWindow())
        m_hoverPopup->DestroyWindow();
    m_hoverPopup.reset(popup);
}

void ZCRoomUserList::InsertUserRow(const BCRefPtr<ZCChatUser>& user) {
    ZCColumnListCtrl::InsertUserRow(user);
}

void ZCRoomUserList::DeleteUserRow(const BCRefPtr<ZCChatUser>& user) {
    DeleteItemByData(user.Get());
}

void ZCRoomUserList::DeleteAllRows() {
    if (IsWindow())
        DeleteAllItems();
}

int32_t ZCRoomUserList::FindUserRow(const BCRefPtr<ZCChatUser>& user) {
    return IsWindow() ? FindItemByData(user.Get()) : -1;
}

void ZCRoomUserList::RedrawRow(int32_t row, int mode) {
    // A changed nickname is the row's text too.
    BCRefPtr<ZCChatUser> user = mode == ZC_REDRAW_ROW ? GetItemUser(row) : BCRefPtr<ZCChatUser>();
    if (user)
        SetItemText(row, 0, user->GetNickname());
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    if (!SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)))
        return;
    if (mode == ZC_REDRAW_ICON) {
        rect.right = rect.left + 16;
        InvalidateRect(Handle(), &rect, FALSE);
        return;
    }
    InvalidateRect(Handle(), &rect, TRUE);
}

void ZCRoomUserList::InsertColumns(bool insert) {
    if (!IsWindow())
        return;
    if (insert) {
        for (int i = 0; i < ZC_COLUMN_COUNT; ++i)
            InsertColumn(i, LoadResourceString(kColumns[i].title), kColumns[i].width, LVCFMT_LEFT);
        return;
    }
    for (int i = ZC_COLUMN_COUNT - 1; i >= 0; --i)
        SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(i));
}

void ZCRoomUserList::SetBackground(uint32_t color) {
    if (!IsWindow())
        return;
    SetBkColor(color);
    Invalidate();
}

void ZCRoomUserList::DestroyStatusAnimation() {
    if (m_statusAnimation && m_statusAnimation->IsWindow())
        m_statusAnimation->DestroyWindow();
    m_statusAnimation.reset();
}

void ZCRoomUserList::HideHoverPopup() {
    if (m_hoverPopup && m_hoverPopup->IsVisible())
        m_hoverPopup->ShowWindow(SW_HIDE);
}

void ZCRoomUserList::StartBlinking() {
    m_blinkPhase = true;
    if (!m_blinking && IsWindow())
        m_blinking = SetTimer(ZC_TIMER_BLINK, ZC_BLINK_MILLISECONDS) != 0;
}

void ZCRoomUserList::FocusList() {
    if (IsWindow())
        ::SetFocus(Handle());
}
