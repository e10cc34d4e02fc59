#include "BCMenu.h"

#include "BCMenuBanner.h"
#include "BCTextUtil.h"
#include "BCWindowConstants.h"
#include "FwGdi.h"
#include "FwThread.h"
#include "FwWindow.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

// The DC items are measured on: the main window's, else the screen's.
class MeasureDC {
public:
    MeasureDC() : m_window(GetMainWindow()), m_dc(GetDC(m_window)) {}
    ~MeasureDC() { ReleaseDC(m_window, m_dc); }
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    HDC Handle() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

SIZE Extent(HDC dc, const char* text) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, text ? text : "", text ? lstrlenA(text) : 0, &size);
    return size;
}

void FillLine(HDC dc, int left, int right, int y, COLORREF color) {
    if (right > left)
        fw::FwDC(dc).FillSolidRect(RECT{left, y, right, y + 1}, color);
}

// The mark of a checked item, in the colours the pictures of the frames and dialogs use.
constexpr COLORREF kMarkInk = RGB(0, 51, 102);
constexpr COLORREF kMarkPaper = RGB(204, 228, 255);

bool IsRadioItem(const DRAWITEMSTRUCT* item) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoA(reinterpret_cast<HMENU>(item->hwndItem), item->itemID, FALSE, &info) &&
           (info.fType & MFT_RADIOCHECK) != 0;
}

// A framed box behind the icon's place; an item without an icon gets a tick or, as one of a
// group, a dot in it. Drawn by hand: the system's menu glyphs need a font that may be missing.
void DrawCheckMark(HDC dc, int iconX, int iconY, bool radio, bool hasIcon) {
    fw::FwDC target(dc);
    const int size = kBCMenuIconSize;
    target.FillSolidRect(RECT{iconX - 2, iconY - 1, iconX + size + 2, iconY + size + 1}, kMarkInk);
    target.FillSolidRect(RECT{iconX - 1, iconY, iconX + size + 1, iconY + size}, kMarkPaper);
    if (hasIcon)
        return;
    if (radio) {
        target.FillSolidRect(RECT{iconX + 6, iconY + 5, iconX + 10, iconY + 11}, kMarkInk);
        target.FillSolidRect(RECT{iconX + 5, iconY + 6, iconX + 11, iconY + 10}, kMarkInk);
        return;
    }
    // A tick two pixels thick: down from (3, 7) to (6, 10), then up to (12, 4).
    for (int k = 0; k <= 3; ++k)
        target.FillSolidRect(RECT{iconX + 3 + k, iconY + 7 + k, iconX + 4 + k, iconY + 9 + k},
                             kMarkInk);
    for (int k = 1; k <= 6; ++k)
        target.FillSolidRect(RECT{iconX + 6 + k, iconY + 10 - k, iconX + 7 + k, iconY + 12 - k},
                             kMarkInk);
}

} // namespace

HWND GetMainWindow() {
    fw::FwThread* thread = fw::FwThread::Current();
    fw::FwWindow* window = thread ? thread->MainWindow() : nullptr;
    return window ? window->Handle() : nullptr;
}

BCSeperatorMenuItem::BCSeperatorMenuItem(UINT id, const char* text, HFONT font, DWORD flags)
    : m_id(id), m_font(font), m_text(text ? text : ""), m_hasText(text != nullptr), m_flags(flags) {
}

BCSeperatorMenuItem::BCSeperatorMenuItem(UINT id, const char* text, HBITMAP banner, HFONT font,
                                         int itemHeight, DWORD flags)
    : BCSeperatorMenuItem(id, text, font, flags) {
    m_banner = banner;
    BITMAP shape = {};
    if (banner && GetObjectA(banner, sizeof shape, &shape)) {
        m_bannerWidth = shape.bmWidth;
        m_bannerHeight = shape.bmHeight;
    }
    m_itemHeight = itemHeight ? itemHeight : m_bannerHeight;
}

BCSeperatorMenuItem::~BCSeperatorMenuItem() = default;

SIZE BCSeperatorMenuItem::MeasureText(const char* text, HFONT font) {
    MeasureDC dc;
    fw::FwSelect select(dc.Handle(), font);
    return Extent(dc.Handle(), text);
}

