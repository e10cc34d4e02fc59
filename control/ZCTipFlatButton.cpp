#include "ZCTipFlatButton.h"

#include "BCTransparentBitmap.h"
#include "BCWindowSupport.h"
#include "FwGdi.h"
#include "ZCControlRes.h"
#include "ZCSharedImages.h"

#include <commctrl.h>

namespace {

// The hover poll; the frame's buttons run no other timer of this id.
constexpr UINT_PTR kHoverTimer = 1;
constexpr UINT kHoverPollMs = 10;

RECT ClientOf(HWND window) {
    RECT rect = {};
    ::GetClientRect(window, &rect);
    return rect;
}

} // namespace

bool ZCTipFlatButton::s_hoverDrawn = false;

ZCTipFlatButton::ZCTipFlatButton() {
    ReadSystemColors();
}

void ZCTipFlatButton::ReadSystemColors() {
    m_highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_shadow = GetSysColor(COLOR_BTNSHADOW);
    m_darkShadow = GetSysColor(COLOR_3DDKSHADOW);
    if (!m_faceSet)
        m_face = GetSysColor(COLOR_BTNFACE);
    m_grayText = GetSysColor(COLOR_GRAYTEXT);
    m_text = GetSysColor(COLOR_BTNTEXT);
}

void ZCTipFlatButton::SetImage(int index, int width, int height) {
    SetImages(index, 0, width, height);
}

void ZCTipFlatButton::SetImages(int index, int checkedIndex, int width, int height) {
    m_imageMode = true;
    m_image = index;
    m_checkedImage = checkedIndex;
    m_imageWidth = width;
    m_imageHeight = height;
    if (Handle())
        Invalidate(true);
}

void ZCTipFlatButton::SetChecked(BOOL checked) {
    m_checked = checked;
    if (Handle())
        Invalidate(true);
}

void ZCTipFlatButton::SetFaceColor(COLORREF color) {
    m_face = color;
    m_faceSet = true;
    if (Handle())
        Invalidate(true);
}

int ZCTipFlatButton::ShownImage() const {
    if (!m_imageMode)
        return -1;
    return m_checked && m_checkedImage ? m_checkedImage : m_image;
}

int ZCTipFlatButton::OnCreate(CREATESTRUCTA* create) {
    // The tooltip comes with the first mouse move.
    return FwButton::OnCreate(create) == -1 ? -1 : 0;
}

void ZCTipFlatButton::OnDestroy() {
    KillTimer(kHoverTimer);
    m_toolTip.DestroyWindow();
    FwButton::OnDestroy();
}

bool ZCTipFlatButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCTipFlatButton> table[] = {
        {WM_MOUSEMOVE, &ZCTipFlatButton::OnMouseMove},
        {WM_TIMER, &ZCTipFlatButton::OnTimerMessage},
        {WM_LBUTTONDOWN, &ZCTipFlatButton::OnLButtonDown},
        {WM_LBUTTONUP, &ZCTipFlatButton::OnLButtonUp},
        {WM_CAPTURECHANGED, &ZCTipFlatButton::OnCaptureChanged},
        {WM_SYSCOLORCHANGE, &ZCTipFlatButton::OnSysColorChange},
        {WM_ERASEBKGND, &ZCTipFlatButton::OnEraseBackground},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwButton::OnMessage(message, wParam, lParam, result);
}

LRESULT ZCTipFlatButton::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    BCRelayMouseMoveMakingToolTip(m_toolTip, Handle(), wParam, lParam);
    SetTimer(kHoverTimer, kHoverPollMs);
    return Default();
}

LRESULT ZCTipFlatButton::OnTimerMessage(WPARAM wParam, LPARAM) {
    if (wParam != kHoverTimer)
        return Default();
    if (BCCursorInWindow(Handle())) {
        if (!m_pressed && m_flat && !m_checked && !s_hoverDrawn) {
            fw::FwClientDC dc(Handle());
            const RECT client = ClientOf(Handle());
            dc.FillSolidRect(client, m_face);
            DrawContent(dc.Handle(), client, m_itemState);
            dc.Draw3dRect(client, m_highlight, m_shadow);
            s_hoverDrawn = true;
        }
        return 0;
    }
    KillTimer(kHoverTimer);
    if (s_hoverDrawn)
        Invalidate(true);
    s_hoverDrawn = false;
    return 0;
}

LRESULT ZCTipFlatButton::OnLButtonDown(WPARAM, LPARAM) {
    m_pressed = true;
    return Default();
}

