#include "BCBitmapUtil.h"

#include <vector>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

int ColorTableEntries(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > 8)
        return 0;
    if (header.biClrUsed != 0 && header.biClrUsed < (1u << header.biBitCount))
        return static_cast<int>(header.biClrUsed);
    return 1 << header.biBitCount;
}

// The module holding the bitmap: ours first, then the program's.
HINSTANCE FindBitmapModule(UINT bitmapId)
{
    HINSTANCE candidates[] = {reinterpret_cast<HINSTANCE>(&__ImageBase), GetModuleHandleA(nullptr)};
    for (HINSTANCE module : candidates) {
        if (FindResourceA(module, MAKEINTRESOURCEA(bitmapId), MAKEINTRESOURCEA(2)))
            return module;
    }
    return nullptr;
}

} // namespace

HPALETTE CreateDIBPalette(const BITMAPINFO* info, int* colorCount)
{
    const BITMAPINFOHEADER& header = info->bmiHeader;
    int count = header.biBitCount <= 8 ? 1 << header.biBitCount : 0;
    if (colorCount)
        *colorCount = count;
    if (count == 0)
        return nullptr;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY)); // zero-filled
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    // A colour table may hold fewer entries than the bit count allows: read only those.
    int present = ColorTableEntries(header);
    for (int i = 0; i < present; ++i) {
        palette->palPalEntry[i].peRed = info->bmiColors[i].rgbRed;
        palette->palPalEntry[i].peGreen = info->bmiColors[i].rgbGreen;
        palette->palPalEntry[i].peBlue = info->bmiColors[i].rgbBlue;
        palette->palPalEntry[i].peFlags = 0;
    }
    return CreatePalette(palette);
}

HBITMAP LoadDIBitmapResource(HDC dc, HINSTANCE module, UINT bitmapId, HPALETTE* palette)
{
    if (palette)
        *palette = nullptr;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(bitmapId), MAKEINTRESOURCEA(2));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    auto* info = loaded ? static_cast<const BITMAPINFO*>(LockResource(loaded)) : nullptr;
    if (!info || SizeofResource(module, found) < sizeof(BITMAPINFOHEADER))
        return nullptr;
    int colors = 0;
    HPALETTE own = CreateDIBPalette(info, &colors);
    HPALETTE previous = nullptr;
    if (own) {
        previous = SelectPalette(dc, own, FALSE);
        RealizePalette(dc);
    }
    const BYTE* bits = reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize +
                       ColorTableEntries(info->bmiHeader) * sizeof(RGBQUAD);
    HBITMAP bitmap =
        CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    if (own) {
        SelectPalette(dc, previous, FALSE);
        RealizePalette(dc);
    }
    if (palette)
        *palette = own;
    else if (own)
        DeleteObject(own);
    return bitmap;
}

HPALETTE LoadBitmapImageList(HDC dc, HIMAGELIST* imageList, UINT bitmapId, int imageWidth,
                             int initialCount, int growCount, COLORREF maskColor)
{
    *imageList = nullptr;
    HINSTANCE module = FindBitmapModule(bitmapId);
    if (!module)
        return nullptr;
    HPALETTE palette = nullptr;
    HBITMAP bitmap = LoadDIBitmapResource(dc, module, bitmapId, &palette);
    if (!bitmap)
        return palette;
    BITMAP shape{};
    GetObjectA(bitmap, sizeof shape, &shape);
    int width = imageWidth ? imageWidth : shape.bmWidth;
    *imageList = ImageList_Create(width, shape.bmHeight, ILC_MASK | ILC_COLORDDB | ILC_PALETTE,
                                  initialCount, growCount);
    if (*imageList)
        ImageList_AddMasked(*imageList, bitmap, maskColor);
    DeleteObject(bitmap);
    return palette;
}

void DrawEtchedFrame(HDC dc, const RECT& rect, COLORREF color1, COLORREF color2)
{
    if (color1 == static_cast<COLORREF>(-1))
        color1 = GetSysColor(COLOR_3DFACE);
    if (color2 == static_cast<COLORREF>(-1))
        color2 = GetSysColor(COLOR_WINDOW);
    HPEN pen1 = CreatePen(PS_SOLID, 1, color1);
    HPEN pen2 = CreatePen(PS_SOLID, 1, color2);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, pen1);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SelectObject(dc, pen2);
    MoveToEx(dc, rect.right - 2, rect.top + 1, nullptr);
    LineTo(dc, rect.left + 1, rect.top + 1);
    LineTo(dc, rect.left + 1, rect.bottom - 1);
    MoveToEx(dc, rect.left, rect.bottom, nullptr);
    LineTo(dc, rect.right, rect.bottom);
    LineTo(dc, rect.right, rect.top - 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen1);
    DeleteObject(pen2);
}
