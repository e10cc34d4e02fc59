#include "ZCColumnListCtrl.h"

#include "FwProfile.h"
#include "ZCChatUser.h"
#include "ZCShownName.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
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
    m_rows.clear();
    m_moved.clear();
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

namespace {

// Labels are spread this far apart, so that rows put in between find room for theirs.
constexpr int64_t kLabelGap = int64_t{1} << 24;
// Labels a run of rows may take below the first row and above the last.
constexpr int64_t kLowestLabel = INT64_MIN / 2;
constexpr int64_t kHighestLabel = INT64_MAX / 2;
// A row just put in sorts before the rows whose keys it ties with, as at the top before a sort.
constexpr int64_t kNewRowLabel = INT64_MIN;

} // namespace

const ZCChatUser* ZCColumnListCtrl::RowUser(int32_t row) const {
    return reinterpret_cast<const ZCChatUser*>(GetItemData(row));
}

const ZCColumnListCtrl::RowEntry* ZCColumnListCtrl::EntryOf(const ZCChatUser* user) const {
    auto found = m_rows.find(user);
    return found == m_rows.end() ? nullptr : &found->second;
}

int ZCColumnListCtrl::CompareEntries(const RowEntry& a, const RowEntry& b) const {
    if (int result = m_order.Compare(a.key, b.key))
        return result;
    return a.label < b.label ? -1 : (b.label < a.label ? 1 : 0);
}

