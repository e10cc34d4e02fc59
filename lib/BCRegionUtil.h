// Window regions and fills: rectangles into or out of a region, a region from a bitmap's
// non-magenta pixels, a solid fill through a pattern blit.
#pragma once

#include "FwGdi.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The rectangle joins the region (add) or is cut out of it; the region is returned.
HRGN CombineRectWithRegion(HRGN region, int left, int top, int right, int bottom, BOOL add);
// A new region: the bitmap's rectangle less its magenta pixels. The caller owns it.
HRGN RegionFromBitmap(HBITMAP bitmap);
// The same from 32-bit pixels: rows `rowStep` pixels apart from the top row (negative for a
// bottom-up bitmap). The caller owns it.
HRGN RegionFromPixels(const uint32_t* topRow, int width, int height, ptrdiff_t rowStep);
void FillSolidBrush(HDC dc, int x, int y, int cx, int cy, COLORREF color);
inline void FillSolidBrush(fw::FwDC& dc, int x, int y, int cx, int cy, COLORREF color) {
    FillSolidBrush(dc.Handle(), x, y, cx, cy, color);
}
