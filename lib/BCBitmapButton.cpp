#include "BCBitmapButton.h"

#include "BCWindowConstants.h"
#include "BCWindowSupport.h"
#include "FwGdi.h"

#include <algorithm>

namespace {

// The image on the button face colour, in a bitmap of the image's size.
void PaintImageCell(const fw::FwImageList& images, int index, UINT style, fw::FwMemoryDC& cell,
                    int width, int height) {
    cell.FillSolidRect(RECT{0, 0, width, height}, GetSysColor(COLOR_BTNFACE));
    images.Draw(index, cell.Handle(), 0, 0, style);
}

} // namespace

BCBitmapButton::BCBitmapButton(BOOL toolTip) : m_wantToolTip(toolTip) {}

BCBitmapButton::~BCBitmapButton() = default;

bool BCBitmapButton::SetBitmap(BOOL toggle, UINT bitmapId, int imageWidth, BOOL) {
    m_toggle = toggle;
    m_images.Attach(BCLoadImageStrip(bitmapId, imageWidth, 2));
    return m_images.Handle() != nullptr;
}

void BCBitmapButton::SetTextFormat(WORD flags) {
    m_format = flags;
    if (Handle())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

bool BCBitmapButton::DrawItem(DRAWITEMSTRUCT* item) {
    const RECT& rect = item->rcItem;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (m_toggle) {
        // A press from the keyboard has no mouse press pending: it flips the state once.
        if (selected && m_downAtPress == -1 && !m_keyPressCounted) {
            m_down = !m_down;
            m_keyPressCounted = true;
        } else if (!selected) {
            m_keyPressCounted = false;
        }
    }
    bool pushed = m_down || selected;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;

    fw::FwMemoryDC face(item->hDC, width, height);
    RECT whole = {0, 0, width, height};
    DrawFrameControl(face.Handle(), &whole, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (pushed ? DFCS_CHECKED : 0));

    int count = m_images.Count();
    if (count > 0) {
        int index = std::min(m_down, count - 1);
        SIZE image = m_images.ImageSize();
        fw::FwMemoryDC cell(item->hDC, image.cx, image.cy);
        UINT style = ILD_TRANSPARENT | ((item->itemState & ODS_DISABLED) ? ILD_BLEND25 : 0);
        PaintImageCell(m_images, index, style, cell, image.cx, image.cy);
        int x = (m_format & kBCBitmapLeft)
                    ? 2
                    : std::max(1, (width - static_cast<int>(image.cx) - 2) / 2);
        int yOffset = 0;
        if (m_format & kBCBitmapVCenter)
            yOffset = (height - image.cy) / 2 - 1;
        else if (m_format & kBCBitmapBottom)
            yOffset = height - image.cy;
        int y = 1 + yOffset;
        if (pushed) {
            ++x;
            ++y;
        }
        face.BitBlt(x, y, image.cx, image.cy, cell.Handle(), 0, 0);
    }

    BitBlt(item->hDC, rect.left, rect.top, width, height, face.Handle(), 0, 0, SRCCOPY);
    if (item->itemState & ODS_FOCUS) {
        RECT focus = rect;
        InflateRect(&focus, -3, -3);
        if (focus.right - focus.left > 4 && focus.bottom - focus.top > 4)
            DrawFocusRect(item->hDC, &focus);
    }
    return true;
}

int BCBitmapButton::OnCreate(CREATESTRUCTA* create) {
    if (FwButton::OnCreate(create) == -1)
        return -1;
    if (m_wantToolTip)
        BCCreateButtonToolTip(m_toolTip, Handle());
    return 0;
}

void BCBitmapButton::OnDestroy() {
    m_toolTip.DestroyWindow();
    FwButton::OnDestroy();
}

bool BCBitmapButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCBitmapButton> table[] = {
        {WM_LBUTTONDOWN, &BCBitmapButton::OnLButtonDown},
        {WM_LBUTTONUP, &BCBitmapButton::OnLButtonUp},
        {WM_ERASEBKGND, &BCBitmapButton::OnEraseBackground},
        {WM_MOUSEMOVE, &BCBitmapButton::OnMouseMove},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwButton::OnMessage(message, wParam, lParam, result);
}

LRESULT BCBitmapButton::OnLButtonDown(WPARAM, LPARAM) {
    if (m_toggle)
        m_downAtPress = m_down;
    return Default();
}

LRESULT BCBitmapButton::OnLButtonUp(WPARAM, LPARAM lParam) {
    if (m_toggle && m_downAtPress != -1) {
        POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        RECT client = GetClientRect();
        if (PtInRect(&client, point)) {
            m_down = !m_downAtPress;
        } else {
            m_down = m_downAtPress;
            Invalidate(true);
        }
        m_downAtPress = -1;
    }
    return Default();
}

LRESULT BCBitmapButton::OnEraseBackground(WPARAM, LPARAM) {
    return 0; // the face is drawn whole, off screen
}

LRESULT BCBitmapButton::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    BCRelayMouseMove(m_toolTip, Handle(), wParam, lParam);
    return Default();
}

BCAnimButton::BCAnimButton(BOOL toolTip)
    : m_interval(kBCAnimateDefaultMs), m_wantToolTip(toolTip) {}

BCAnimButton::~BCAnimButton() {
    StopTimer();
}

