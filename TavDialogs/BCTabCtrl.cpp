#include "BCTabCtrl.h"

#include "FwGdi.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kIconSlot = 20;
constexpr int kMaxTabText = 100;

// A bold copy of the font selected into the DC.
HFONT BoldCopyOf(HDC dc) {
    LOGFONTA font = {};
    HGDIOBJ current = GetCurrentObject(dc, OBJ_FONT);
    if (!current || !GetObjectA(current, sizeof font, &font))
        return nullptr;
    font.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&font);
}

} // namespace

int BCTabCtrl::InsertItem(int position, TCITEMA item) {
    if (!(item.mask & TCIF_PARAM)) {
        item.mask |= TCIF_PARAM;
        item.lParam = 0;
    }
    return static_cast<int>(SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(position),
                                        reinterpret_cast<LPARAM>(&item)));
}

int BCTabCtrl::InsertItem(int position, const std::string& text, int image, LPARAM value) {
    return InsertItem(position, text, image, value, 0, 0);
}

int BCTabCtrl::InsertItem(int position, const std::string& text, int image, LPARAM value,
                          DWORD state, DWORD stateMask) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM | TCIF_STATE;
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = image;
    item.lParam = value;
    item.dwState = state;
    item.dwStateMask = stateMask;
    return InsertItem(position, item);
}

HIMAGELIST BCTabCtrl::GetImageList() const {
    return reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST));
}

bool BCTabCtrl::DrawItem(DRAWITEMSTRUCT* item) {
    if (!item || item->CtlType != ODT_TAB)
        return false;
    DrawTab(item->hDC, item->rcItem, static_cast<int>(item->itemID),
            (item->itemState & ODS_SELECTED) != 0);
    return true;
}

void BCTabCtrl::DrawTab(HDC dc, const RECT& rect, int index, bool selected) {
    fw::FwDC canvas(dc);
    canvas.FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));

    char text[kMaxTabText + 1] = "";
    TCITEMA tab = {};
    tab.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    tab.pszText = text;
    tab.cchTextMax = sizeof text;
    if (!SendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab)))
        return;
    text[kMaxTabText] = '\0';
    HICON icon = reinterpret_cast<HICON>(tab.lParam);

    fw::FwFont bold(selected ? BoldCopyOf(dc) : nullptr);
    std::string caption = text;
    {
        fw::FwSelect font(dc, bold.Get());
        int slot = (tab.iImage != -1 || icon) ? kIconSlot : 0;
        int textWidth = canvas.GetTextExtent(caption).cx;
        int x = rect.left + (rect.right - rect.left - textWidth - slot) / 2;
        int iconY = rect.top + (rect.bottom - rect.top - kIconSize) / 2 + 2;
        if (icon) {
            DrawIconEx(dc, x, iconY, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
        } else if (tab.iImage != -1) {
            if (HIMAGELIST images = GetImageList())
                ImageList_Draw(images, tab.iImage, dc, x, iconY, ILD_TRANSPARENT);
        }
        RECT textRect = {x + slot, rect.top + 1, rect.right, rect.bottom + 1};
        int mode = canvas.SetBkMode(TRANSPARENT);
        COLORREF color = canvas.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        canvas.DrawText(caption, textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        canvas.SetTextColor(color);
        canvas.SetBkMode(mode);
    }
    if (selected) {
        // Joins the selected tab to the page below it.
        RECT line = {rect.left, rect.bottom - 2, rect.right, rect.bottom - 1};
        canvas.FillSolidRect(line, GetSysColor(COLOR_BTNFACE));
    }
}

void BCTabCtrl::ValidateWindowsBehind() {
    RECT strip = GetWindowRect();
    for (HWND sibling = GetWindow(Handle(), GW_HWNDNEXT); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        RECT rect;
        if (!::IsWindowVisible(sibling) || !::GetWindowRect(sibling, &rect) ||
            !IntersectRect(&rect, &rect, &strip))
            continue;
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
        ValidateRect(Handle(), &rect);
    }
}

// The pages sit behind the strip, where its erasing and painting would cover them: the system
// clips only the windows in front of a window. So the strip leaves out what they show.
LRESULT BCTabCtrl::OnPaintMessage(WPARAM dc, LPARAM) {
    if (!dc)
        ValidateWindowsBehind();
    return Default();
}

bool BCTabCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCTabCtrl> kMessages[] = {
        {WM_PAINT, &BCTabCtrl::OnPaintMessage},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           FwTabStrip::OnMessage(message, wParam, lParam, result);
}
