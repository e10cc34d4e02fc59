#include "ZCRoomUserList.h"

#include "BCTextUtil.h"
#include "ZCSharedImages.h"
#include "ZCShownName.h"
#include "ZCControlRes.h"
#include "ZCUserDialogRules.h"

#include <commctrl.h>

#include <algorithm>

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

constexpr int kNicknameLeft = 20;
constexpr COLORREF kOwnNicknameColor = 0x0000FF;

// The overlay that tells which of the user's lines are ignored, -1 for none.
int IgnoreOverlay(const ZCUserFields& user) {
    if (user.ignorePersonal && user.ignorePublic)
        return ZC_ICON_IGNORE_BOTH;
    if (user.ignorePublic)
        return ZC_ICON_IGNORE_PUBLIC;
    if (user.ignorePersonal)
        return ZC_ICON_IGNORE_PERSONAL;
    return -1;
}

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
    // 8 points: what height 8 gives on the raster face, whose smallest size that is; the
    // scalable face would draw 8 pixels, too small to read.
    LOGFONTA font = {};
    fw::FwClientDC dc(Handle());
    font.lfHeight = -MulDiv(8, GetDeviceCaps(dc.Handle(), LOGPIXELSY), 72);
    lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    m_rowFont.Reset(CreateFontIndirectA(&font));
    m_blinkPhase = true;
    StartBlinking();
    // The hover popup and the interest list come with the first hover that needs them: a
    // frame's two lists are made sooner without a window and a list server each.
    return 0;
}

void ZCRoomUserList::RequestInterestList() const {
    if (m_interestAsked)
        return;
    m_interestAsked = true;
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
    for (UINT_PTR timer : {ZC_TIMER_BLINK, ZC_TIMER_HOVER, ZC_TIMER_HIDE, ZC_TIMER_CLICK,
                           ZC_TIMER_BURST, ZC_TIMER_PACE})
        KillTimer(timer);
    m_redrawResume.Cancel();
    m_redrawHeld = false;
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
    else if (id == ZC_TIMER_HOVER)
        OnHoverTimer();
    else if (id == ZC_TIMER_HIDE)
        OnHideTimer();
    else if (id == ZC_TIMER_BURST)
        OnBurstTimer();
    else if (id == ZC_TIMER_PACE)
        ResumeRedraw();
    else if (id != ZC_TIMER_CLICK) {
        ZCColumnListCtrl::OnTimer(id); // the list view's own
        return;
    }
    if (IsWindow())
        ConsumePendingClick();
}

void ZCRoomUserList::Blink() {
    m_blinkPhase = !m_blinkPhase;
    // Most ticks nobody has a pending event: that is noticed without asking the list anything.
    const std::vector<BCRefPtr<ZCChatUser>>& users = GetUsers();
    if (std::none_of(users.begin(), users.end(),
                     [](const BCRefPtr<ZCChatUser>& user) { return user->GetPendingCount() > 0; }))
        return;
    RECT first;
    if (GetItemCount() == 0 || !RowRect(0, first) || first.left < -15)
        return; // the icons are scrolled away
    for (const BCRefPtr<ZCChatUser>& user : users) {
        if (user->GetPendingCount() > 0)
            RefreshUser(user, ZC_REDRAW_ICON);
    }
}

bool ZCRoomUserList::DrawItem(DRAWITEMSTRUCT* item) {
    if (!item || item->CtlType != ODT_LISTVIEW)
        return false;
    const auto index = static_cast<int32_t>(item->itemID);
    BCRefPtr<ZCChatUser> user = GetItemUser(index);
    if (!user)
        return true;
    const RECT& row = item->rcItem;
    int width = row.right - row.left;
    int height = row.bottom - row.top;
    if (width <= 0 || height <= 0)
        return true;
    // Into a bitmap of the row first, then onto the list in one piece: no flicker while the
    // icons blink.
    fw::FwMemoryDC memory(item->hDC, width, height);
    SetWindowOrgEx(memory.Handle(), row.left, row.top, nullptr);
    DrawUserRow(memory.Handle(), row, index, user, (item->itemState & ODS_SELECTED) != 0);
    SetWindowOrgEx(memory.Handle(), 0, 0, nullptr);
    BitBlt(item->hDC, row.left, row.top, width, height, memory.Handle(), 0, 0, SRCCOPY);
    return true;
}

