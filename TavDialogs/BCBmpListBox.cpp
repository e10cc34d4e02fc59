#include "BCBmpListBox.h"

#include "FwGdi.h"

namespace {

constexpr int kMinimumItemHeight = 17;

} // namespace

BCBmpListBox::BCBmpListBox() : m_background(GetSysColor(COLOR_WINDOW)) {}

HIMAGELIST BCBmpListBox::SetImageList(HIMAGELIST images) {
    HIMAGELIST previous = m_images;
    m_images = images;
    return previous;
}

void BCBmpListBox::SetBkColor(COLORREF color) {
    m_background = color;
    m_customBackground = true;
}

int BCBmpListBox::ItemHeightForFont() const {
    fw::FwClientDC dc(Handle());
    fw::FwSelect font(dc.Handle(), GetFont());
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc.Handle(), &metrics);
    int height = metrics.tmHeight + 1;
    return height < kMinimumItemHeight ? kMinimumItemHeight : height;
}

// The width of the item's image, or of image 0 for an index that is not one of the list.
int BCBmpListBox::ImageWidth(int index) const {
    if (!m_images)
        return 0;
    int count = ImageList_GetImageCount(m_images);
    if (index < 0 || index >= count)
        index = 0;
    IMAGEINFO info = {};
    if (count == 0 || !ImageList_GetImageInfo(m_images, index, &info))
        return 0;
    return info.rcImage.right - info.rcImage.left;
}

bool BCBmpListBox::DrawItem(DRAWITEMSTRUCT* item) {
    if (!item || item->CtlType != ODT_LISTBOX)
        return false;
    if (item->itemID == static_cast<UINT>(-1))
        return true; // an empty list that only shows its focus
    std::string text = GetItemText(item->itemData);
    int image = GetItemImage(item->itemData);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    fw::FwDC dc(item->hDC);
    COLORREF textColor =
        dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    COLORREF backColor = dc.SetBkColor(selected ? GetSysColor(COLOR_HIGHLIGHT) : m_background);
    const RECT& rect = item->rcItem;
    ExtTextOutA(item->hDC, rect.left + ImageWidth(image) + 2, rect.top + 1, ETO_OPAQUE, &rect,
                text.c_str(), static_cast<UINT>(text.size()), nullptr);
    if (m_images && image != -1)
        ImageList_Draw(m_images, image, item->hDC, rect.left, rect.top, ILD_TRANSPARENT);
    dc.SetTextColor(textColor);
    dc.SetBkColor(backColor);
    return true;
}

bool BCBmpListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
    if (!item)
        return false;
    item->itemHeight = static_cast<UINT>(ItemHeightForFont());
    return true;
}

void BCBmpListBox::PreSubclassWindow() {
    FwListBox::PreSubclassWindow();
    SetItemHeight(0, ItemHeightForFont());
}

LRESULT BCBmpListBox::OnEraseBackground(WPARAM dc, LPARAM) {
    if (!m_customBackground)
        return Default();
    fw::FwDC canvas(reinterpret_cast<HDC>(dc));
    canvas.FillSolidRect(GetClientRect(), m_background);
    return TRUE;
}

LRESULT BCBmpListBox::OnSetFont(WPARAM, LPARAM) {
    LRESULT result = Default();
    SetItemHeight(0, ItemHeightForFont());
    return result;
}

bool BCBmpListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCBmpListBox> kMessages[] = {
        {WM_ERASEBKGND, &BCBmpListBox::OnEraseBackground},
        {WM_SETFONT, &BCBmpListBox::OnSetFont},
    };
    return fw::FwRouteMessage(this, kMessages, message, wParam, lParam, result) ||
           FwListBox::OnMessage(message, wParam, lParam, result);
}
