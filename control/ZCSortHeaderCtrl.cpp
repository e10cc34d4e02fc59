#include "ZCSortHeaderCtrl.h"

#include <commctrl.h>

void ZCSortHeaderCtrl::SetBoldFont(bool on) {
    if (on) {
        m_font.Reset(CreateFontA(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, "Tahoma"));
        SetFont(m_font.Get(), true);
    }
    m_boldFont = on;
}

int32_t ZCSortHeaderCtrl::SetSortColumn(int32_t column, bool ascending) {
    int32_t previous = m_sortColumn;
    m_sortColumn = column;
    m_ascending = ascending;
    HDITEMA item = {};
    item.mask = HDI_FORMAT;
    if (column >= 0 && GetItem(column, item) && !(item.fmt & HDF_BITMAP)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(column, item);
    }
    Invalidate();
    return previous;
}

bool ZCSortHeaderCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == HDM_LAYOUT) {
        // Two pixels wider than asked, so that no gap shows at the list's right edge.
        result = Default();
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (result && layout && layout->pwpos)
            layout->pwpos->cx += 2;
        return true;
    }
    if (message == WM_ERASEBKGND) {
        result = 1; // painted whole in OnPaint
        return true;
    }
    return fw::FwHeader::OnMessage(message, wParam, lParam, result);
}

void ZCSortHeaderCtrl::OnPaint() {
    fw::FwPaintDC paint(Handle());
    RECT client = GetClientRect();
    int width = client.right - client.left;
    int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return;
    // Off screen first: the items are drawn over the background without flicker.
    fw::FwMemoryDC memory(paint.Handle(), width, height);
    memory.FillSolidRect(client, kBackground);
    CallDefault(WM_PAINT, reinterpret_cast<WPARAM>(memory.Handle()), 0);
    // Beyond the last item the control paints a background of its own choosing.
    RECT rest = client;
    int count = GetItemCount();
    RECT last = {};
    if (count > 0 && SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(count - 1),
                                 reinterpret_cast<LPARAM>(&last)))
        rest.left = last.right;
    if (rest.left < rest.right)
        memory.FillSolidRect(rest, kBackground);
    paint.BitBlt(0, 0, width, height, memory.Handle(), 0, 0);
}

bool ZCSortHeaderCtrl::DrawItem(DRAWITEMSTRUCT* draw) {
    if (!draw || draw->CtlType != ODT_HEADER)
        return false;
    HDC dc = draw->hDC;
    RECT rect = draw->rcItem;
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));

    HFONT font = m_boldFont && m_font ? m_font.Get() : GetFont();
    fw::FwSelect selectFont(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    SIZE blank = {};
    GetTextExtentPoint32A(dc, " ", 1, &blank);
    const int unit = 2 * blank.cx;
    const bool sorted = static_cast<int32_t>(draw->itemID) == m_sortColumn;

    RECT text = rect;
    if (draw->itemState & ODS_SELECTED) {
        OffsetRect(&text, 1, 0);
        text.top += 2;
    }
    if (sorted)
        text.right -= 3 * unit;
    InflateRect(&text, -unit, 0);
    if (text.right > text.left) {
        char label[256] = {};
        HDITEMA item = {};
        item.mask = HDI_TEXT | HDI_FORMAT;
        item.pszText = label;
        item.cchTextMax = sizeof label;
        GetItem(static_cast<int>(draw->itemID), item);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP;
        switch (item.fmt & HDF_JUSTIFYMASK) {
        case HDF_CENTER:
            format |= DT_CENTER;
            break;
        case HDF_RIGHT:
            format |= DT_RIGHT;
            break;
        default:
            format |= DT_LEFT;
            break;
        }
        int mode = SetBkMode(dc, TRANSPARENT);
        COLORREF color = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextA(dc, label, -1, &text, format);
        SetTextColor(dc, color);
        SetBkMode(dc, mode);
    }
    if (sorted)
        DrawSortMark(dc, rect, unit);
    return true;
}

// A triangle of the unit's width at the item's right end, lit from the top left.
void ZCSortHeaderCtrl::DrawSortMark(HDC dc, const RECT& item, int unit) const {
    const int left = item.right - 2 * unit - unit / 2;
    const int right = left + unit;
    const int middle = (left + right) / 2;
    const int top = item.top + unit - 1;
    const int bottom = item.bottom - unit;
    if (right <= left || bottom <= top)
        return;
    fw::FwPen light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
    fw::FwPen shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    const int apex = m_ascending ? top : bottom;
    const int base = m_ascending ? bottom : top;
    {
        fw::FwSelect pen(dc, shadow.Get());
        MoveToEx(dc, middle, apex, nullptr);
        LineTo(dc, left, base);
        if (!m_ascending) {
            MoveToEx(dc, left, base, nullptr);
            LineTo(dc, right, base);
        }
    }
    fw::FwSelect pen(dc, light.Get());
    MoveToEx(dc, middle, apex, nullptr);
    LineTo(dc, right, base);
    if (m_ascending) {
        MoveToEx(dc, left, base, nullptr);
        LineTo(dc, right + 1, base);
    }
}
