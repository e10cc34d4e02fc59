#include "ZCColumnListCtrl.h"

#include "FwProfile.h"
#include "ZCChatUser.h"
#include "ZCShownName.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

ZCColumnListCtrl::ZCColumnListCtrl()
    : m_normalBrush(CreateSolidBrush(kNormalColor)),
      m_selectionBrush(CreateSolidBrush(kSelectionColor)) {}

bool ZCColumnListCtrl::AttachHeader() {
    if (m_header.IsBound())
        return true;
    HWND header = GetDlgItem(0);
    if (!header || !m_header.Subclass(header))
        return false;
    m_header.SetBoldFont(true);
    m_profileSection = kProfileSection;
    m_profileEntry = kProfileEntry;
    m_saveWidths = true;
    return true;
}

int ZCColumnListCtrl::OnCreate(CREATESTRUCTA* create) {
    if (fw::FwListView::OnCreate(create) == -1)
        return -1;
    return AttachHeader() ? 0 : -1;
}

void ZCColumnListCtrl::PreSubclassWindow() {
    fw::FwListView::PreSubclassWindow();
    // Created here: the header comes with the list's creation, so OnCreate subclasses it.
    if (!m_inCreate)
        AttachHeader();
}

void ZCColumnListCtrl::OnDestroy() {
    if (m_saveWidths)
        SaveColumnWidths();
    fw::FwListView::OnDestroy();
}

std::string ZCColumnListCtrl::FormatColumnWidths() const {
    std::string widths;
    int count = m_header.IsBound() ? m_header.GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        char width[16];
        std::snprintf(width, sizeof width, "%d,", GetColumnWidth(i));
        widths += width;
    }
    return widths;
}

void ZCColumnListCtrl::SaveColumnWidths() {
    fw::FwWriteProfileString(m_profileSection, m_profileEntry, FormatColumnWidths());
}

int32_t ZCColumnListCtrl::FindItemByData(const ZCChatUser* user) const {
    return user ? FindByData(reinterpret_cast<LPARAM>(user)) : -1;
}

BCRefPtr<ZCChatUser> ZCColumnListCtrl::GetItemUser(int32_t index) const {
    if (index < 0 || index >= GetItemCount())
        return {};
    return BCRefPtr<ZCChatUser>(reinterpret_cast<ZCChatUser*>(GetItemData(index)));
}

bool ZCColumnListCtrl::RowsInOrder() const {
    return m_rowsInOrder && m_sortedBy.column == m_order.column &&
           m_sortedBy.ascending == m_order.ascending;
}

int32_t ZCColumnListCtrl::LowerBound(const ZCChatUser* user) {
    int32_t first = 0;
    int32_t count = GetItemCount();
    while (count > 0) {
        const int32_t half = count / 2;
        const int32_t middle = first + half;
        if (m_order.Compare(reinterpret_cast<const ZCChatUser*>(GetItemData(middle)), user) < 0) {
            first = middle + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

void ZCColumnListCtrl::DeleteItemByData(const ZCChatUser* user) {
    if (!user)
        return;
    int32_t row = -1;
    if (RowsInOrder()) {
        // Users that sort alike stand together from their lower bound on.
        const int32_t count = GetItemCount();
        for (int32_t at = LowerBound(user); at < count; ++at) {
            const auto* other = reinterpret_cast<const ZCChatUser*>(GetItemData(at));
            if (other == user) {
                row = at;
                break;
            }
            if (m_order.Compare(other, user) != 0)
                break;
        }
    }
    if (row < 0)
        row = FindItemByData(user);
    if (row >= 0)
        DeleteItem(row);
}

void ZCColumnListCtrl::InsertUserRow(const BCRefPtr<ZCChatUser>& user) {
    if (!user)
        return;
    // The row is drawn from the user; its text, the nickname, serves the list's type-ahead
    // search and whoever reads the list. Before the users it sorts alike with, as a row put at
    // the top and sorted with the others would stand.
    const bool inOrder = RowsInOrder();
    const int32_t at = inOrder ? LowerBound(user.Get()) : 0;
    if (InsertItem(at, ZCShownNickname(user->GetNickname()).c_str(),
                   reinterpret_cast<LPARAM>(user.Get())) >= 0 &&
        !inOrder)
        SortRows();
}

void ZCColumnListCtrl::SortRows() {
    SortItems(&ZCColumnListCtrl::CompareUsers, reinterpret_cast<LPARAM>(this));
    m_sortedBy = m_order;
    m_rowsInOrder = true;
}

int CALLBACK ZCColumnListCtrl::CompareUsers(LPARAM first, LPARAM second, LPARAM list) {
    auto* self = reinterpret_cast<ZCColumnListCtrl*>(list);
    if (!self)
        return 0;
    return self->m_order.Compare(reinterpret_cast<const ZCChatUser*>(first),
                                 reinterpret_cast<const ZCChatUser*>(second));
}

void ZCColumnListCtrl::OnHeaderItemClick(int32_t column) {
    m_order.Click(column);
    SortRows();
    m_header.SetSortColumn(m_order.column, m_order.ascending);
}

bool ZCColumnListCtrl::OnNotify(NMHDR* header, LRESULT& result) {
    if (header && m_header.IsBound() && header->hwndFrom == m_header.Handle() &&
        (header->code == HDN_ITEMCLICKA || header->code == HDN_ITEMCLICKW)) {
        auto* click = reinterpret_cast<NMHEADERA*>(header);
        if (click->iButton == 0)
            OnHeaderItemClick(click->iItem);
        result = 0;
        return true;
    }
    return fw::FwListView::OnNotify(header, result);
}

bool ZCColumnListCtrl::MeasureItem(MEASUREITEMSTRUCT* item) {
    if (!item || item->CtlType != ODT_LISTVIEW)
        return false;
    fw::FwClientDC dc(Handle());
    HFONT font = GetFont();
    fw::FwSelect select(dc.Handle(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc.Handle(), &metrics);
    item->itemHeight = static_cast<UINT>(std::max<LONG>(metrics.tmHeight + 1, 16));
    return true;
}
