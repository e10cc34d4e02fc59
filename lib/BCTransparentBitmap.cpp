#include "BCTransparentBitmap.h"

#include "FwModule.h"

bool BCTransparentBitmap::LoadBitmap(UINT bitmapId) {
    Attach(fw::FwModule::LoadBitmap(bitmapId));
    return m_bitmap.Get() != nullptr;
}

void BCTransparentBitmap::Attach(HBITMAP bitmap) {
    m_bitmap.Reset(bitmap);
    m_mask.Reset();
    m_width = m_height = 0;
}

HBITMAP BCTransparentBitmap::Detach() {
    m_mask.Reset();
    m_width = m_height = 0;
    return m_bitmap.Release();
}

void BCTransparentBitmap::UpdateSize() {
    BITMAP shape = {};
    if (m_bitmap && GetObjectA(m_bitmap.Get(), sizeof shape, &shape)) {
        m_width = shape.bmWidth;
        m_height = shape.bmHeight;
    }
}

int BCTransparentBitmap::GetWidth() {
    if (m_width == 0 || m_height == 0)
        UpdateSize();
    return m_width;
}

int BCTransparentBitmap::GetHeight() {
    if (m_width == 0 || m_height == 0)
        UpdateSize();
    return m_height;
}

void BCTransparentBitmap::Draw(HDC dc, int x, int y) {
    fw::FwMemoryDC source(dc);
    fw::FwSelect bitmap(source.Handle(), m_bitmap.Get());
    BitBlt(dc, x, y, GetWidth(), GetHeight(), source.Handle(), 0, 0, SRCCOPY);
}

void BCTransparentBitmap::StretchDraw(HDC dc, int x, int y, int cx, int cy) {
    fw::FwMemoryDC source(dc);
    fw::FwSelect bitmap(source.Handle(), m_bitmap.Get());
    fw::FwDC(dc).StretchBlt(x, y, cx, cy, source.Handle(), 0, 0, GetWidth(), GetHeight());
}

void BCTransparentBitmap::CreateMask(HDC dc) {
    m_mask.Reset();
    if (!m_bitmap)
        return;
    int width = GetWidth();
    int height = GetHeight();
    m_mask.Reset(CreateBitmap(width, height, 1, 1, nullptr));
    fw::FwMemoryDC source(dc);
    fw::FwSelect bitmap(source.Handle(), m_bitmap.Get());
    fw::FwMemoryDC mask(dc);
    fw::FwSelect maskBitmap(mask.Handle(), m_mask.Get());
    // Colour to monochrome: pixels of the background colour become 1, all others 0.
    SetBkColor(source.Handle(), GetPixel(source.Handle(), 0, 0));
    BitBlt(mask.Handle(), 0, 0, width, height, source.Handle(), 0, 0, SRCCOPY);
}

void BCTransparentBitmap::DrawTransparent(HDC dc, int x, int y) {
    Combine(dc, x, y, GetWidth(), GetHeight(), false);
}

void BCTransparentBitmap::StretchDrawTransparent(HDC dc, int x, int y, int cx, int cy) {
    Combine(dc, x, y, cx, cy, true);
}

void BCTransparentBitmap::Combine(HDC target, int x, int y, int cx, int cy, bool stretch) {
    if (!m_bitmap || cx <= 0 || cy <= 0)
        return;
    if (!m_mask)
        CreateMask(target);
    int width = GetWidth();
    int height = GetHeight();
    fw::FwMemoryDC work(target);
    fw::FwBitmap workBitmap(CreateBitmap(cx, cy, static_cast<UINT>(GetDeviceCaps(target, PLANES)),
                                         static_cast<UINT>(GetDeviceCaps(target, BITSPIXEL)),
                                         nullptr));
    fw::FwSelect selectWork(work.Handle(), workBitmap.Get());
    fw::FwMemoryDC image(target);
    fw::FwSelect selectImage(image.Handle(), m_bitmap.Get());
    fw::FwMemoryDC mask(target);
    fw::FwSelect selectMask(mask.Handle(), m_mask.Get());

    work.BitBlt(0, 0, cx, cy, target, x, y, SRCCOPY);
    // The mask's 1 bits turn white and keep the target, its 0 bits turn black.
    work.SetBkColor(RGB(255, 255, 255));
    work.SetTextColor(RGB(0, 0, 0));
    if (stretch) {
        // The DC's stretch helper drops colours instead of blending them, also for the mask.
        work.StretchBlt(0, 0, cx, cy, image.Handle(), 0, 0, width, height, SRCINVERT);
        work.StretchBlt(0, 0, cx, cy, mask.Handle(), 0, 0, width, height, SRCAND);
        work.StretchBlt(0, 0, cx, cy, image.Handle(), 0, 0, width, height, SRCINVERT);
    } else {
        work.BitBlt(0, 0, cx, cy, image.Handle(), 0, 0, SRCINVERT);
        work.BitBlt(0, 0, cx, cy, mask.Handle(), 0, 0, SRCAND);
        work.BitBlt(0, 0, cx, cy, image.Handle(), 0, 0, SRCINVERT);
    }
    BitBlt(target, x, y, cx, cy, work.Handle(), 0, 0, SRCCOPY);
}
