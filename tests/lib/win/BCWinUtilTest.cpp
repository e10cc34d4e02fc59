#include "BCBitmapUtil.h"
#include "BCTextUtil.h"
#include "BCWinUtilTestRes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Captures the message box that a call shows and closes it.
struct ShownBox {
    bool shown = false;
    std::string caption;
    std::string text;
    bool errorIcon = false;
};

ShownBox* g_box = nullptr;
HHOOK g_hook = nullptr;

LRESULT CALLBACK CaptureBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && g_box && !g_box->shown) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char buffer[512] = {};
        GetWindowTextA(box, buffer, sizeof buffer);
        g_box->caption = buffer;
        GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
        g_box->text = buffer;
        HICON hand = LoadIconA(nullptr, MAKEINTRESOURCEA(32513)); // IDI_HAND
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == hand)
                g_box->errorIcon = true;
        }
        g_box->shown = true;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

ShownBox Validate(const char* text, HWND owner, int* result)
{
    ShownBox box;
    g_box = &box;
    g_hook = SetWindowsHookExA(WH_CBT, CaptureBox, nullptr, GetCurrentThreadId());
    *result = ValidateNumberField(text, "Users", 1, 40, owner);
    UnhookWindowsHookEx(g_hook);
    g_box = nullptr;
    return box;
}

TEST(ValidateNumberField, ResultsAndMessages)
{
    HWND owner = CreateWindowA("STATIC", "owner", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_TRUE(owner);
    const std::string range = "The field Users is out of range (1-40)";
    const std::string notNumber = "The field Users is not a valid number";
    struct Case { const char* text; int result; std::string message; } cases[] = {
        {"12", 1, ""},          {"040", 1, ""},        {"1", 1, ""},      {"40", 1, ""},
        {"41", 0, range},       {"0", 0, range},       {"4294967308", 0, range},
        {"99999999999999999999999", 0, range},
        {"-3", 0, notNumber},   {" 12", 0, notNumber}, {"", 0, notNumber},
        {"12a", 0, notNumber},  {"+5", 0, notNumber},  {nullptr, 0, notNumber},
    };
    for (const Case& c : cases) {
        const char* name = c.text ? c.text : "null";
        int result = -1;
        ShownBox box = Validate(c.text, owner, &result);
        EXPECT_EQ(result, c.result) << name;
        EXPECT_EQ(box.shown, !c.message.empty()) << name;
        if (box.shown) {
            EXPECT_EQ(box.text, c.message) << name;
            EXPECT_EQ(box.caption, "Kiv") << name;
            EXPECT_TRUE(box.errorIcon) << name;
        }
        box = Validate(c.text, nullptr, &result);
        EXPECT_EQ(result, c.result) << name << " without owner";
        EXPECT_FALSE(box.shown) << name << " without owner";
    }
    DestroyWindow(owner);
}

TEST(LoadResourceString, ReadsTheModulesStringTable)
{
    EXPECT_EQ(LoadResourceString(IDS_TEST_GREETING), "Hello from the string table");
    EXPECT_EQ(LoadResourceString(IDS_TEST_MISSING), "");
    EXPECT_EQ(LoadResourceString(IDS_TEST_GREETING + 1000), "") << "no such block";
    std::string digits;
    for (int i = 0; i < 500; ++i)
        digits += "0123456789";
    std::string text = LoadResourceString(IDS_TEST_LONG);
    EXPECT_EQ(text.size(), digits.size()) << "whole, however long";
    EXPECT_TRUE(text == digits);
}

TEST(CreateDIBPalette, AShortColourTableIsReadNoFurther)
{
    // Two entries, then nothing: the block ends where the table says it does.
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biBitCount = 8;
    info->bmiHeader.biClrUsed = 2;
    info->bmiColors[0] = RGBQUAD{1, 2, 3, 0};
    info->bmiColors[1] = RGBQUAD{4, 5, 6, 0};
    int count = 0;
    HPALETTE palette = CreateDIBPalette(info, &count);
    ASSERT_TRUE(palette);
    EXPECT_EQ(count, 256);
    PALETTEENTRY entries[3];
    GetPaletteEntries(palette, 0, 3, entries);
    EXPECT_EQ(entries[1].peRed, 6);
    EXPECT_EQ(entries[2].peRed, 0);
    EXPECT_EQ(entries[2].peGreen, 0);
    DeleteObject(palette);
}

TEST(CreateDIBPalette, EntriesFollowTheColourTable)
{
    struct Case { WORD bits; int count; } cases[] = {{1, 2}, {4, 16}, {8, 256}, {24, 0}, {32, 0}};
    for (const Case& c : cases) {
        std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biBitCount = c.bits;
        for (int i = 0; i < 256; ++i)
            info->bmiColors[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0x55};
        int count = -1;
        HPALETTE palette = CreateDIBPalette(info, &count);
        EXPECT_EQ(count, c.count) << c.bits << " bits";
        EXPECT_EQ(palette != nullptr, c.count != 0) << c.bits << " bits";
        if (!palette)
            continue;
        std::vector<PALETTEENTRY> entries(c.count + 1);
        EXPECT_EQ(GetPaletteEntries(palette, 0, c.count + 1, entries.data()), UINT(c.count));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(entries[i].peBlue, BYTE(i)) << c.bits << " bits, entry " << i;
            EXPECT_EQ(entries[i].peGreen, BYTE(255 - i)) << c.bits << " bits, entry " << i;
            EXPECT_EQ(entries[i].peRed, BYTE(i / 2)) << c.bits << " bits, entry " << i;
            EXPECT_EQ(entries[i].peFlags, 0) << c.bits << " bits, entry " << i;
        }
        DeleteObject(palette);
    }
}

