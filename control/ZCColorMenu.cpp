#include "ZCColorMenu.h"

#include "FwGdi.h"

namespace {

constexpr UINT kItemWidth = 80;
constexpr UINT kItemHeight = 21;

const ZCMenuColor* EntryOf(UINT id) {
    return id >= 1 && id <= ZCColorMenu::kColorCount ? &ZCColorMenu::kColors[id - 1] : nullptr;
}

} // namespace

const ZCMenuColor ZCColorMenu::kColors[kColorCount] = {
    {1, "Black", 0x000000},  {2, "Maroon", 0x000080},   {3, "Green", 0x008000},
    {4, "Olive", 0x008080},  {5, "Navy", 0x800000},     {6, "Purple", 0x800080},
    {7, "Teal", 0x808000},   {8, "Gray", 0x808080},     {9, "Silver", 0xC0C0C0},
    {10, "Red", 0x0000FF},   {11, "Lime", 0x00FF00},    {12, "Yellow", 0x00FFFF},
    {13, "Blue", 0xFF0000},  {14, "Fuchsia", 0xFF00FF}, {15, "Aqua", 0xFFFF00},
    {16, "White", 0xFFFFFF},
};

COLORREF ZCColorMenu::ColorOf(UINT id) {
    const ZCMenuColor* entry = EntryOf(id);
    return entry ? entry->color : CLR_INVALID;
}

bool ZCColorMenu::Build() {
    if (!CreatePopup())
        return false;
    for (const ZCMenuColor& color : kColors) {
        if (!AppendOwnerDrawn(color.id, color.id, color.id == 1 ? MF_CHECKED : 0))
            return false;
    }
    return true;
}

void ZCColorMenu::MeasureItem(MEASUREITEMSTRUCT* item) {
    item->itemWidth = kItemWidth;
    item->itemHeight = kItemHeight;
}

void ZCColorMenu::DrawItem(DRAWITEMSTRUCT* item) {
    if (!(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    const ZCMenuColor* entry = EntryOf(item->itemID);
    if (!entry)
        return;
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    {
        fw::FwBrush fill(CreateSolidBrush(entry->color));
        fw::FwPen outline(CreatePen(PS_SOLID, (item->itemState & ODS_CHECKED) ? 3 : 1, 0));
        fw::FwSelect brush(dc, fill.Get());
        fw::FwSelect pen(dc, outline.Get());
        Rectangle(dc, r.left + 4, r.top + 2, r.left + 24, r.top + 16);
    }
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    COLORREF text = selected ? SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT)) : CLR_INVALID;
    COLORREF back = selected ? SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT)) : CLR_INVALID;
    int mode = SetBkMode(dc, OPAQUE);
    RECT clip = {r.left + 27, r.top, r.right, r.bottom};
    ExtTextOutA(dc, r.left + 30, r.top, ETO_OPAQUE | ETO_CLIPPED, &clip, entry->name,
                static_cast<UINT>(lstrlenA(entry->name)), nullptr);
    SetBkMode(dc, mode);
    if (selected) {
        SetTextColor(dc, text);
        SetBkColor(dc, back);
    }
}