RECT BCSeperatorMenuItem::DrawBannerBand(HDC dc, const RECT& item, int menuHeight) const {
    RECT rest = item;
    if (!m_banner)
        return rest;
    int itemHeight = item.bottom - item.top;
    BCBannerSlice slice = BCComputeBannerSlice(menuHeight, m_bannerHeight, m_itemHeight,
                                               item.top - m_menuOrigin, item.bottom - m_menuOrigin);
    fw::FwDC target(dc);
    target.FillSolidRect(RECT{item.left, item.top, item.left + m_bannerWidth, item.bottom},
                         RGB(0, 0, 0));
    // Only rows the banner has are copied; the rest of the column stays black.
    int first = std::max(slice.sourceY, 0);
    int last = std::min(slice.sourceY + slice.copiedRows, m_bannerHeight);
    if (slice.copiedRows > 0 && last > first) {
        fw::FwMemoryDC source(dc);
        fw::FwSelect select(source.Handle(), m_banner);
        int destY = item.top + slice.blackRows + (first - slice.sourceY);
        int rows = std::min(last - first, static_cast<int>(item.bottom) - destY);
        if (rows > 0 && slice.blackRows < itemHeight)
            target.BitBlt(item.left, destY, m_bannerWidth, rows, source.Handle(), 0, first);
    }
    rest.left += m_bannerWidth;
    return rest;
}

void BCSeperatorMenuItem::Draw(HDC dc, const DRAWITEMSTRUCT* item, int menuHeight) {
    RECT rect = DrawBannerBand(dc, item->rcItem, menuHeight);
    fw::FwSelect font(dc, m_font);
    int w = rect.right - rect.left;
    int h = rect.bottom - rect.top;
    SIZE text = Extent(dc, m_hasText ? m_text.c_str() : "");
    int tw = m_hasText ? text.cx : 0;
    int tx = rect.left + std::max(0, (w - tw) / 2);
    int middle = rect.top + h / 2;
    fw::FwDC(dc).FillSolidRect(rect, GetSysColor(COLOR_MENU));
    if ((m_hasText ? w - tw - 1 : w - tw) / 2 > 1) {
        // Without a caption the two segments meet: one unbroken line.
        int gap = m_hasText ? 2 : 0;
        for (int i = 0; i < 2; ++i) {
            COLORREF color = GetSysColor(i == 0 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
            FillLine(dc, rect.left + 1, tx - gap, middle + i, color);
            FillLine(dc, tx + tw + gap, rect.left + w - 1, middle + i, color);
        }
    }
    if (m_hasText && !m_text.empty()) {
        COLORREF previousColor = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        int previousMode = SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, tx, rect.top + (h - text.cy) / 2, m_text.c_str(),
                 static_cast<int>(m_text.size()));
        SetBkMode(dc, previousMode);
        SetTextColor(dc, previousColor);
    }
}

int BCSeperatorMenuItem::GetWidth() {
    if (!m_hasText)
        return 2;
    return MeasureText(m_text.c_str(), m_font).cx + 2;
}

int BCSeperatorMenuItem::GetHeight() {
    return MeasureText(m_hasText ? m_text.c_str() : "", m_font).cy + 2;
}

BCMenuItem::BCMenuItem(UINT id, const char* text, HIMAGELIST images, int imageIndex, HBITMAP banner,
                       int itemHeight)
    : BCSeperatorMenuItem(id, text, banner, nullptr, itemHeight, 0), m_imageIndex(imageIndex),
      m_images(images), m_subMenu(nullptr), m_icon(nullptr) {}

BCMenuItem::BCMenuItem(UINT id, const char* text, HIMAGELIST images, int imageIndex,
                       ZIMenu* subMenu)
    : BCSeperatorMenuItem(id, text, nullptr, 0), m_imageIndex(imageIndex), m_images(images),
      m_subMenu(subMenu), m_icon(nullptr) {}

BCMenuItem::BCMenuItem(UINT id, const char* text, HICON icon, ZIMenu* subMenu)
    : BCSeperatorMenuItem(id, text, nullptr, 0), m_imageIndex(-1), m_images(nullptr),
      m_subMenu(subMenu), m_icon(icon) {}

BCMenuItem::~BCMenuItem() {
    if (m_subMenu)
        m_subMenu->Release();
}