// A 24-bit memory surface whose pixels can be read back.
class Surface {
public:
    Surface(int width, int height, COLORREF fill)
    {
        m_dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~Surface()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

TEST(DrawEtchedFrame, OutlineThenInnerAndOuterLines)
{
    const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    Surface surface(16, 16, black);
    HGDIOBJ brushBefore = GetCurrentObject(surface.Dc(), OBJ_BRUSH);
    HGDIOBJ penBefore = GetCurrentObject(surface.Dc(), OBJ_PEN);
    DrawEtchedFrame(surface.Dc(), RECT{2, 2, 12, 12}, red, white);
    struct Case { int x, y; COLORREF color; } cases[] = {
        {2, 2, red},    {11, 3, red},   {3, 11, red},   {3, 3, white},  {10, 3, white},
        {3, 10, white}, {12, 12, white}, {12, 2, white}, {2, 12, white}, {12, 1, black},
        {6, 6, black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(surface.At(c.x, c.y), c.color) << "(" << c.x << "," << c.y << ")";
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_BRUSH), brushBefore);
    EXPECT_EQ(GetCurrentObject(surface.Dc(), OBJ_PEN), penBefore);
}

TEST(LoadBitmapImageList, SplitsTheStripWithMagentaTransparent)
{
    HDC screen = GetDC(nullptr);
    HIMAGELIST list = nullptr;
    HPALETTE palette =
        LoadBitmapImageList(screen, &list, IDB_TEST_STRIP, 16, 3, 1, RGB(255, 0, 255));
    ASSERT_TRUE(list);
    EXPECT_TRUE(palette);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);

    const COLORREF white = RGB(255, 255, 255);
    const COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int image = 0; image < 3; ++image) {
        Surface surface(16, 16, white);
        ImageList_Draw(list, image, surface.Dc(), 0, 0, ILD_TRANSPARENT);
        EXPECT_EQ(surface.At(1, 1), white) << "image " << image << ": mask colour";
        EXPECT_EQ(surface.At(8, 8), expected[image]) << "image " << image;
    }
    ImageList_Destroy(list);
    DeleteObject(palette);

    HIMAGELIST missing = reinterpret_cast<HIMAGELIST>(1);
    EXPECT_EQ(LoadBitmapImageList(screen, &missing, 999, 16, 1, 1, 0), nullptr);
    EXPECT_EQ(missing, nullptr);
    ReleaseDC(nullptr, screen);
}

} // namespace
