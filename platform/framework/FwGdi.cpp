#include "FwGdi.h"

namespace fw {

FwSelectPalette::FwSelectPalette(HDC dc, HPALETTE palette, bool background)
    : m_dc(dc), m_previous(palette ? SelectPalette(dc, palette, background) : nullptr) {
    if (palette)
        m_realized = RealizePalette(dc);
}

FwSelectPalette::~FwSelectPalette() {
    if (m_previous)
        SelectPalette(m_dc, m_previous, TRUE);
}

void FwDC::FillSolidRect(const RECT& rect, COLORREF color) {
    COLORREF previous = ::SetBkColor(m_dc, color);
    ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_dc, previous);
}

void FwDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    FillSolidRect(RECT{rect.left, rect.top, rect.left + width - 1, rect.top + 1}, topLeft);
    FillSolidRect(RECT{rect.left, rect.top, rect.left + 1, rect.top + height - 1}, topLeft);
    FillSolidRect(RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolidRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

void FwDC::TextOut(int x, int y, const std::string& text) {
    ::TextOutA(m_dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

int FwDC::DrawText(const std::string& text, RECT& rect, UINT format) {
    return ::DrawTextA(m_dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

SIZE FwDC::GetTextExtent(const std::string& text) const {
    SIZE size = {};
    GetTextExtentPoint32A(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

bool FwDC::BitBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_dc, x, y, cx, cy, source, sx, sy, rop) != FALSE;
}

bool FwDC::StretchBlt(int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy,
                      DWORD rop) {
    int previous = SetStretchBltMode(m_dc, COLORONCOLOR);
    bool done = ::StretchBlt(m_dc, x, y, cx, cy, source, sx, sy, scx, scy, rop) != FALSE;
    SetStretchBltMode(m_dc, previous);
    return done;
}

FwPaintDC::FwPaintDC(HWND window) : m_window(window) {
    m_dc = BeginPaint(window, &m_paint);
}

FwPaintDC::~FwPaintDC() {
    EndPaint(m_window, &m_paint);
}

FwMemoryDC::FwMemoryDC(HDC reference, int width, int height) {
    m_dc = CreateCompatibleDC(reference);
    if (m_dc && width > 0 && height > 0) {
        HDC screen = reference ? reference : GetDC(nullptr);
        m_bitmap.Reset(CreateCompatibleBitmap(screen, width, height));
        if (!reference)
            ReleaseDC(nullptr, screen);
        if (m_bitmap)
            m_previous = SelectObject(m_dc, m_bitmap.Get());
    }
}

FwMemoryDC::~FwMemoryDC() {
    if (m_previous)
        SelectObject(m_dc, m_previous);
    if (m_dc)
        DeleteDC(m_dc);
}

HBITMAP FwMemoryDC::TakeBitmap() {
    if (m_previous) {
        SelectObject(m_dc, m_previous);
        m_previous = nullptr;
    }
    return m_bitmap.Release();
}

HFONT FwCreatePointFont(int tenthsOfPoint, const char* face, HDC dc, int weight) {
    HDC screen = dc ? dc : GetDC(nullptr);
    LOGFONTA font = {};
    font.lfHeight = -MulDiv(tenthsOfPoint, GetDeviceCaps(screen, LOGPIXELSY), 720);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, face ? face : "", LF_FACESIZE);
    if (!dc)
        ReleaseDC(nullptr, screen);
    return CreateFontIndirectA(&font);
}

HBRUSH FwHalftoneBrush() {
    static HBRUSH brush = [] {
        WORD pattern[8];
        for (int i = 0; i < 8; ++i)
            pattern[i] = static_cast<WORD>(0x5555 << (i & 1));
        HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, pattern);
        HBRUSH made = CreatePatternBrush(bitmap);
        DeleteObject(bitmap);
        return made;
    }();
    return brush;
}

bool FwNonClientMetrics(NONCLIENTMETRICSA& metrics) {
    metrics = {};
    metrics.cbSize = sizeof metrics;
    return SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
}

} // namespace fw
