#include "ZCDragHandleButton.h"

#include "FwGdi.h"
#include "FwPump.h"
#include "ZCChatFrame.h"
#include "ZCFrameGeometry.h"
#include "ZCSharedImages.h"

#include <algorithm>

namespace {

// The handle's three lines, from the list side outwards or from the top down.
constexpr COLORREF kVerticalLines[] = {0x8D8D8D, 0xF9F9F9, 0xF0F0F0};
constexpr COLORREF kHorizontalLines[] = {0xF9F9F9, 0xF5F5F5, 0xF0F0F0};

} // namespace

bool ZCDragHandleButton::IsActive() const {
    if (!m_frame)
        return false;
    return m_orientation == kVertical || m_frame->IsDockedOverMaximizedBrowser();
}

bool ZCDragHandleButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const fw::FwMessage<ZCDragHandleButton> table[] = {
        {WM_MOUSEMOVE, &ZCDragHandleButton::OnMouseMove},
        {WM_LBUTTONDOWN, &ZCDragHandleButton::OnLButtonDown},
        {WM_CAPTURECHANGED, &ZCDragHandleButton::OnCaptureChanged},
    };
    if ((message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) && !IsActive())
        return FwButton::OnMessage(message, wParam, lParam, result);
    return fw::FwRouteMessage(this, table, message, wParam, lParam, result) ||
           FwButton::OnMessage(message, wParam, lParam, result);
}

// The handle holds the mouse while the cursor is over it, so that the sizing cursor stays.
LRESULT ZCDragHandleButton::OnMouseMove(WPARAM, LPARAM lParam) {
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const RECT client = GetClientRect();
    if (PtInRect(&client, at)) {
        if (GetCapture() != Handle()) {
            SetCapture(Handle());
            HCURSOR sizing =
                LoadCursor(nullptr, m_orientation == kVertical ? IDC_SIZEWE : IDC_SIZENS);
            m_savedCursor = SetCursor(sizing);
        }
    } else if (GetCapture() == Handle()) {
        ReleaseCapture();
        SetCursor(m_savedCursor);
    }
    return 0;
}

LRESULT ZCDragHandleButton::OnCaptureChanged(WPARAM, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) != Handle() && m_savedCursor)
        SetCursor(m_savedCursor);
    return Default();
}

LRESULT ZCDragHandleButton::OnLButtonDown(WPARAM, LPARAM) {
    if (TrackDrag()) {
        POINT corner = {m_outline.left, m_outline.top};
        ScreenToClient(m_frame->Handle(), &corner);
        if (m_orientation == kVertical)
            m_frame->ResizePane(ZC_PANE_LIST, corner.x + 8);
        else
            m_frame->ResizePane(ZC_PANE_CHAT, corner.y);
    }
    return Default();
}

bool ZCDragHandleButton::TrackDrag() {
    m_frame->LockDesktopUpdate();
    m_outline = GetWindowRect();
    const RECT frame = m_frame->GetWindowRect();
    m_minX = frame.left + kZCMinListWidth;
    m_maxX = std::min<int>(frame.left + kZCMaxListWidth, frame.right - kZCDockedReserve);
    m_maxY = frame.bottom - kZCMinChatHeight;
    m_minY = frame.top + kZCDockedReserve;
    DrawOutline();
    SetCapture(Handle());
    if (GetCapture() != Handle()) {
        EndDrag();
        return false;
    }
    bool dropped = false;
    for (;;) {
        MSG message;
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            // The loop that owns the thread ends too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (GetCapture() != Handle())
            break;
        if (message.message == WM_MOUSEMOVE) {
            POINT at = {static_cast<short>(LOWORD(message.lParam)),
                        static_cast<short>(HIWORD(message.lParam))};
            ClientToScreen(message.hwnd, &at);
            MoveOutline(at.x, at.y);
            continue;
        }
        if (message.message == WM_LBUTTONUP) {
            dropped = true;
            break;
        }
        if (message.message == WM_RBUTTONDOWN ||
            (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE))
            break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    EndDrag();
    return dropped;
}

void ZCDragHandleButton::MoveOutline(int x, int y) {
    DrawOutline(); // the focus rectangle's second drawing takes it away
    if (m_orientation == kVertical) {
        const int width = m_outline.right - m_outline.left;
        m_outline.left = std::max(m_minX, std::min(x, m_maxX));
        m_outline.right = m_outline.left + width;
    } else {
        const int height = m_outline.bottom - m_outline.top;
        m_outline.top = std::max(m_minY, std::min(y, m_maxY));
        m_outline.bottom = m_outline.top + height;
    }
    DrawOutline();
}

void ZCDragHandleButton::EndDrag() {
    DrawOutline();
    if (GetCapture() == Handle())
        ReleaseCapture();
    m_frame->UnlockDesktopUpdate();
}

void ZCDragHandleButton::DrawOutline() {
    if (HDC desktop = m_frame->DesktopDC())
        DrawFocusRect(desktop, &m_outline);
}

bool ZCDragHandleButton::DrawItem(DRAWITEMSTRUCT* item) {
    const RECT& rect = item->rcItem;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    fw::FwMemoryDC memory(item->hDC, width, height);
    fw::FwSelectPalette palette(memory.Handle(), ZCSharedImages::Palette());
    memory.FillSolidRect(RECT{0, 0, width, height}, kVerticalLines[2]);
    for (int line = 0; line < 3; ++line) {
        if (m_orientation == kVertical)
            memory.FillSolidRect(RECT{line, 0, line + 1, height}, kVerticalLines[line]);
        else
            memory.FillSolidRect(RECT{0, line, width, line + 1}, kHorizontalLines[line]);
    }
    BitBlt(item->hDC, rect.left, rect.top, width, height, memory.Handle(), 0, 0, SRCCOPY);
    return true;
}
