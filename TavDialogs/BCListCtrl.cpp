#include "BCListCtrl.h"

#include "BCTextFit.h"
#include "FwGdi.h"
#include "ZCEntryGuard.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kIconSize = 16;
constexpr size_t kMaxCellText = 255;

struct SortOrder {
    BCListCtrl* list;
    int column;
    bool ascending;
};

// The decimal value of a text of digits only; false for anything else.
bool AsNumber(const std::string& text, unsigned long long& value) {
    if (text.empty() || text.size() > 19 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

int CompareTexts(const std::string& a, const std::string& b) {
    unsigned long long x = 0;
    unsigned long long y = 0;
    if (AsNumber(a, x) && AsNumber(b, y))
        return x < y ? -1 : (x > y ? 1 : 0);
    return lstrcmpiA(a.c_str(), b.c_str());
}

} // namespace

BCListCtrl::BCListCtrl() : m_widths(0, 0) {}

int BCListCtrl::AddColumn(const std::string& text, int format, int width, int subItem) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.iSubItem = subItem;
    column.pszText = const_cast<char*>(text.c_str());
    int index = static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(m_columnCount),
                                             reinterpret_cast<LPARAM>(&column)));
    if (index < 0)
        return -1;
    ++m_columnCount;
    m_widths.Add(width);
    return index;
}

void BCListCtrl::DeleteAllColumns() {
    for (int column = m_columnCount - 1; column >= 0; --column)
        SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column));
    m_columnCount = 0;
    m_widths.RemoveAll();
}

int BCListCtrl::TrackedColumnWidth(int column) const {
    return column >= 0 && column < m_widths.GetCount() ? m_widths[column] : 0;
}

int BCListCtrl::SetItem(int row, int column, LPARAM data, int image) {
    if (column == 0) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = row;
        item.pszText = LPSTR_TEXTCALLBACKA;
        item.iImage = image;
        item.lParam = data;
        return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = LPSTR_TEXTCALLBACKA;
    return SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))
               ? row
               : -1;
}

int BCListCtrl::GetSelectedItem() const {
    return GetNextItem(-1, LVNI_SELECTED);
}

LPARAM BCListCtrl::GetSelectedItemData() const {
    int row = GetSelectedItem();
    return row < 0 ? 0 : GetItemData(row);
}

void BCListCtrl::SelectItem(int index) {
    m_selected = index;
    SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Invalidate(false);
    UpdateWindow(Handle());
}

void BCListCtrl::LockRedraw(bool unlock) {
    if (!unlock) {
        if (m_lockCount++ == 0)
            SendMessage(WM_SETREDRAW, FALSE);
        return;
    }
    if (--m_lockCount > 0)
        return;
    m_lockCount = 0;
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
}

int CALLBACK BCListCtrl::CompareRows(LPARAM a, LPARAM b, LPARAM sort) {
    // Called from inside the list view: nothing may leave it.
    const SortOrder& order = *reinterpret_cast<const SortOrder*>(sort);
    return ZCGuardEntry(0, 0, [&] {
        int result = CompareTexts(order.list->GetCellText(a, order.column),
                                  order.list->GetCellText(b, order.column));
        return order.ascending ? result : -result;
    });
}

void BCListCtrl::SortByColumn(int column, bool ascending) {
    if (column < 0 || column >= m_columnCount)
        return;
    SortOrder order{this, column, ascending};
    SortItems(&CompareRows, reinterpret_cast<LPARAM>(&order));
    m_sortColumn = column;
    m_sortAscending = ascending;
    // The remembered row number no longer names the row it was.
    m_selected = GetSelectedItem();
    Invalidate();
}

void BCListCtrl::DeleteAllItems() {
    FwListView::DeleteAllItems();
    m_selected = -1;
}

bool BCListCtrl::CompactText(HDC dc, char* text, size_t bufferSize, int width) {
    return BCFitTextToWidth(text, bufferSize, width, [dc](const char* part, size_t length) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, part, static_cast<int>(length), &size);
        return static_cast<int>(size.cx);
    });
}

