#include "BCIconFlatButton.h"

#include "BCBitmapUtil.h"
#include "BCWindowConstants.h"
#include "BCWindowSupport.h"
#include "FwGdi.h"

namespace {

// The tooltip's automatic delay.
constexpr int kToolTipDelayMs = 100;

RECT Enlarged(const RECT& rect) {
    return RECT{rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1};
}

} // namespace

BCIconFlatButton::BCIconFlatButton() : m_bkColor(GetSysColor(COLOR_BTNFACE)) {}

BCIconFlatButton::~BCIconFlatButton() {
    ReleasePalette();
}

void BCIconFlatButton::ReleasePalette() {
    if (m_ownsPalette && m_palette)
        DeleteObject(m_palette);
    m_palette = nullptr;
}

void BCIconFlatButton::SetImageList(const HPALETTE* sharedPalette, HIMAGELIST list, int baseIndex,
                                    int imageWidth, COLORREF) {
    // A shared palette belongs to the list's owner: it is never deleted here.
    ReleasePalette();
    m_palette = sharedPalette ? *sharedPalette : nullptr;
    m_ownsPalette = false;
    m_list = list;
    m_baseIndex = baseIndex;
    m_imageWidth = imageWidth;
    m_focusRect = FALSE;
}

void BCIconFlatButton::SetImageListStates(const HPALETTE* sharedPalette, HIMAGELIST list,
                                          int baseIndex, int hotIndex, int downIndex,
                                          int imageWidth, COLORREF maskColor) {
    SetImageList(sharedPalette, list, baseIndex, imageWidth, maskColor);
    m_hotIndexPlus1 = hotIndex + 1;
    m_downIndexPlus1 = downIndex + 1;
}

bool BCIconFlatButton::LoadImages(UINT bitmapId, int imageWidth, COLORREF maskColor,
                                  BOOL focusRect) {
    m_ownList.Destroy();
    ReleasePalette(); // a second load would leak the first palette
    HIMAGELIST list = nullptr;
    HPALETTE palette;
    {
        fw::FwClientDC dc(Handle());
        palette = LoadBitmapImageList(dc.Handle(), &list, bitmapId, imageWidth, 1, 1, maskColor);
    }
    m_ownList.Attach(list);
    m_palette = palette;
    m_ownsPalette = true;
    m_baseIndex = 0;
    m_imageWidth = imageWidth;
    m_list = m_ownList.Handle();
    m_focusRect = focusRect;
    return list != nullptr;
}

void BCIconFlatButton::SetChecked(BOOL checked) {
    m_checked = checked;
    if (Handle())
        Invalidate(true);
}

void BCIconFlatButton::SetBkColor(COLORREF color) {
    m_bkColor = color;
    if (Handle())
        Invalidate(true);
}

void BCIconFlatButton::DrawImage(HDC dc, int index) const {
    if (!m_list)
        return;
    fw::FwSelectPalette palette(dc, m_palette);
    ImageList_Draw(m_list, index, dc, 0, 0, ILD_NORMAL);
}

void BCIconFlatButton::DrawDirect(int index) {
    fw::FwClientDC dc(Handle());
    dc.FillSolidRect(Enlarged(m_itemRect), m_bkColor);
    DrawImage(dc.Handle(), index);
}

bool BCIconFlatButton::DrawItem(DRAWITEMSTRUCT* item) {
    fw::FwDC dc(item->hDC);
    m_itemState = item->itemState;
    m_itemRect = item->rcItem;
    dc.FillSolidRect(Enlarged(m_itemRect), m_bkColor);
    bool selected = (m_itemState & ODS_SELECTED) != 0;
    int index;
    if (m_itemState & ODS_DISABLED)
        index = DisabledImage();
    else if (!m_pressed && !selected && !m_checked)
        index = NormalImage();
    else if (m_pressed != selected && !m_checked)
        index = HotImage();
    else
        index = DownImage();
    DrawImage(item->hDC, index);
    // After the image: the images fill the button, so a frame drawn first would never show.
    if (m_focusRect && (m_itemState & ODS_FOCUS))
        dc.FrameRect(m_itemRect, fw::FwHalftoneBrush());
    return true;
}

int BCIconFlatButton::OnCreate(CREATESTRUCTA* create) {
    if (FwButton::OnCreate(create) == -1)
        return -1;
    // The tooltip comes with the first mouse move.
    return 0;
}

void BCIconFlatButton::OnDestroy() {
    m_toolTip.DestroyWindow();
    FwButton::OnDestroy();
}

