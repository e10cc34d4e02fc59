// The hover popup of a room user list: what the mouse rests on decides what the popup shows,
// where and for how long.
#include "ZCRoomUserList.h"

#include "ZCUserDialogRules.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace {

constexpr UINT kHoverMilliseconds = 1500;
constexpr UINT kHideMilliseconds = 3500;

bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

ZCUserHoverPopup* ZCRoomUserList::GetUserHoverPopup() const {
    if (!m_hoverPopup && IsWindow()) {
        auto popup = std::make_unique<ZCUserHoverPopup>();
        if (popup->Create(Handle()))
            m_hoverPopup = std::move(popup);
    }
    return m_hoverPopup && m_hoverPopup->IsWindow() ? m_hoverPopup.get() : nullptr;
}

bool ZCRoomUserList::RowRect(int32_t row, RECT& rect) {
    rect = {};
    return ListView_GetItemRect(Handle(), row, &rect, LVIR_BOUNDS) != FALSE;
}

std::string ZCRoomUserList::InterestName(int16_t category) const {
    RequestInterestList();
    LPCSTR name = nullptr;
    if (!m_interestList || category < KIVLIST_INTEREST_CODE_BASE ||
        FAILED(m_interestList->GetText(category - KIVLIST_INTEREST_CODE_BASE, KIVLIST_FIELD_NAME,
                                       &name)) ||
        !name)
        return std::string();
    return name;
}

int32_t ZCRoomUserList::RowAt(POINT point) {
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header && ::IsWindowVisible(header)) {
        RECT headerRect = {};
        ::GetWindowRect(header, &headerRect);
        ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&headerRect), 2);
        if (PtInRect(&headerRect, point))
            return -1;
    }
    const int count = GetItemCount();
    const int top = std::max<int>(0, static_cast<int>(SendMessage(LVM_GETTOPINDEX)));
    const int last = top + static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
    for (int i = top; i < count && i <= last; ++i) {
        RECT rect;
        if (RowRect(i, rect) && PtInRect(&rect, point))
            return i;
    }
    return -1;
}

int32_t ZCRoomUserList::HoverRegionAt(int32_t row, const ZCUserFields& user, int x) {
    RECT rect;
    return HoverRegionAt(row, user, x, rect);
}

int32_t ZCRoomUserList::HoverRegionAt(int32_t row, const ZCUserFields& user, int x, RECT& rect) {
    if (!RowRect(row, rect))
        return ZC_HOVER_NONE;
    const int32_t widths[3] = {GetColumnWidth(0), GetColumnWidth(1), GetColumnWidth(2)};
    int16_t categories[ZC_INTEREST_SLOTS];
    for (int i = 0; i < ZC_INTEREST_SLOTS; ++i)
        categories[i] = user.interests[i].category;
    return ZCHoverRegion(x, rect.left, widths, categories);
}

void ZCRoomUserList::OnHoverMouseMove(POINT point) {
    const int32_t row = RowAt(point);
    BCRefPtr<ZCChatUser> user = row >= 0 ? GetItemUser(row) : BCRefPtr<ZCChatUser>();
    if (!user) {
        if (::GetCapture() == Handle())
            ReleaseCapture();
        HideHoverPopup();
        SetHoverState(1);
        return;
    }
    if (point == m_lastMouse)
        return;
    m_lastMouse = point;
    const ZCUserFields fields = user->GetFields();
    RECT rowRect;
    const int32_t region = HoverRegionAt(row, fields, point.x, rowRect);
    if (region != ZC_HOVER_NICKNAME) {
        ShowHoverAt(row, fields, region, rowRect);
        KillTimer(ZC_TIMER_HOVER);
        m_hoverTimer = false;
        return;
    }
    // Over the nickname the details wait for the mouse to rest.
    HideHoverPopup();
    if (!m_hoverTimer)
        m_hoverTimer = SetTimer(ZC_TIMER_HOVER, kHoverMilliseconds) != 0;
}

void ZCRoomUserList::OnHoverTimer() {
    KillTimer(ZC_TIMER_HOVER);
    m_hoverTimer = false;
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    if (cursor == m_lastMouse)
        ShowHoverInfo(cursor);
}

void ZCRoomUserList::OnHideTimer() {
    KillTimer(ZC_TIMER_HIDE);
    HideHoverPopup();
    SetHoverState(0);
}

void ZCRoomUserList::ShowDescriptionHover(int32_t row, const ZCUserFields& user,
                                          const RECT& rowRect) {
    ZCUserHoverPopup* popup = GetUserHoverPopup();
    const int x3 = rowRect.left + GetColumnWidth(0) + GetColumnWidth(1) + GetColumnWidth(2);
    RECT cell = {x3, rowRect.top, GetClientRect().right, rowRect.bottom};
    if (x3 >= 0 && !popup->TextExceedsWidth(user.description, cell)) {
        HideHoverPopup();
        return;
    }
    ::MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&cell), 2);
    popup->ShowText(user.description, row, ZC_HOVER_DESCRIPTION, &cell);
}

void ZCRoomUserList::ShowHoverInfo(POINT point) {
    const int32_t row = RowAt(point);
    BCRefPtr<ZCChatUser> user = row >= 0 ? GetItemUser(row) : BCRefPtr<ZCChatUser>();
    if (!user)
        return;
    const ZCUserFields fields = user->GetFields();
    RECT rowRect;
    const int32_t region = HoverRegionAt(row, fields, point.x, rowRect);
    ShowHoverAt(row, fields, region, rowRect);
}

void ZCRoomUserList::ShowHoverAt(int32_t row, const ZCUserFields& fields, int32_t region,
                                 const RECT& rowRect) {
    ZCUserHoverPopup* popup = GetUserHoverPopup();
    if (!popup)
        return;
    SetCapture(Handle());
    if (region == ZC_HOVER_NONE) {
        HideHoverPopup();
        return;
    }
    // The nickname's lines and the description share one region in the popup.
    const int32_t shown = region == ZC_HOVER_NICKNAME ? ZC_HOVER_DESCRIPTION : region;
    if (GetHoverState() == -1 || (GetHoverState() == 0 && popup->IsShown(row, shown)))
        return;
    if (region >= 0 && region < ZC_INTEREST_SLOTS) {
        const ZCUserInterest& interest = fields.interests[region];
        popup->ShowText(ZCInterestHoverText(InterestName(interest.category), interest.text), row,
                        region, nullptr);
    } else if (region == ZC_HOVER_DESCRIPTION) {
        ShowDescriptionHover(row, fields, rowRect);
        if (!popup->IsVisible())
            return;
    } else {
        popup->ShowLines(ZCHoverLines(fields, [this](int16_t c) { return InterestName(c); }), row,
                         ZC_HOVER_DESCRIPTION);
    }
    SetTimer(ZC_TIMER_HIDE, kHideMilliseconds);
}

bool ZCRoomUserList::OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const UINT userAction = RegisterWindowMessageA(ZC_USER_ACTION_MESSAGE);
    if (message == userAction) {
        result = OnUserAction(wParam, lParam);
        return true;
    }
    if (message == WM_MOUSEMOVE)
        OnHoverMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return false;
}
