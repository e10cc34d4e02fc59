// Device contexts and GDI objects that give back what they took: owned objects are deleted,
// selections are restored by the object that made them.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace fw {

// An owned GDI object (bitmap, font, brush, pen, region, palette), deleted with the wrapper.
template <class H> class FwGdiObject {
public:
    FwGdiObject() = default;
    explicit FwGdiObject(H handle) : m_handle(handle) {}
    ~FwGdiObject() { Reset(); }
    FwGdiObject(FwGdiObject&& other) noexcept : m_handle(other.Release()) {}
    FwGdiObject& operator=(FwGdiObject&& other) noexcept {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    FwGdiObject(const FwGdiObject&) = delete;
    FwGdiObject& operator=(const FwGdiObject&) = delete;

    H Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void Reset(H handle = nullptr) {
        if (m_handle && m_handle != handle)
            DeleteObject(m_handle);
        m_handle = handle;
    }
    H Release() { return std::exchange(m_handle, nullptr); }

private:
    H m_handle = nullptr;
};

using FwBitmap = FwGdiObject<HBITMAP>;
using FwFont = FwGdiObject<HFONT>;
using FwBrush = FwGdiObject<HBRUSH>;
using FwPen = FwGdiObject<HPEN>;
using FwRegion = FwGdiObject<HRGN>;
using FwPalette = FwGdiObject<HPALETTE>;

// Selects an object into a DC for the scope and puts the previous one back.
class FwSelect {
public:
    FwSelect(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {}
    ~FwSelect() {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }
    FwSelect(const FwSelect&) = delete;
    FwSelect& operator=(const FwSelect&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Selects and realizes a palette for the scope.
class FwSelectPalette {
public:
    FwSelectPalette(HDC dc, HPALETTE palette, bool background = false);
    ~FwSelectPalette();
    FwSelectPalette(const FwSelectPalette&) = delete;
    FwSelectPalette& operator=(const FwSelectPalette&) = delete;
    UINT Realized() const { return m_realized; }

private:
    HDC m_dc;
    HPALETTE m_previous;
    UINT m_realized = 0;
};

// Drawing on a DC that someone else owns.
class FwDC {
public:
    explicit FwDC(HDC dc = nullptr) : m_dc(dc) {}
    virtual ~FwDC() = default;
    FwDC(const FwDC&) = delete;
    FwDC& operator=(const FwDC&) = delete;

    HDC Handle() const { return m_dc; }
    void FillSolidRect(const RECT& rect, COLORREF color);
    // Top and left in one colour, bottom and right in the other.
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    void FrameRect(const RECT& rect, HBRUSH brush) { ::FrameRect(m_dc, &rect, brush); }
    void TextOut(int x, int y, const std::string& text);
    int DrawText(const std::string& text, RECT& rect, UINT format);
    SIZE GetTextExtent(const std::string& text) const;
    bool BitBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop = SRCCOPY);
    // Colours are dropped rather than blended unless the mode was set otherwise.
    bool StretchBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy,
                    DWORD rop = SRCCOPY);
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_dc, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_dc, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_dc, mode); }

protected:
    HDC m_dc;
};

class FwPaintDC : public FwDC {
public:
    explicit FwPaintDC(HWND window);
    ~FwPaintDC() override;
    const PAINTSTRUCT& Paint() const { return m_paint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint = {};
};

class FwClientDC : public FwDC {
public:
    explicit FwClientDC(HWND window) : FwDC(GetDC(window)), m_window(window) {}
    ~FwClientDC() override { ReleaseDC(m_window, m_dc); }

private:
    HWND m_window;
};

class FwWindowDC : public FwDC {
public:
    explicit FwWindowDC(HWND window) : FwDC(GetWindowDC(window)), m_window(window) {}
    ~FwWindowDC() override { ReleaseDC(m_window, m_dc); }

private:
    HWND m_window;
};

// A memory DC compatible with the reference DC (null: the screen), optionally with a bitmap
// of its own selected; everything is put back and freed at the end.
class FwMemoryDC : public FwDC {
public:
    explicit FwMemoryDC(HDC reference = nullptr, int width = 0, int height = 0);
    ~FwMemoryDC() override;
    HBITMAP Bitmap() const { return m_bitmap.Get(); }
    // Hands the bitmap out (unselected) to the caller.
    HBITMAP TakeBitmap();

private:
    FwBitmap m_bitmap;
    HGDIOBJ m_previous = nullptr;
};

// A font of the given size in tenths of a point, for the DC (null: the screen).
HFONT FwCreatePointFont(int tenthsOfPoint, const char* face, HDC dc = nullptr,
                        int weight = FW_NORMAL);
// The 8 x 8 checker brush for focus frames; shared, never deleted by the caller.
HBRUSH FwHalftoneBrush();
// The system's non-client metrics (the structure size the system knows).
bool FwNonClientMetrics(NONCLIENTMETRICSA& metrics);

} // namespace fw
