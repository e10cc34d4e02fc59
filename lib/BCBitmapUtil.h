// Bitmap resources with their palettes, image lists made from them, and an etched frame.
#pragma once

#include <windows.h>
#include <commctrl.h>

// The palette of a bitmap of 8 bits or less per pixel (colorCount = 2^bits); above 8 bits none,
// with colorCount 0.
HPALETTE CreateDIBPalette(const BITMAPINFO* info, int* colorCount);
// The bitmap resource as a device-dependent bitmap realised through its own palette, which is
// handed out in *palette. Null when the resource is missing.
HBITMAP LoadDIBitmapResource(HDC dc, HINSTANCE module, UINT bitmapId, HPALETTE* palette);
// Creates *imageList from the bitmap resource (images imageWidth wide, 0 for the whole width),
// with maskColor transparent. Returns the bitmap's palette, which the caller deletes; null when
// the bitmap cannot be found.
HPALETTE LoadBitmapImageList(HDC dc, HIMAGELIST* imageList, UINT bitmapId, int imageWidth,
                             int initialCount, int growCount, COLORREF maskColor);
// A sunken or raised outline: colour -1 stands for the system's 3-D face (color1) and window
// background (color2).
void DrawEtchedFrame(HDC dc, const RECT& rect, COLORREF color1, COLORREF color2);
