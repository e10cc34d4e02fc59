// The bar's geometry between the window-free rectangles and the system's.
#pragma once

#include "ZCSearchBarPlacement.h"

#include <windows.h>

inline RECT ToRect(const ZCRect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline ZCRect FromRect(const RECT& rect) {
    return ZCRect{rect.left, rect.top, rect.right, rect.bottom};
}

inline RECT ScreenRect() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

inline RECT WorkArea() {
    RECT work = ScreenRect();
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Any window's rectangle on the screen; empty for one that is gone.
inline RECT WindowRectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}