int32_t ZCColumnListCtrl::LowerBound(const RowEntry& entry, int32_t skip) const {
    int32_t first = 0;
    int32_t count = GetItemCount() - (skip >= 0 ? 1 : 0);
    while (count > 0) {
        const int32_t half = count / 2;
        const int32_t middle = first + half;
        const int32_t row = skip >= 0 && middle >= skip ? middle + 1 : middle;
        const RowEntry* other = EntryOf(RowUser(row));
        if (other && CompareEntries(*other, entry) < 0) {
            first = middle + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

int32_t ZCColumnListCtrl::FindItemByData(const ZCChatUser* user) const {
    // Every row comes through InsertUserRow: a user without an entry has none.
    const RowEntry* entry = user ? EntryOf(user) : nullptr;
    if (!entry)
        return -1;
    const int32_t row = LowerBound(*entry);
    if (row < GetItemCount() && RowUser(row) == user)
        return row;
    // A row moved behind the list's back is still found.
    return FindByData(reinterpret_cast<LPARAM>(user));
}

BCRefPtr<ZCChatUser> ZCColumnListCtrl::GetItemUser(int32_t index) const {
    if (index < 0 || index >= GetItemCount())
        return {};
    return BCRefPtr<ZCChatUser>(reinterpret_cast<ZCChatUser*>(GetItemData(index)));
}

void ZCColumnListCtrl::DeleteItemByData(const ZCChatUser* user) {
    const int32_t row = FindItemByData(user);
    if (row >= 0)
        DeleteItem(row);
    m_rows.erase(user);
}

void ZCColumnListCtrl::DeleteAllUserRows() {
    DeleteAllItems();
    m_rows.clear();
    m_moved.clear();
}

// A new sort column or direction orders every row anew. A column outside the columns is the
// nickname's; it is stored as such once rows are compared, as the list's sort callback does.
void ZCColumnListCtrl::EnsureSortedByOrder() {
    auto column = [](const ZCSortOrder& order) {
        return order.column < 0 || order.column >= ZC_COLUMN_COUNT ? ZC_COLUMN_NICKNAME
                                                                   : order.column;
    };
    if (column(m_sortedBy) != column(m_order) || m_sortedBy.ascending != m_order.ascending)
        SortRows();
    if (GetItemCount() > 0)
        m_order.Normalize();
}

void ZCColumnListCtrl::InsertUserRow(const BCRefPtr<ZCChatUser>& user) {
    if (!user)
        return;
    EnsureSortedByOrder();
    RowEntry entry;
    entry.key = user->GetSortKey();
    entry.label = kNewRowLabel;
    // The row's text, the nickname, serves the list's type-ahead search and whoever reads it.
    const int32_t at = InsertItem(LowerBound(entry), ZCShownNickname(user->GetNickname()).c_str(),
                                  reinterpret_cast<LPARAM>(user.Get()));
    if (at < 0)
        return;
    m_rows[user.Get()] = std::move(entry);
    RelabelAfterInsert(at);
}

int32_t ZCColumnListCtrl::RefreshUserRow(int32_t row) {
    const ZCChatUser* user = row >= 0 && row < GetItemCount() ? RowUser(row) : nullptr;
    auto found = user ? m_rows.find(user) : m_rows.end();
    if (found == m_rows.end())
        return row;
    RowEntry& entry = found->second;
    entry.key = user->GetSortKey();
    const int32_t count = GetItemCount();
    if (count > 1)
        m_order.Normalize();
    const RowEntry* before = row > 0 ? EntryOf(RowUser(row - 1)) : nullptr;
    const RowEntry* after = row + 1 < count ? EntryOf(RowUser(row + 1)) : nullptr;
    if ((!before || CompareEntries(*before, entry) < 0) &&
        (!after || CompareEntries(entry, *after) < 0))
        return row;
    // Its label stays: among rows it ties with it stands where the list's sort would put it.
    const int32_t to = LowerBound(entry, row);
    if (to == row)
        return row;
    OnRowsChanging();
    const UINT kept = ListView_GetItemState(Handle(), row, LVIS_SELECTED | LVIS_FOCUSED);
    DeleteItem(row);
    const int32_t at = InsertItem(to, ZCShownNickname(user->GetNickname()).c_str(),
                                  reinterpret_cast<LPARAM>(user));
    if (at < 0) {
        m_rows.erase(found);
        return -1;
    }
    if (kept)
        SetItemState(at, kept, LVIS_SELECTED | LVIS_FOCUSED);
    if (!entry.moved) {
        entry.moved = true;
        m_moved.push_back(user);
    }
    return at;
}

// The rows that moved since the last labels keep theirs until a row is added, as their old
// places decided ties until the list was sorted again; from then on their new places do.
void ZCColumnListCtrl::RelabelAfterInsert(int32_t at) {
    std::vector<int32_t> rows{at};
    for (const ZCChatUser* user : m_moved) {
        auto found = m_rows.find(user);
        if (found == m_rows.end() || !found->second.moved)
            continue;
        found->second.moved = false;
        const int32_t row = FindItemByData(user);
        if (row >= 0)
            rows.push_back(row);
    }
    m_moved.clear();
    const int32_t count = GetItemCount();
    if (rows.size() > 16 && rows.size() * 8 > static_cast<size_t>(count)) {
        RelabelAll();
        return;
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Each run of such rows takes labels spread between the labels of the rows around it.
    for (size_t first = 0; first < rows.size();) {
        size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        const RowEntry* below = rows[first] > 0 ? EntryOf(RowUser(rows[first] - 1)) : nullptr;
        const RowEntry* above = rows[last] + 1 < count ? EntryOf(RowUser(rows[last] + 1)) : nullptr;
        const int64_t low = below ? below->label : kLowestLabel;
        const int64_t high = above ? above->label : kHighestLabel;
        const auto run = static_cast<int64_t>(last - first + 1);
        const int64_t step = high > low ? (high - low) / (run + 1) : 0;
        if (step < 1) {
            RelabelAll();
            return;
        }
        for (size_t i = first; i <= last; ++i) {
            auto found = m_rows.find(RowUser(rows[i]));
            if (found != m_rows.end())
                found->second.label = low + step * static_cast<int64_t>(i - first + 1);
        }
        first = last + 1;
    }
}

void ZCColumnListCtrl::RelabelAll() {
    const int32_t count = GetItemCount();
    for (int32_t row = 0; row < count; ++row) {
        auto found = m_rows.find(RowUser(row));
        if (found != m_rows.end()) {
            found->second.label = kLabelGap * (row + 1);
            found->second.moved = false;
        }
    }
    m_moved.clear();
}

void ZCColumnListCtrl::SortRows() {
    if (GetItemCount() > 1)
        m_order.Normalize();
    SortItems(&ZCColumnListCtrl::CompareUsers, reinterpret_cast<LPARAM>(this));
    m_sortedBy = m_order;
    RelabelAll();
}

int CALLBACK ZCColumnListCtrl::CompareUsers(LPARAM first, LPARAM second, LPARAM list) {
    auto* self = reinterpret_cast<ZCColumnListCtrl*>(list);
    if (!self)
        return 0;
    const auto* a = reinterpret_cast<const ZCChatUser*>(first);
    const auto* b = reinterpret_cast<const ZCChatUser*>(second);
    const RowEntry* entryA = self->EntryOf(a);
    const RowEntry* entryB = self->EntryOf(b);
    if (entryA && entryB)
        return self->CompareEntries(*entryA, *entryB);
    return self->m_order.Compare(a, b);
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
