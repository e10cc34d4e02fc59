#include "BCRegionUtil.h"

#include "BCWindowConstants.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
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

namespace {

// The opaque runs of one row: [left, right) pairs.
using Runs = std::vector<std::pair<int, int>>;

void OpaqueRuns(const uint32_t* row, int width, Runs& runs) {
    runs.clear();
    int runStart = -1;
    for (int x = 0; x < width; ++x) {
        // The reserved byte may carry alpha; only the colour decides.
        const bool masked = (row[x] & 0xFFFFFF) == kBCMaskColor;
        if (!masked && runStart < 0) {
            runStart = x;
        } else if (masked && runStart >= 0) {
            runs.emplace_back(runStart, x);
            runStart = -1;
        }
    }
    if (runStart >= 0)
        runs.emplace_back(runStart, width);
}

// The region of those rectangles, made in one call: cutting each masked run out of the whole
// rectangle one by one costs a region rebuilt per run.
HRGN RegionOfRects(const std::vector<RECT>& rects, int width, int height) {
    if (rects.empty())
        return CreateRectRgn(0, 0, 0, 0);
    std::vector<char> data(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = static_cast<DWORD>(rects.size());
    header->rcBound = RECT{0, 0, width, height};
    std::memcpy(data.data() + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                           reinterpret_cast<const RGNDATA*>(data.data()));
}

} // namespace

HRGN RegionFromPixels(const uint32_t* topRow, int width, int height, ptrdiff_t rowStep) {
    if (!topRow || width <= 0 || height <= 0)
        return CreateRectRgn(0, 0, 0, 0);
    // Top to bottom; rows alike make one band of rectangles.
    std::vector<RECT> rects;
    size_t bandStart = 0;
    Runs runs, bandRuns;
    for (int y = 0; y < height; ++y) {
        OpaqueRuns(topRow + rowStep * y, width, runs);
        if (y > 0 && runs == bandRuns) {
            for (size_t i = bandStart; i < rects.size(); ++i)
                rects[i].bottom = y + 1;
            continue;
        }
        bandStart = rects.size();
        for (const auto& run : runs)
            rects.push_back(RECT{run.first, y, run.second, y + 1});
        bandRuns.swap(runs);
    }
    return RegionOfRects(rects, width, height);
}

HRGN RegionFromBitmap(HBITMAP bitmap) {
    fw::FwMemoryDC dc;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    if (!bitmap || !GetDIBits(dc.Handle(), bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS))
        return CreateRectRgn(0, 0, 0, 0);
    int width = info.bmiHeader.biWidth;
    int height = std::abs(info.bmiHeader.biHeight);
    uint64_t rowBytes = (static_cast<uint64_t>(width) + 3) / 4 * 16;
    if (width <= 0 || height <= 0 || rowBytes * static_cast<uint64_t>(height) > kMaxRegionBytes)
        return CreateRectRgn(0, 0, width, height);

    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biHeight = height; // bottom-up
    info.bmiHeader.biSizeImage = 0;
    info.bmiHeader.biClrUsed = 0;
    info.bmiHeader.biClrImportant = 0;
    // Rows that are not read stay zero, a colour that is kept whole.
    std::vector<uint32_t> pixels(static_cast<size_t>(rowBytes / 4) * static_cast<size_t>(height));
    GetDIBits(dc.Handle(), bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
              DIB_RGB_COLORS);
    return RegionFromPixels(pixels.data() + static_cast<size_t>(height - 1) * width, width, height,
                            -static_cast<ptrdiff_t>(width));
}

void FillSolidBrush(HDC dc, int x, int y, int cx, int cy, COLORREF color) {
    fw::FwBrush brush(CreateSolidBrush(color));
    fw::FwSelect select(dc, brush.Get());
    PatBlt(dc, x, y, cx, cy, PATCOPY);
}
