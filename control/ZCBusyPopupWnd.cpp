#include "ZCBusyPopupWnd.h"

#include "FwGdi.h"
#include "ZCControlRes.h"
#include "ZCSharedImages.h"

namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kAnimationMs = 150;
// The status animation's images in the shared list 1511: sixteen of the turning picture, then
// the still one.
constexpr int kAnimationImages = 16;
constexpr int kStillImage = 16;
constexpr char kTitle[] = "Kiv Tolv...";

POINT CentreOf(HWND parent, const RECT* rect) {
    RECT area = {};
    if (rect)
        area = *rect;
    else if (parent)
        ::GetClientRect(parent, &area);
    else
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

} // namespace

ZCBusyPopupWnd::~ZCBusyPopupWnd() {
    DestroyWindow();
}

void ZCBusyPopupWnd::Plan(bool animate) {
    m_animate = animate;
    m_image = animate ? 0 : kStillImage;
}

bool ZCBusyPopupWnd::Create(HWND parent, bool animate) {
    static const std::string windowClass =
        RegisterAnonymousClass(0, LoadCursorA(nullptr, IDC_ARROW));
    Plan(animate);
    const POINT centre = CentreOf(parent, nullptr);
    const RECT rect = {centre.x - 31, centre.y - 31, centre.x - 31 + kSize, centre.y - 31 + kSize};
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    const DWORD exStyle = parent ? 0 : WS_EX_TOOLWINDOW;
    if (!CreateEx(exStyle, windowClass.c_str(), kTitle, style, rect, parent, 0))
        return false;
    if (animate)
        SetTimer(kAnimationTimer, kAnimationMs);
    return true;
}

void ZCBusyPopupWnd::Reposition(HWND parent, const RECT* rect) {
    if (!IsWindow())
        return;
    const POINT centre = CentreOf(parent, rect);
    SetWindowPos(nullptr, centre.x - 31, centre.y - 31, kSize, kSize,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ZCBusyPopupWnd::OnDestroy() {
    KillTimer(kAnimationTimer);
    FwWindow::OnDestroy();
}

void ZCBusyPopupWnd::OnTimer(UINT_PTR id) {
    if (id != kAnimationTimer) {
        FwWindow::OnTimer(id);
        return;
    }
    m_image = (m_image + 1) % kAnimationImages;
    fw::FwClientDC dc(Handle());
    Draw(dc.Handle());
}

void ZCBusyPopupWnd::OnPaint() {
    fw::FwPaintDC dc(Handle());
    Draw(dc.Handle());
}

void ZCBusyPopupWnd::Draw(HDC dc) {
    fw::FwSelectPalette palette(dc, ZCSharedImages::Palette());
    if (HIMAGELIST images = ZCSharedImages::List(IDB_FRAME_ANIMATIONS))
        ImageList_Draw(images, m_image, dc, 0, 0, ILD_NORMAL);
}

bool ZCBusyPopupWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_QUERYNEWPALETTE) {
        fw::FwClientDC dc(Handle());
        fw::FwSelectPalette palette(dc.Handle(), ZCSharedImages::Palette());
        result = palette.Realized() != 0;
        return true;
    }
    if (message == WM_ERASEBKGND) {
        result = 1;
        return true;
    }
    return FwWindow::OnMessage(message, wParam, lParam, result);
}