void BCMenuItem::Draw(HDC dc, const DRAWITEMSTRUCT* item, int menuHeight) {
    RECT rect = DrawBannerBand(dc, item->rcItem, menuHeight);
    UINT state = item->itemState;
    bool selected = (state & ODS_SELECTED) != 0;
    COLORREF background, textColor;
    if (state & (ODS_GRAYED | ODS_DISABLED)) {
        background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
        textColor = GetSysColor(COLOR_GRAYTEXT);
    } else if (selected) {
        background = GetSysColor(COLOR_HIGHLIGHT);
        textColor = RGB(255, 255, 255);
    } else {
        background = GetSysColor(COLOR_MENU);
        textColor = GetSysColor(COLOR_MENUTEXT);
    }
    fw::FwDC(dc).FillSolidRect(rect, background);
    int h = rect.bottom - rect.top;
    int iconX = rect.left + 5;
    int iconY = rect.top + (h - kBCMenuIconSize) / 2;
    if (state & ODS_CHECKED)
        DrawCheckMark(dc, iconX, iconY, IsRadioItem(item), m_images || m_icon);
    if (m_images)
        ImageList_Draw(m_images, m_imageIndex, dc, iconX, iconY, ILD_TRANSPARENT);
    else if (m_icon)
        DrawIconEx(dc, iconX, iconY, m_icon, kBCMenuIconSize, kBCMenuIconSize, 0, nullptr,
                   DI_NORMAL);
    if (!m_hasText)
        return;
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    const bool iconColumn = m_images || m_icon || (state & ODS_CHECKED);
    int x = rect.left + 5 + (iconColumn ? kBCMenuIconSize : 0) + 5;
    int y = rect.top + (h - metrics.tmHeight) / 2;
    COLORREF previousColor = SetTextColor(dc, textColor);
    int previousMode = SetBkMode(dc, TRANSPARENT);
    int length = static_cast<int>(m_text.size());
    TextOutA(dc, x, y, m_text.c_str(), length);
    if (state & ODS_DEFAULT)
        TextOutA(dc, x + 1, y, m_text.c_str(), length);
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColor);
}

int BCMenuItem::GetWidth() {
    NONCLIENTMETRICSA metrics;
    fw::FwFont font;
    if (fw::FwNonClientMetrics(metrics))
        font.Reset(CreateFontIndirectA(&metrics.lfMenuFont));
    int width = MeasureText(m_hasText ? m_text.c_str() : "", font.Get()).cx + 28;
    if (m_banner)
        width += m_bannerWidth + 9;
    return width;
}

int BCMenuItem::GetHeight() {
    return std::max(kBCMenuIconSize, GetSystemMetrics(SM_CYMENUSIZE));
}

BCMenu::BCMenu() : m_origin(INT_MAX) {}

BCMenu::~BCMenu() {
    // The items go before the menu: each releases its sub-menu, which must not have been
    // destroyed with this menu already. So the menu lets go of its items first.
    if (Handle()) {
        while (GetMenuItemCount(Handle()) > 0 && RemoveMenu(Handle(), 0, MF_BYPOSITION)) {
        }
    }
    m_items.DeleteAll();
}

ZIMenu* BCMenu::NewMenu() {
    BCMenu* menu = new (std::nothrow) BCMenu;
    if (menu && !menu->CreatePopup()) {
        delete menu;
        menu = nullptr;
    }
    return menu;
}

void BCMenu::Release() {
    delete this;
}

HMENU BCMenu::HandleOf(ZIMenu* menu) {
    BCMenu* own = dynamic_cast<BCMenu*>(menu);
    return own ? own->Handle() : nullptr;
}

bool BCMenu::AppendOwned(BCSeperatorMenuItem* item, UINT flags, UINT_PTR idOrMenu) {
    if (!Handle() ||
        !AppendMenuA(Handle(), flags | MF_OWNERDRAW, idOrMenu, reinterpret_cast<LPCSTR>(item))) {
        delete item;
        return false;
    }
    m_items.Add(item);
    return true;
}

