// What the tests of the frame's layout, docking and looks share: rectangles and pixels read
// back from real windows, the layout's input for a frame's real sizes, and a command sent as
// the frame's buttons send it.
#pragma once

#include "ZCColorMenu.h"
#include "ZCFrameGeometry.h"
#include "ZCFrameRect.h"
#include "ZCFrameTestSupport.h"
#include "ZCSharedImages.h"

#include <functional>
#include <ostream>

inline bool operator==(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace frametest {

inline RECT WindowRectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

inline RECT ClientOf(HWND window) {
    RECT rect = {};
    GetClientRect(window, &rect);
    return rect;
}

// The child's rectangle in the parent's client coordinates.
inline RECT RectIn(HWND parent, HWND child) {
    RECT rect = WindowRectOf(child);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

inline bool Visible(HWND window) {
    return window && (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Docked geometry and the browser's hole, in RECTs.
inline RECT Docked(const RECT& browser, int listWidth, int chatHeight) {
    return ZCToRect(ZCDockedFrameRect(ZCToBCRect(browser), listWidth, chatHeight));
}

inline RECT Hole(const RECT& frame, int listWidth, int chatHeight) {
    return ZCToRect(ZCBrowserHole(ZCToBCRect(frame), listWidth, chatHeight));
}

// Whether the screen point lies in the frame's window region (a window without one: inside).
inline bool InRegion(HWND window, int x, int y) {
    const RECT rect = WindowRectOf(window);
    fw::FwRegion region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(window, region.Get()) == ERROR)
        return PtInRect(&rect, POINT{x, y}) != FALSE;
    return PtInRegion(region.Get(), x - rect.left, y - rect.top) != FALSE;
}

// A pixel of the window (window coordinates) or of its client area.
inline COLORREF WindowPixel(HWND window, int x, int y) {
    fw::FwWindowDC dc(window);
    return GetPixel(dc.Handle(), x, y);
}

inline COLORREF ClientPixel(HWND window, int x, int y) {
    fw::FwClientDC dc(window);
    return GetPixel(dc.Handle(), x, y);
}

// A pixel of an image of the shared list.
inline COLORREF ImagePixel(UINT bitmap, int index, int x, int y) {
    fw::FwMemoryDC dc(nullptr, 64, 64);
    dc.FillSolidRect(RECT{0, 0, 64, 64}, 0x123456);
    ImageList_Draw(ZCSharedImages::List(bitmap), index, dc.Handle(), 0, 0, ILD_TRANSPARENT);
    return GetPixel(dc.Handle(), x, y);
}

// A pixel of a colour menu item drawn on white in that state.
inline COLORREF SwatchPixel(ZCColorMenu& menu, UINT id, UINT state, int x, int y) {
    fw::FwMemoryDC dc(nullptr, 100, 21);
    dc.FillSolidRect(RECT{0, 0, 100, 21}, 0xFFFFFF);
    DRAWITEMSTRUCT item = {ODT_MENU,    0,
                           id,          ODA_DRAWENTIRE,
                           state,       reinterpret_cast<HWND>(menu.Handle()),
                           dc.Handle(), RECT{0, 0, 100, 21},
                           id};
    menu.DrawItem(&item);
    return GetPixel(dc.Handle(), x, y);
}

// A button's click as the frame gets it.
inline void Click(HWND frame, UINT id) {
    SendMessageA(frame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(frame, id)));
}

// The browser stand-in resized where it stands, and its frame told as the main program tells it.
inline void ResizeBrowser(HWND browser, HWND frame, int width, int height) {
    ASSERT_TRUE(SetWindowPos(browser, nullptr, 0, 0, width, height,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    SendMessageA(frame, ZM_BROWSER_PLACEMENT, 0, ZC_PLACEMENT_REDOCK_IF_MOVED);
}

inline size_t WindowsOfClass(HWND parent, const std::string& className,
                             const std::function<bool(HWND)>& also) {
    size_t count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (tolvtest::ClassOf(child) == className && also(child))
            ++count;
    return count;
}

// The frame's drag handles (buttons without an id): the vertical one is as high as the client
// area.
inline HWND DragHandle(HWND frame, bool vertical) {
    const RECT client = ClientOf(frame);
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (tolvtest::ClassOf(child) != "Button" || GetDlgCtrlID(child) != 0)
            continue;
        if ((ZCHeight(RectIn(frame, child)) == client.bottom) == vertical)
            return child;
    }
    return nullptr;
}

// The layout's input for the frame as it is.
inline ZCLayoutInput InputOf(ZCChatFrame& frame) {
    HWND f = frame.Handle();
    const RECT window = WindowRectOf(f), client = ClientOf(f);
    POINT origin = {0, 0}, corner = {0, client.bottom};
    ClientToScreen(f, &origin);
    ClientToScreen(f, &corner);
    ZCLayoutInput in;
    in.width = client.right;
    in.height = client.bottom;
    in.leftBorder = origin.x - window.left;
    in.bottomBorder = window.bottom - corner.y;
    in.listWidth = frame.PaneSizes().listWidth;
    in.chatHeight = frame.PaneSizes().chatHeight;
    in.lineExtra = frame.LineExtra();
    in.floating = frame.IsFloating();
    in.listShown = frame.IsListPaneShown();
    in.chatShown = frame.IsChatPaneShown();
    in.internetTime = Visible(GetDlgItem(f, ZC_ID_INTERNET_TIME));
    in.inviteVisible = Visible(GetDlgItem(f, ZC_ID_INVITE));
    in.listHandleVisible = in.listShown && in.chatShown;
    in.chatHandleVisible = in.chatShown && !in.floating;
    return in;
}

} // namespace frametest
