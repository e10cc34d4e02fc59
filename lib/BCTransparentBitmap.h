// A bitmap drawn opaque or transparent; the colour of its top-left pixel is the transparent one.
#pragma once

#include "FwGdi.h"

class BCTransparentBitmap {
public:
    BCTransparentBitmap() = default;
    explicit BCTransparentBitmap(HBITMAP bitmap) { Attach(bitmap); }
    ~BCTransparentBitmap() = default;
    BCTransparentBitmap(const BCTransparentBitmap&) = delete;
    BCTransparentBitmap& operator=(const BCTransparentBitmap&) = delete;

    // From the bitmap resources (own module first, then the program's).
    bool LoadBitmap(UINT bitmapId);
    // Takes the bitmap over; the mask and the size are read again.
    void Attach(HBITMAP bitmap);
    HBITMAP Detach();
    HBITMAP Handle() const { return m_bitmap.Get(); }

    int GetWidth();
    int GetHeight();
    void UpdateSize();

    void Draw(HDC dc, int x, int y);
    void Draw(fw::FwDC& dc, int x, int y) { Draw(dc.Handle(), x, y); }
    void StretchDraw(HDC dc, int x, int y, int cx, int cy);
    void StretchDraw(fw::FwDC& dc, int x, int y, int cx, int cy) {
        StretchDraw(dc.Handle(), x, y, cx, cy);
    }
    // The mask: 1 where the bitmap has the colour of its pixel (0, 0).
    void CreateMask(HDC dc);
    void CreateMask(fw::FwDC& dc) { CreateMask(dc.Handle()); }
    HBITMAP Mask() const { return m_mask.Get(); }
    void DrawTransparent(HDC dc, int x, int y);
    void DrawTransparent(fw::FwDC& dc, int x, int y) { DrawTransparent(dc.Handle(), x, y); }
    void StretchDrawTransparent(HDC dc, int x, int y, int cx, int cy);
    void StretchDrawTransparent(fw::FwDC& dc, int x, int y, int cx, int cy) {
        StretchDrawTransparent(dc.Handle(), x, y, cx, cy);
    }

private:
    void Combine(HDC target, int x, int y, int cx, int cy, bool stretch);

    fw::FwBitmap m_bitmap;
    int m_width = 0;
    int m_height = 0;
    fw::FwBitmap m_mask;
};
