#include "BCStaticBitmap.h"

#include "BCBitmapUtil.h"
#include "BCWindowConstants.h"
#include "BCWindowSupport.h"
#include "FwGdi.h"

#include <string>
#include <vector>

BCStaticBitmap::~BCStaticBitmap() {
    ReleaseOwned();
}

void BCStaticBitmap::ReleaseOwned() {
    if (m_palette)
        DeleteObject(m_palette);
    m_palette = nullptr;
    if (m_ownsList && m_list)
        ImageList_Destroy(m_list);
    m_list = nullptr;
    m_ownsList = false;
}

void BCStaticBitmap::CacheImageSize() {
    int width = 0, height = 0;
    if (m_list)
        ImageList_GetIconSize(m_list, &width, &height);
    m_imageRect = RECT{0, 0, width, height};
}

void BCStaticBitmap::SetImage(HIMAGELIST list, int index) {
    ReleaseOwned(); // a list loaded before would otherwise leak with its palette
    m_list = list;
    m_imageIndex = index;
    CacheImageSize();
    if (Handle())
        Invalidate(true);
}

bool BCStaticBitmap::LoadImage(UINT bitmapId) {
    ReleaseOwned();
    HIMAGELIST list = nullptr;
    {
        fw::FwClientDC dc(Handle());
        m_palette = LoadBitmapImageList(dc.Handle(), &list, bitmapId, 0, 1, 1, kBCMaskColor);
    }
    m_list = list;
    m_ownsList = list != nullptr;
    m_imageIndex = 0;
    CacheImageSize();
    if (Handle())
        Invalidate(true);
    return list != nullptr;
}

void BCStaticBitmap::SetColors(COLORREF text, COLORREF background) {
    m_customColors = true;
    m_textColor = text;
    m_bkColor = background;
    if (Handle())
        Invalidate(true);
}

void BCStaticBitmap::SetTextColor(COLORREF text) {
    SetColors(text, GetSysColor(COLOR_BTNFACE));
}

void BCStaticBitmap::OnPaint() {
    fw::FwPaintDC dc(Handle());
    RECT client = GetClientRect();
    int clientHeight = client.bottom - client.top;
    if (m_customColors) {
        dc.FillSolidRect(client, m_bkColor);
    } else {
        // The background every static shows: the parent's brush for statics. Without it a
        // parent that clips its children would leave whatever was there.
        HBRUSH brush = reinterpret_cast<HBRUSH>(
            ::SendMessageA(GetParent(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.Handle()),
                           reinterpret_cast<LPARAM>(Handle())));
        FillRect(dc.Handle(), &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    }
    int imageHeight = m_imageRect.bottom - m_imageRect.top;
    int imageWidth = m_imageRect.right - m_imageRect.left;
    if (m_list) {
        int y = m_vCenter ? (clientHeight - imageHeight) / 2 + client.top : 0;
        ImageList_Draw(m_list, m_imageIndex, dc.Handle(), m_imageLeft, y, ILD_TRANSPARENT);
    }
    std::string text = GetText();
    if (text.empty())
        return;
    fw::FwSelect font(dc.Handle(), GetFont());
    if (m_customColors)
        dc.SetTextColor(m_textColor);
    // The text sits on whatever the background shows, never in boxes of the DC's colour.
    dc.SetBkMode(TRANSPARENT);
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    int lineHeight = dc.GetTextExtent(text).cy;
    int x = m_imageLeft + imageWidth + 4;
    int y = m_vCenter
                ? (clientHeight - static_cast<int>(lines.size()) * lineHeight) / 2 + client.top
                : 0;
    for (const std::string& line : lines) {
        ExtTextOutA(dc.Handle(), x, y, ETO_CLIPPED, &client, line.c_str(),
                    static_cast<UINT>(line.size()), nullptr);
        y += lineHeight;
    }
}

bool BCStaticBitmap::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCStaticBitmap> table[] = {
        {WM_QUERYNEWPALETTE, &BCStaticBitmap::OnQueryNewPalette},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwStatic::OnMessage(message, wParam, lParam, result);
}

LRESULT BCStaticBitmap::OnQueryNewPalette(WPARAM, LPARAM) {
    if (!m_palette)
        return Default();
    return static_cast<LRESULT>(BCRealizeForegroundPalette(Handle(), m_palette));
}