bool BCIconFlatButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCIconFlatButton> table[] = {
        {WM_MOUSEMOVE, &BCIconFlatButton::OnMouseMove},
        {WM_TIMER, &BCIconFlatButton::OnTimerMessage},
        {WM_LBUTTONDOWN, &BCIconFlatButton::OnLButtonDown},
        {WM_LBUTTONUP, &BCIconFlatButton::OnLButtonUp},
        {WM_CAPTURECHANGED, &BCIconFlatButton::OnCaptureChanged},
        {WM_QUERYNEWPALETTE, &BCIconFlatButton::OnQueryNewPalette},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwButton::OnMessage(message, wParam, lParam, result);
}

LRESULT BCIconFlatButton::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowEnabled(Handle()))
        return Default();
    if (m_pressed) {
        m_hoverShown = false;
    } else if (!m_hoverShown) {
        DrawDirect(HighlightImage());
        m_hoverShown = true;
        SetTimer(BCT_HOVER, kBCHoverPollMs);
    }
    BCRelayMouseMoveMakingToolTip(m_toolTip, Handle(), wParam, lParam, kToolTipDelayMs);
    return Default();
}

LRESULT BCIconFlatButton::OnTimerMessage(WPARAM wParam, LPARAM) {
    // Only the hover poll: owners and derived buttons run timers of their own on this window.
    if (wParam == BCT_HOVER && !BCCursorInWindow(Handle())) {
        int index;
        if (!IsWindowEnabled(Handle()))
            index = DisabledImage();
        else if (m_checked)
            index = DownImage();
        else if (m_pressed)
            index = HotImage();
        else
            index = NormalImage();
        DrawDirect(index);
        m_hoverShown = false;
        KillTimer(BCT_HOVER);
    }
    return Default();
}

LRESULT BCIconFlatButton::OnLButtonDown(WPARAM, LPARAM) {
    m_pressed = true;
    // The release repaints the resting face; the next move must draw the hover look again.
    m_hoverShown = false;
    return Default();
}

LRESULT BCIconFlatButton::OnLButtonUp(WPARAM, LPARAM) {
    m_pressed = false;
    Invalidate(true);
    return Default();
}

LRESULT BCIconFlatButton::OnCaptureChanged(WPARAM, LPARAM) {
    // A press whose capture went elsewhere (a window popping up, an activation switch) never
    // sees its button-up.
    if (m_pressed) {
        m_pressed = false;
        Invalidate(true);
    }
    return Default();
}

LRESULT BCIconFlatButton::OnQueryNewPalette(WPARAM, LPARAM) {
    if (!m_palette)
        return Default();
    return static_cast<LRESULT>(BCRealizeForegroundPalette(Handle(), m_palette));
}

bool BCFocusIconButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCFocusIconButton> table[] = {
        {WM_SETFOCUS, &BCFocusIconButton::OnSetFocus},
        {WM_KILLFOCUS, &BCFocusIconButton::OnKillFocus},
        {WM_MOUSEMOVE, &BCFocusIconButton::OnFocusMouseMove},
        {WM_TIMER, &BCFocusIconButton::OnFocusTimer},
    };
    if (fw::FwRouteMessage(this, table, message, wParam, lParam, result))
        return true;
    return BCIconFlatButton::OnMessage(message, wParam, lParam, result);
}

LRESULT BCFocusIconButton::OnSetFocus(WPARAM, LPARAM) {
    LRESULT result = Default();
    m_hasFocus = true;
    if (IsWindowEnabled(Handle()) && ListInUse()) {
        fw::FwClientDC dc(Handle());
        DrawImage(dc.Handle(), HighlightImage());
    }
    return result;
}

LRESULT BCFocusIconButton::OnKillFocus(WPARAM, LPARAM) {
    // Cleared first: the button redraws its focus change during the default processing, and
    // that drawing must show the resting face.
    m_hasFocus = false;
    return Default();
}

bool BCFocusIconButton::DrawItem(DRAWITEMSTRUCT* item) {
    if (m_hasFocus && !m_pressed) {
        DrawImage(item->hDC, HighlightImage());
        return true;
    }
    return BCIconFlatButton::DrawItem(item);
}

LRESULT BCFocusIconButton::OnFocusMouseMove(WPARAM wParam, LPARAM lParam) {
    if (m_hasFocus && !m_pressed)
        return Default();
    return OnMouseMove(wParam, lParam);
}

LRESULT BCFocusIconButton::OnFocusTimer(WPARAM wParam, LPARAM lParam) {
    if (m_hasFocus)
        return Default();
    return OnTimerMessage(wParam, lParam);
}