LRESULT ZCTipFlatButton::OnLButtonUp(WPARAM, LPARAM) {
    m_pressed = false;
    return Default();
}

LRESULT ZCTipFlatButton::OnCaptureChanged(WPARAM, LPARAM) {
    // A press whose capture went elsewhere never sees its button-up: without this the button
    // would stay pressed and never show its hover look again.
    if (m_pressed) {
        m_pressed = false;
        Invalidate(true);
    }
    return Default();
}

LRESULT ZCTipFlatButton::OnSysColorChange(WPARAM, LPARAM) {
    ReadSystemColors();
    Invalidate(true);
    return Default();
}

LRESULT ZCTipFlatButton::OnEraseBackground(WPARAM wParam, LPARAM) {
    Paint(reinterpret_cast<HDC>(wParam), ClientOf(Handle()), m_itemState);
    return TRUE;
}

bool ZCTipFlatButton::DrawItem(DRAWITEMSTRUCT* item) {
    m_itemState = item->itemState;
    Paint(item->hDC, item->rcItem, item->itemState);
    return true;
}

void ZCTipFlatButton::Paint(HDC dc, const RECT& rect, UINT state) {
    fw::FwDC(dc).FillSolidRect(rect, m_face);
    DrawBorder(dc, rect, state);
    int mode = SetBkMode(dc, TRANSPARENT);
    DrawContent(dc, rect, state);
    SetBkMode(dc, mode);
}

void ZCTipFlatButton::DrawBorder(HDC dc, const RECT& rect, UINT state) {
    fw::FwDC draw(dc);
    const bool down = (state & ODS_SELECTED) || m_checked;
    if (m_flat) {
        if (down)
            draw.Draw3dRect(rect, m_shadow, m_highlight);
        else
            draw.Draw3dRect(rect, m_face, m_face);
        return;
    }
    const RECT inner = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    if (down) {
        draw.Draw3dRect(rect, m_darkShadow, m_highlight);
        draw.Draw3dRect(inner, m_shadow, m_face);
    } else {
        draw.Draw3dRect(rect, m_highlight, m_darkShadow);
        draw.Draw3dRect(inner, m_face, m_shadow);
    }
}

void ZCTipFlatButton::DrawContent(HDC dc, const RECT& rect, UINT state) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int shift = (state & ODS_SELECTED) ? 1 : 0;
    m_imageRect.left = rect.left + (width - m_imageWidth) / 2 + shift;
    m_imageRect.top = rect.top + (height - m_imageHeight) / 2 + shift;
    m_imageRect.right = m_imageRect.left + m_imageWidth;
    m_imageRect.bottom = m_imageRect.top + m_imageHeight;
    fw::FwSelectPalette palette(dc, ZCSharedImages::Palette());
    if (m_imageMode) {
        // Only the image's own part of the list's cell.
        if (HIMAGELIST list = ZCSharedImages::List(IDB_FRAME_BUTTONS))
            ImageList_DrawEx(list, ShownImage(), dc, m_imageRect.left, m_imageRect.top,
                             m_imageWidth, m_imageHeight, CLR_NONE, CLR_DEFAULT, ILD_TRANSPARENT);
        return;
    }
    HICON icon = reinterpret_cast<HICON>(GetImage(IMAGE_ICON));
    if ((m_pressed || m_checked) && m_alternateIcon)
        icon = m_alternateIcon;
    if (icon) {
        DrawIconEx(dc, m_imageRect.left, m_imageRect.top, icon, m_imageWidth, m_imageHeight, 0,
                   nullptr, DI_NORMAL);
        return;
    }
    if (HBITMAP bitmap = reinterpret_cast<HBITMAP>(GetImage(IMAGE_BITMAP))) {
        BCTransparentBitmap picture(bitmap);
        picture.StretchDrawTransparent(dc, m_imageRect.left, m_imageRect.top, m_imageWidth,
                                       m_imageHeight);
        picture.Detach(); // the button keeps its bitmap
        return;
    }
    NONCLIENTMETRICSA metrics = {};
    fw::FwFont font;
    if (fw::FwNonClientMetrics(metrics))
        font.Reset(CreateFontIndirectA(&metrics.lfMessageFont));
    fw::FwSelect selected(dc, font.Get());
    SetTextColor(dc, (state & ODS_DISABLED) ? m_grayText : m_text);
    RECT text = rect;
    fw::FwDC(dc).DrawText(GetText(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