BOOL BCAnimButton::SetImages(UINT bitmapId, int imageWidth, BOOL loop, BOOL onlyWhileHovered) {
    m_loop = loop != FALSE;
    m_onlyWhileHovered = onlyWhileHovered != FALSE;
    m_images.Attach(BCLoadImageStrip(bitmapId, imageWidth, 1));
    if (!m_images.Handle())
        return FALSE;
    SIZE image = m_images.ImageSize();
    m_imageWidth = image.cx;
    m_imageHeight = image.cy;
    m_frame = 0;
    return TRUE;
}

int BCAnimButton::LastFrame() const {
    return std::max(0, m_images.Count() - 1);
}

void BCAnimButton::StopTimer() {
    if (m_timer && Handle())
        KillTimer(BCT_ANIMATE);
    m_timer = 0;
}

void BCAnimButton::StartAnimation() {
    m_requested = true;
    Animate(TRUE, TRUE);
}

void BCAnimButton::Animate(BOOL run, BOOL reset) {
    bool standsOnLast = !m_loop && m_frame == LastFrame();
    if (!m_running || run) {
        if (!standsOnLast)
            m_running = run != FALSE;
    } else {
        m_running = false;
        if (reset) {
            m_frame = 0;
            if (Handle())
                Invalidate(true);
        }
    }
    m_changedByAnimate = true;
    if (m_running) {
        if (!standsOnLast && !m_timer && Handle())
            m_timer = SetTimer(BCT_ANIMATE, m_interval);
    } else {
        m_requested = false;
        // A looping animation has nothing left for the timer to do once it stands still.
        if (reset || m_loop)
            StopTimer();
    }
}

bool BCAnimButton::CursorOverImage() const {
    POINT cursor;
    if (!GetCursorPos(&cursor) || !ScreenToClient(Handle(), &cursor))
        return false;
    RECT image = {0, 0, m_imageWidth, m_imageHeight};
    return PtInRect(&image, cursor) != FALSE;
}

LRESULT BCAnimButton::OnTimerMessage(WPARAM wParam, LPARAM) {
    if (wParam != BCT_ANIMATE)
        return Default();
    bool inside = CursorOverImage();
    bool pushed = m_pushed != 0;
    if (m_running && ((!pushed && m_onlyWhileHovered) || (pushed && !m_onlyWhileHovered))) {
        if ((!m_requested || m_frame == LastFrame()) && m_onlyWhileHovered && !inside) {
            Animate(FALSE, TRUE);
        } else {
            int count = std::max(1, m_images.Count());
            m_frame = (m_frame + 1) % count;
            m_changedByAnimate = false;
            Invalidate(false);
        }
    } else if (!m_loop && !m_running && !inside) {
        m_frame = 0;
        Invalidate(true);
        StopTimer();
    }
    return 0;
}

bool BCAnimButton::DrawItem(DRAWITEMSTRUCT* item) {
    const RECT& rect = item->rcItem;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (selected && !m_pressCounted) {
        m_pushed = !m_pushed;
        m_pressCounted = true;
    } else if (!selected) {
        m_pressCounted = false;
    }
    bool pushedLook = (m_pushed && m_toggleLook) || selected;
    if (pushedLook && m_onlyWhileHovered)
        m_frame = 0;

    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    fw::FwMemoryDC cell(item->hDC, std::max(1, m_imageWidth), std::max(1, m_imageHeight));
    PaintImageCell(m_images, m_frame, ILD_TRANSPARENT, cell, m_imageWidth, m_imageHeight);

    fw::FwDC dc(item->hDC);
    RECT frame = rect;
    if (pushedLook) {
        DrawFrameControl(item->hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_CHECKED);
        dc.StretchBlt(rect.left + 2, rect.top + 2, width - 3, height - 3, cell.Handle(), 0, 0,
                      m_imageWidth, m_imageHeight);
    } else {
        DrawFrameControl(item->hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
        dc.StretchBlt(rect.left + 1, rect.top + 1, width - 3, height - 3, cell.Handle(), 0, 0,
                      m_imageWidth, m_imageHeight);
        bool cycleDone = m_loop ? m_frame == 0 : m_frame == LastFrame();
        if (!m_changedByAnimate && cycleDone)
            Animate(FALSE, m_loop || m_requested);
    }
    return true;
}

int BCAnimButton::OnCreate(CREATESTRUCTA* create) {
    if (FwButton::OnCreate(create) == -1)
        return -1;
    if (m_wantToolTip)
        BCCreateButtonToolTip(m_toolTip, Handle());
    return 0;
}

void BCAnimButton::OnDestroy() {
    StopTimer();
    m_toolTip.DestroyWindow();
    FwButton::OnDestroy();
}

bool BCAnimButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<BCAnimButton> table[] = {
        {WM_TIMER, &BCAnimButton::OnTimerMessage},
        {WM_LBUTTONUP, &BCAnimButton::OnLButtonUp},
        {WM_MOUSEMOVE, &BCAnimButton::OnMouseMove},
    };
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwButton::OnMessage(message, wParam, lParam, result);
}

LRESULT BCAnimButton::OnLButtonUp(WPARAM, LPARAM lParam) {
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client = GetClientRect();
    if (!PtInRect(&client, point)) {
        m_pushed = 0;
        Invalidate(true);
    }
    return Default();
}

LRESULT BCAnimButton::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    BCRelayMouseMove(m_toolTip, Handle(), wParam, lParam);
    return Default();
}
