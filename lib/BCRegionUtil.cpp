#include "BCRegionUtil.h"

#include "BCWindowConstants.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Bitmaps larger than this are taken whole rather than read pixel by pixel.
constexpr uint64_t kMaxRegionBytes = 64u * 1024u * 1024u;

} // namespace

HRGN CombineRectWithRegion(HRGN region, int left, int top, int right, int bottom, BOOL add) {
    fw::FwRegion rect(CreateRectRgn(left, top, right, bottom));
    if (region && rect)
        CombineRgn(region, region, rect.Get(), add ? RGN_OR : RGN_DIFF);
    return region;
}

HRGN RegionFromBitmap(HBITMAP bitmap) {
    fw::FwMemoryDC dc;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    if (!bitmap || !GetDIBits(dc.Handle(), bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS))
        return CreateRectRgn(0, 0, 0, 0);
    int width = info.bmiHeader.biWidth;
    int height = std::abs(info.bmiHeader.biHeight);
    HRGN region = CreateRectRgn(0, 0, width, height);
    uint64_t rowBytes = (static_cast<uint64_t>(width) + 3) / 4 * 16;
    if (width <= 0 || height <= 0 || rowBytes * static_cast<uint64_t>(height) > kMaxRegionBytes)
        return region;

    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biHeight = height; // bottom-up
    info.bmiHeader.biSizeImage = 0;
    info.bmiHeader.biClrUsed = 0;
    info.bmiHeader.biClrImportant = 0;
    std::vector<uint32_t> pixels(static_cast<size_t>(rowBytes / 4) * static_cast<size_t>(height));
    int rows = GetDIBits(dc.Handle(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                         DIB_RGB_COLORS);
    for (int stored = 0; stored < rows && stored < height; ++stored) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(stored) * width;
        int y = height - 1 - stored;
        int runStart = -1;
        for (int x = 0; x < width; ++x) {
            // The reserved byte may carry alpha; only the colour decides.
            bool masked = (row[x] & 0xFFFFFF) == kBCMaskColor;
            if (masked && runStart < 0) {
                runStart = x;
            } else if (!masked && runStart >= 0) {
                CombineRectWithRegion(region, runStart, y, x, y + 1, FALSE);
                runStart = -1;
            }
        }
        if (runStart >= 0)
            CombineRectWithRegion(region, runStart, y, width, y + 1, FALSE);
    }
    return region;
}

void FillSolidBrush(HDC dc, int x, int y, int cx, int cy, COLORREF color) {
    fw::FwBrush brush(CreateSolidBrush(color));
    fw::FwSelect select(dc, brush.Get());
    PatBlt(dc, x, y, cx, cy, PATCOPY);
}
