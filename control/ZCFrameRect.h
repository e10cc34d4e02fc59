// RECT and the window-free rectangle of the frame's arithmetic, both ways.
#pragma once

#include "BCLayoutGeometry.h"

#include <windows.h>

inline BCRect ZCToBCRect(const RECT& rect) {
    return BCRect{rect.left, rect.top, rect.right, rect.bottom};
}

inline RECT ZCToRect(const BCRect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline bool ZCSameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

inline int ZCWidth(const RECT& rect) {
    return rect.right - rect.left;
}

inline int ZCHeight(const RECT& rect) {
    return rect.bottom - rect.top;
}

// The work area of the screen.
inline RECT ZCWorkArea() {
    RECT work = {};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}
