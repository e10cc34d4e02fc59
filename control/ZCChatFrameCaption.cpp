#include "ZCChatFrame.h"

#include "ZCControlRes.h"
#include "ZCFrameRect.h"
#include "ZCSharedImages.h"

// The frame's own caption: a flat strip with grips, the displayed room's icon and, floating,
// its title, painted off-screen and copied into the non-client area, so that the system never
// paints a caption of its own over it.

namespace {

constexpr COLORREF kCaptionBack = 0x00CCFF;
constexpr COLORREF kCaptionLight = 0xCCFFFF;
constexpr COLORREF kCaptionLine = 0x000000;
constexpr COLORREF kGripLight = 0xFFFFFF;
constexpr COLORREF kGripDark = 0x00CCCC;
constexpr COLORREF kCaptionText = 0x973333;
// The site room's icon and the domain room's in the caption's image list.
constexpr int kSiteIcon = 1;
constexpr int kDomainIcon = 0;

void Fill(fw::FwDC& dc, int x, int y, int cx, int cy, COLORREF color) {
    dc.FillSolidRect(RECT{x, y, x + cx, y + cy}, color);
}

// Three pairs of lines, light over dark.
void DrawGrip(fw::FwDC& dc, int x, int length) {
    for (int row : {4, 7, 10}) {
        Fill(dc, x, row, length, 1, kGripLight);
        Fill(dc, x, row + 1, length, 1, kGripDark);
    }
}

BOOL CALLBACK TellColoursChanged(HWND child, LPARAM) {
    ::SendMessageA(child, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

} // namespace

RECT ZCChatFrame::GetCaptionRect() const {
    RECT rect = GetWindowRect();
    OffsetRect(&rect, -rect.left, -rect.top);
    const bool thick = (GetStyle() & WS_THICKFRAME) != 0;
    const int x = GetSystemMetrics(thick ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
    const int y = GetSystemMetrics(thick ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
    rect.left += x;
    rect.right -= x;
    rect.top += y;
    rect.bottom = rect.top - GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYCAPTION);
    return rect;
}

HBITMAP ZCChatFrame::PaintCaption() {
    m_captionRect = GetCaptionRect();
    const int w = ZCWidth(m_captionRect), h = ZCHeight(m_captionRect);
    m_captionBitmap.Reset();
    if (w <= 0 || h <= 0)
        return nullptr;
    fw::FwWindowDC window(Handle());
    fw::FwMemoryDC dc(window.Handle(), w, h);
    Fill(dc, 0, 0, w, h, kCaptionBack);
    Fill(dc, 0, 0, w, 1, kCaptionLight);
    Fill(dc, 0, 0, 1, h, kCaptionLight);
    Fill(dc, 0, h - 1, w, 1, kCaptionLine);
    int textOffset;
    if (m_floating) {
        Fill(dc, w - 1, 0, 1, h, kCaptionLine);
        DrawGrip(dc, 2, 9);
        textOffset = 12;
    } else {
        // The caption shows only above the list; its end is marked.
        Fill(dc, m_sizes.listWidth - 5, 0, 1, h, kCaptionLine);
        DrawGrip(dc, 2, 5);
        DrawGrip(dc, m_sizes.listWidth - 11, 5);
        textOffset = 7;
    }
    if (!m_floating || !m_captionFont) {
        if (HIMAGELIST icons = ZCSharedImages::List(IDB_CAPTION_BUTTONS))
            ImageList_Draw(icons, m_siteDisplayed ? kSiteIcon : kDomainIcon, dc.Handle(),
                           textOffset, 2, ILD_NORMAL);
    }
    const int cx = GetSystemMetrics(SM_CXSIZE), cy = GetSystemMetrics(SM_CYSIZE);
    RECT button = {w - cx, 2, w - 2, cy - 2};
    DrawFrameControl(dc.Handle(), &button, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    int leftmost = button.left;
    const DWORD style = GetStyle();
    if (style & WS_MAXIMIZEBOX) {
        OffsetRect(&button, -cx, 0);
        DrawFrameControl(dc.Handle(), &button, DFC_CAPTION,
                         IsZoomed(Handle()) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX);
        leftmost = button.left;
    }
    if (style & WS_MINIMIZEBOX) {
        OffsetRect(&button, -(cx - 2), 0);
        DrawFrameControl(dc.Handle(), &button, DFC_CAPTION, DFCS_CAPTIONMIN);
        leftmost = button.left;
    }
    if (m_floating && m_captionFont) {
        const std::string title = ZCCaptionTitle(GetRoomTitle(DisplayedRoom()), !m_siteDisplayed);
        fw::FwSelect font(dc.Handle(), m_captionFont.Get());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kCaptionText);
        RECT text = {textOffset + 2, 0, leftmost - 2, h};
        dc.DrawText(title, text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
        if (GetText() != title)
            SetText(title);
    }
    m_captionBitmap.Reset(dc.TakeBitmap());
    return m_captionBitmap.Get();
}

void ZCChatFrame::DrawCaption() {
    if (!IsWindow() || IsIconic(Handle()) || !PaintCaption())
        return;
    fw::FwWindowDC window(Handle());
    fw::FwMemoryDC source(window.Handle());
    fw::FwSelect bitmap(source.Handle(), m_captionBitmap.Get());
    window.BitBlt(m_captionRect.left, m_captionRect.top, ZCWidth(m_captionRect),
                  ZCHeight(m_captionRect), source.Handle(), 0, 0);
}

// The system paints the rest of the frame; the caption is the frame's own.
LRESULT ZCChatFrame::OnNcPaint(WPARAM wParam, LPARAM) {
    const RECT window = GetWindowRect();
    RECT caption = GetCaptionRect();
    OffsetRect(&caption, window.left, window.top);
    HRGN update = reinterpret_cast<HRGN>(wParam);
    const bool whole = update == reinterpret_cast<HRGN>(1) || update == nullptr;
    if (!whole && !RectInRegion(update, &caption))
        return Default();
    fw::FwRegion captionRegion(CreateRectRgnIndirect(&caption));
    fw::FwRegion rest(CreateRectRgn(0, 0, 0, 0));
    if (whole) {
        fw::FwRegion all(CreateRectRgnIndirect(&window));
        CombineRgn(rest.Get(), all.Get(), captionRegion.Get(), RGN_DIFF);
    } else {
        CombineRgn(rest.Get(), update, captionRegion.Get(), RGN_DIFF);
    }
    CallDefault(WM_NCPAINT, reinterpret_cast<WPARAM>(rest.Get()), 0);
    DrawCaption();
    return 0;
}

LRESULT ZCChatFrame::DefaultWithoutCaption() {
    const DWORD style = GetStyle();
    if (style & WS_VISIBLE)
        SetWindowLongA(Handle(), GWL_STYLE, static_cast<LONG>(style & ~WS_VISIBLE));
    const LRESULT result = Default();
    if (style & WS_VISIBLE)
        SetWindowLongA(Handle(), GWL_STYLE, static_cast<LONG>(GetStyle() | WS_VISIBLE));
    return result;
}

LRESULT ZCChatFrame::OnNcActivate(WPARAM active, LPARAM) {
    const bool state = active != 0 && IsWindowEnabled(Handle());
    if (state == m_captionActive)
        return TRUE;
    DefaultWithoutCaption();
    m_captionActive = state;
    SendMessage(WM_NCPAINT, 1);
    return TRUE;
}

LRESULT ZCChatFrame::OnSetText(WPARAM, LPARAM) {
    return DefaultWithoutCaption();
}

LRESULT ZCChatFrame::OnNcHitTest(WPARAM, LPARAM) {
    // Around a maximized browser the frame is neither moved nor sized by the user.
    if (!m_floating && m_dockedOverMaximized)
        return HTNOWHERE;
    return Default();
}

// The system tells top-level windows only; the frame's buttons read the colours again too.
LRESULT ZCChatFrame::OnSysColorChange(WPARAM, LPARAM) {
    SetRectEmpty(&m_captionRect);
    EnumChildWindows(Handle(), &TellColoursChanged, 0);
    return Default();
}