void ZCRoomUserList::DrawUserRow(HDC dc, const RECT& row, int32_t index,
                                 const BCRefPtr<ZCChatUser>& user, bool selected) {
    FillRect(dc, &row, selected ? GetSelectionBrush() : GetNormalBrush());
    const ZCUserFields fields = user->GetFields();
    const int32_t pending = user->GetPendingCount();
    if (m_blinkPhase || pending == 0)
        DrawStatusIcon(dc, row.left, row.top, fields, pending);

    int columns[ZC_COLUMN_COUNT + 1] = {row.left};
    for (int i = 0; i < ZC_COLUMN_COUNT; ++i)
        columns[i + 1] = columns[i] + GetColumnWidth(i);
    fw::FwSelect font(dc, m_rowFont ? m_rowFont.Get() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, selected ? kSelectionColor : kNormalColor);
    const COLORREF defaultColor = GetTextColor(dc);
    const struct {
        int column;
        int left;
        std::string text;
        COLORREF color;
    } cells[] = {
        {ZC_COLUMN_NICKNAME, row.left + kNicknameLeft, ZCShownNickname(fields.nickname),
         index == 0 ? kOwnNicknameColor : defaultColor},
        {ZC_COLUMN_NUMBER, columns[ZC_COLUMN_NUMBER], ZCFormatUserNumber(fields), defaultColor},
        {ZC_COLUMN_DESCRIPTION, columns[ZC_COLUMN_DESCRIPTION], fields.description, defaultColor},
    };
    for (const auto& cell : cells) {
        RECT rect = {cell.left, row.top, columns[cell.column + 1], row.bottom};
        if (cell.text.empty() || rect.right <= rect.left)
            continue;
        ::SetTextColor(dc, cell.color);
        DrawTextA(dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &rect,
                  DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    ::SetTextColor(dc, defaultColor);

    m_interestColumnX = columns[ZC_COLUMN_INTEREST];
    DrawInterests(dc, m_interestColumnX + 1, row.top + 1, fields);
}

// The base icon, then one overlay for the events or the status, then one for the ignored lines;
// an Offline user has its icon alone.
void ZCRoomUserList::DrawStatusIcon(HDC dc, int x, int y, const ZCUserFields& user,
                                    int32_t pending) {
    HIMAGELIST icons = StatusIcons();
    if (!icons)
        return;
    if (user.status == ZSTATUS_OFFLINE) {
        ImageList_Draw(icons, ZC_ICON_OFFLINE, dc, x, y, ILD_TRANSPARENT);
        return;
    }
    int overlay = -1;
    if (pending > 0)
        overlay = ZC_ICON_PENDING;
    else if (user.status == ZSTATUS_ONLINE)
        overlay = user.chatOpen ? ZC_ICON_CHAT_OPEN : -1;
    else
        overlay = static_cast<int>(user.status) + ZC_ICON_STATUS_BASE;
    const int base = user.anonymous ? ZC_ICON_ANONYMOUS : ZC_ICON_NUMBERED;
    for (int icon : {base, overlay, IgnoreOverlay(user)}) {
        if (icon >= 0)
            ImageList_Draw(icons, icon, dc, x, y, ILD_TRANSPARENT);
    }
}

void ZCRoomUserList::DrawInterests(HDC dc, int x, int y, const ZCUserFields& user) {
    HIMAGELIST icons = InterestIcons();
    if (!icons)
        return;
    for (int slot = 0; slot < ZC_INTEREST_SLOTS; ++slot) {
        const int16_t category = user.interests[slot].category;
        if (category >= ZC_FIRST_DRAWN_INTEREST && category <= ZC_LAST_DRAWN_INTEREST)
            ImageList_Draw(icons, category - ZC_FIRST_DRAWN_INTEREST, dc,
                           x + ZC_HOVER_SLOT_WIDTH * slot, y, ILD_TRANSPARENT);
    }
}

HIMAGELIST ZCRoomUserList::StatusIcons() const {
    return ZCSharedImages::List(IDB_STATUS_ICONS);
}

HIMAGELIST ZCRoomUserList::InterestIcons() const {
    return ZCSharedImages::InterestIcons();
}

void ZCRoomUserList::SetStatusAnimation(ZCBusyPopupWnd* animation) {
    DestroyStatusAnimation();
    m_statusAnimation.reset(animation);
}

void ZCRoomUserList::SetHoverPopup(ZCUserHoverPopup* popup) {
    if (m_hoverPopup && m_hoverPopup->IsWindow())
        m_hoverPopup->DestroyWindow();
    m_hoverPopup.reset(popup);
}

// A burst of joins or leaves draws its rows once, when it has been handled.
void ZCRoomUserList::InsertUserRow(const BCRefPtr<ZCChatUser>& user) {
    if (IsWindow()) {
        HoldRedraw();
        ++m_rowsAddedWhileHeld;
    }
    ZCColumnListCtrl::InsertUserRow(user);
}

void ZCRoomUserList::DeleteUserRow(const BCRefPtr<ZCChatUser>& user) {
    if (IsWindow())
        HoldRedraw();
    DeleteItemByData(user.Get());
}

void ZCRoomUserList::DeleteAllRows() {
    if (!IsWindow())
        return;
    HoldRedraw();
    DeleteAllUserRows();
}

int32_t ZCRoomUserList::FindUserRow(const BCRefPtr<ZCChatUser>& user) {
    return IsWindow() ? FindItemByData(user.Get()) : -1;
}

void ZCRoomUserList::OnRowsChanging() {
    if (IsWindow())
        HoldRedraw();
}

void ZCRoomUserList::RedrawRow(int32_t row, int mode) {
    // A changed nickname is the row's text too; a row whose key left its place moves.
    BCRefPtr<ZCChatUser> user = mode == ZC_REDRAW_ROW ? GetItemUser(row) : BCRefPtr<ZCChatUser>();
    if (user) {
        SetItemText(row, 0, ZCShownNickname(user->GetNickname()));
        row = RefreshUserRow(row);
    }
    // A held list paints all of itself when its redrawing comes back: a row invalidated now
    // would be painted on its own meanwhile, the list view's redrawing off or not.
    if (m_redrawHeld)
        return;
    RECT rect;
    if (!RowRect(row, rect))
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
    HoldRedraw();
    if (insert) {
        for (int i = 0; i < ZC_COLUMN_COUNT; ++i)
            InsertColumn(i, LoadResourceString(kColumns[i].title), kColumns[i].width, LVCFMT_LEFT);
        return;
    }
    for (int i = ZC_COLUMN_COUNT - 1; i >= 0; --i)
        SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(i));
}

// With its redrawing off, a list view sets its scroll bars and repaints once, when redrawing is
// back on, instead of after every row and column it loses or gains; each scroll bar it sets is
// drawn at once and costs many requests to the window system. Redrawing comes back on once the
// messages under way are handled, so that what a page change sends goes first. A hidden list
// too: it spends as much on the rows and columns it loses, though nothing is drawn.
void ZCRoomUserList::HoldRedraw() {
    if (m_redrawHeld)
        return;
    m_redrawHeld = true;
    m_heldSince = GetTickCount();
    m_rowsAddedWhileHeld = 0;
    m_shownWhileHeld = (GetWindowLongA(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
    SendMessage(WM_SETREDRAW, FALSE);
    m_redrawResume.Request(); // at once when nothing can wait in the queue
}

// The records of a room entered full come in the engine's slices, a posted turn each: drawn
// after each slice, the list would set its scroll bars and paint its rows once per slice. Held
// until a tick of the burst timer passes without a new row, it draws them all once.
// Records that come a turn or a few at a time (users joining one by one, or a room that ten
// frames show, where a record costs ten frames' work and fills an engine slice alone) would
// draw the list once per record: bringing the redrawing back and painting cost a list view
// tens of milliseconds under Wine, ten lists' of them more than the records themselves. A list
// drawn a moment ago waits for the pace instead.
void ZCRoomUserList::OnChangeHandled() {
    if (m_rowsAddedWhileHeld >= ZC_BURST_ROWS &&
        GetTickCount() - m_heldSince < ZC_BURST_HOLD_MILLISECONDS &&
        SetTimer(ZC_TIMER_BURST, ZC_BURST_TICK_MILLISECONDS)) {
        m_rowsAtBurstTick = m_rowsAddedWhileHeld;
        return;
    }
    ResumeRedrawAtPace();
}

void ZCRoomUserList::OnBurstTimer() {
    if (m_rowsAddedWhileHeld != m_rowsAtBurstTick &&
        GetTickCount() - m_heldSince < ZC_BURST_HOLD_MILLISECONDS) {
        m_rowsAtBurstTick = m_rowsAddedWhileHeld;
        return;
    }
    KillTimer(ZC_TIMER_BURST);
    ResumeRedrawAtPace();
}

void ZCRoomUserList::ResumeRedrawAtPace() {
    const uint32_t wait = m_redrawPace.Delay(GetTickCount());
    if (wait == 0 || !SetTimer(ZC_TIMER_PACE, wait))
        ResumeRedraw();
}

void ZCRoomUserList::ResumeRedraw() {
    KillTimer(ZC_TIMER_PACE);
    if (!m_redrawHeld)
        return;
    m_redrawHeld = false;
    m_redrawPace.Shown(GetTickCount());
    SendMessage(WM_SETREDRAW, TRUE);
    // Redrawing back on marks a window shown: a list hidden meanwhile is hidden again, as the
    // style bit alone, which is all that marked it.
    const LONG style = GetWindowLongA(Handle(), GWL_STYLE);
    if (m_shownWhileHeld)
        Invalidate();
    else if (style & WS_VISIBLE)
        SetWindowLongA(Handle(), GWL_STYLE, style & ~WS_VISIBLE);
}

bool ZCRoomUserList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_SHOWWINDOW && m_redrawHeld)
        m_shownWhileHeld = wParam != 0;
    if (message != m_redrawResume.Message())
        return OnUserMessage(message, wParam, lParam, result) ||
               OnInputMessage(message, wParam, lParam, result) ||
               ZCColumnListCtrl::OnMessage(message, wParam, lParam, result);
    m_redrawResume.Arrived();
    result = 0;
    return true;
}

void ZCRoomUserList::SetBackground(uint32_t color) {
    if (!IsWindow())
        return;
    SetBkColor(color);
    if (!m_redrawHeld)
        Invalidate();
}

void ZCRoomUserList::DestroyStatusAnimation() {
    if (m_statusAnimation && m_statusAnimation->IsWindow())
        m_statusAnimation->DestroyWindow();
    m_statusAnimation.reset();
}

void ZCRoomUserList::HideHoverPopup() {
    if (m_hoverPopup && m_hoverPopup->IsWindow())
        m_hoverPopup->HideAndForget();
}

void ZCRoomUserList::StartBlinking() {
    m_blinkPhase = true;
    if (!m_blinking && IsWindow())
        m_blinking = SetAlignedTimer(ZC_TIMER_BLINK, ZC_BLINK_MILLISECONDS) != 0;
}

void ZCRoomUserList::FocusList() {
    if (IsWindow())
        ::SetFocus(Handle());
}