void BCMenu::AddItem(UINT id, const char* text, HIMAGELIST images, int imageIndex, BOOL grayed,
                     HBITMAP banner) {
    if (AppendOwned(new BCMenuItem(id, text, images, imageIndex, banner, 0), 0, id))
        EnableMenuItem(Handle(), id, MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
}

void BCMenu::AddIconItem(UINT id, const char* text, HICON icon, BOOL grayed, int) {
    if (AppendOwned(new BCMenuItem(id, text, icon, nullptr), 0, id))
        EnableMenuItem(Handle(), id, MF_BYCOMMAND | (grayed ? MF_GRAYED : MF_ENABLED));
}

void BCMenu::AddSubMenu(UINT id, const char* text, HIMAGELIST images, int imageIndex,
                        ZIMenu* subMenu, BOOL grayed, int) {
    HMENU handle = HandleOf(subMenu);
    // A popup item needs a menu handle; a sub-menu without one would make an item that opens
    // nothing. Ownership passed in either way.
    if (!handle) {
        if (subMenu)
            subMenu->Release();
        return;
    }
    if (AppendOwned(new BCMenuItem(id, text, images, imageIndex, subMenu), MF_POPUP,
                    reinterpret_cast<UINT_PTR>(handle)))
        EnableMenuItem(Handle(), static_cast<UINT>(GetMenuItemCount(Handle()) - 1),
                       MF_BYPOSITION | (grayed ? MF_GRAYED : MF_ENABLED));
}

void BCMenu::AddIconSubMenu(UINT id, const char* text, HICON icon, ZIMenu* subMenu, BOOL grayed,
                            int) {
    HMENU handle = HandleOf(subMenu);
    if (!handle) {
        if (subMenu)
            subMenu->Release();
        return;
    }
    if (AppendOwned(new BCMenuItem(id, text, icon, subMenu), MF_POPUP,
                    reinterpret_cast<UINT_PTR>(handle)))
        EnableMenuItem(Handle(), static_cast<UINT>(GetMenuItemCount(Handle()) - 1),
                       MF_BYPOSITION | (grayed ? MF_GRAYED : MF_ENABLED));
}

void BCMenu::AddCaption(const char* text, int, HBITMAP banner) {
    BCSeperatorMenuItem* item = banner ? new BCSeperatorMenuItem(0, text, banner, nullptr, 0, 0)
                                       : new BCSeperatorMenuItem(0, text, nullptr, 0);
    AppendOwned(item, MF_DISABLED, 0);
}

void BCMenu::MeasureItem(MEASUREITEMSTRUCT* measure) {
    auto* item = reinterpret_cast<BCSeperatorMenuItem*>(measure->itemData);
    if (!item)
        return;
    if (measure->itemID == m_resetId) {
        m_menuHeight = 0;
        m_origin = INT_MAX;
    }
    measure->itemWidth = static_cast<UINT>(std::max(0, item->GetWidth()));
    measure->itemHeight = static_cast<UINT>(std::max(0, item->GetHeight()));
    m_menuHeight += static_cast<int>(measure->itemHeight);
}

void BCMenu::DrawItem(DRAWITEMSTRUCT* draw) {
    auto* item = reinterpret_cast<BCSeperatorMenuItem*>(draw->itemData);
    if (!item)
        return;
    if (static_cast<int32_t>(draw->itemID) == m_defaultId)
        draw->itemState |= ODS_DEFAULT;
    // Banner rows count from the first item's top, which the system need not place at 0.
    m_origin = std::min(m_origin, static_cast<int>(draw->rcItem.top));
    item->SetMenuOrigin(m_origin);
    item->Draw(draw->hDC, draw, m_menuHeight);
}

bool BCMenu::AppendStringItem(UINT stringId, ZIMenu* subMenu) {
    std::string text = LoadResourceString(stringId);
    if (!subMenu)
        return AppendMenuA(Handle(), MF_STRING, stringId, text.c_str()) != FALSE;
    HMENU handle = HandleOf(subMenu);
    return handle && AppendMenuA(Handle(), MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(handle),
                                 text.c_str()) != FALSE;
}

bool BCMenu::AppendOwnerDrawItem(UINT id, BCSeperatorMenuItem* item) {
    return AppendMenuA(Handle(), MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(item)) != FALSE;
}

bool BCMenu::AppendOwnerDrawDisabled(UINT id, BCSeperatorMenuItem* item) {
    return AppendMenuA(Handle(), MF_OWNERDRAW | MF_DISABLED, id, reinterpret_cast<LPCSTR>(item)) !=
           FALSE;
}

bool BCMenu::AppendOwnerDrawPopup(BCSeperatorMenuItem* item, ZIMenu* subMenu) {
    HMENU handle = HandleOf(subMenu);
    return handle &&
           AppendMenuA(Handle(), MF_OWNERDRAW | MF_POPUP, reinterpret_cast<UINT_PTR>(handle),
                       reinterpret_cast<LPCSTR>(item)) != FALSE;
}

bool BCMenu::AppendSeparator() {
    return AppendMenuA(Handle(), MF_SEPARATOR, 0, nullptr) != FALSE;
}