bool BCListCtrl::DrawItem(DRAWITEMSTRUCT* item) {
    if (!item || item->CtlType != ODT_LISTVIEW)
        return false;
    int row = static_cast<int>(item->itemID);
    LVITEMA state = {};
    state.mask = LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    state.iItem = row;
    state.stateMask = LVIS_SELECTED;
    if (!SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&state)))
        return true;
    bool showsSelection = GetFocus() == Handle() || (GetStyle() & LVS_SHOWSELALWAYS);
    bool highlighted = showsSelection && ((state.state & LVIS_SELECTED) || row == m_selected);
    fw::FwDC dc(item->hDC);
    COLORREF textColor =
        dc.SetTextColor(GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    COLORREF backColor = dc.SetBkColor(GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, LVSIL_SMALL));
    int left = item->rcItem.left;
    for (int column = 0; column < m_widths.GetCount(); ++column) {
        RECT cell = {left, item->rcItem.top, left + m_widths[column], item->rcItem.bottom};
        left = cell.right;
        DrawCell(item->hDC, cell, state.lParam, column, state.iImage, images);
    }
    dc.SetTextColor(textColor);
    dc.SetBkColor(backColor);
    return true;
}

void BCListCtrl::DrawCell(HDC dc, const RECT& cell, LPARAM data, int column, int rowImage,
                          HIMAGELIST images) {
    HICON icon = GetCellIcon(data, column);
    int image = -1;
    if (!icon) {
        image = GetCellImage(data, column);
        if (column == 0 && image == -1)
            image = rowImage;
    }
    int iconWidth = 0;
    if (icon) {
        iconWidth = kIconSize;
    } else if (image >= 0 && images) {
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(images, &width, &height);
        iconWidth = width;
    }
    char text[kMaxCellText + 1] = "";
    std::string cellText = GetCellText(data, column);
    std::strncpy(text, cellText.c_str(), kMaxCellText);
    CompactText(dc, text, sizeof text, cell.right - cell.left - iconWidth);
    ExtTextOutA(dc, cell.left + iconWidth + 2, cell.top + 1, ETO_OPAQUE | ETO_CLIPPED, &cell, text,
                static_cast<UINT>(std::strlen(text)), nullptr);
    if (icon)
        DrawIconEx(dc, cell.left, cell.top, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    else if (image >= 0 && images)
        ImageList_Draw(images, image, dc, cell.left, cell.top, ILD_TRANSPARENT);
}

void BCListCtrl::AnswerDisplayInfo(NMLVDISPINFOA* info) {
    if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0)
        return;
    std::string text = GetCellText(GetItemData(info->item.iItem), info->item.iSubItem);
    lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
}

bool BCListCtrl::OnReflectedNotify(NMHDR* header, LRESULT& result) {
    switch (header->code) {
    case LVN_GETDISPINFOA:
        AnswerDisplayInfo(reinterpret_cast<NMLVDISPINFOA*>(header));
        result = 0;
        return true;
    case LVN_COLUMNCLICK: {
        int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
        SortByColumn(column, column == m_sortColumn ? !m_sortAscending : true);
        return false; // the owner may want to know as well
    }
    default:
        return false;
    }
}

bool BCListCtrl::OnNotify(NMHDR* header, LRESULT& result) {
    if (header->hwndFrom == GetHeader() &&
        (header->code == HDN_ITEMCHANGEDA || header->code == HDN_ITEMCHANGEDW))
        PostMessage(ZM_COLUMN_WIDTH_CHANGED, reinterpret_cast<WPARAM>(header->hwndFrom),
                    reinterpret_cast<NMHEADERA*>(header)->iItem);
    return false; // the list view follows its header itself
}

LRESULT BCListCtrl::OnColumnWidthChanged(WPARAM header, LPARAM column) {
    if (column < 0 || column >= m_widths.GetCount())
        return 0;
    HDITEMA item = {};
    item.mask = HDI_WIDTH;
    if (::SendMessageA(reinterpret_cast<HWND>(header), HDM_GETITEMA, static_cast<WPARAM>(column),
                       reinterpret_cast<LPARAM>(&item)))
        m_widths[static_cast<int32_t>(column)] = item.cxy;
    Invalidate();
    return 0;
}

LRESULT BCListCtrl::OnSysKeyDown(WPARAM key, LPARAM) {
    if (key != VK_F10 || GetKeyState(VK_SHIFT) >= 0)
        return Default();
    // The context menu opens where the mouse is, as a right click there would open it.
    POINT cursor = {};
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    PostMessage(WM_RBUTTONDOWN, MK_SHIFT, MAKELPARAM(cursor.x, cursor.y));
    return 0;
}

bool BCListCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCListCtrl> kMessages[] = {
        {ZM_COLUMN_WIDTH_CHANGED, &BCListCtrl::OnColumnWidthChanged},
        {WM_SYSKEYDOWN, &BCListCtrl::OnSysKeyDown},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           FwListView::OnMessage(message, wParam, lParam, result);
}
