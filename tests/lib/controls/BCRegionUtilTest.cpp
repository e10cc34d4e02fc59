#include "BCRegionUtil.h"
#include "BCTransparentBitmap.h"
#include "BCWindowConstants.h"
#include "LibWinTestRes.h"
#include "LibWinTestSupport.h"
#include "ZCTimerWindow.h"

#include <gtest/gtest.h>

#include <functional>

using namespace libwintest;

namespace {

// A 32-bit top-down DIB section whose pixels the case sets.
class PixelBitmap {
public:
    PixelBitmap(int width, int height, const std::function<DWORD(int, int)>& pixel)
        : m_width(width), m_height(height) {
        void* bits = nullptr;
        m_bitmap.Reset(CreateDib32(width, height, &bits));
        auto* p = static_cast<DWORD*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p[y * width + x] = pixel(x, y);
    }
    HBITMAP Handle() const { return m_bitmap.Get(); }

private:
    int m_width, m_height;
    fw::FwBitmap m_bitmap;
};

constexpr DWORD kMagenta = 0x00FF00FF, kGrey = 0x00808080;

TEST(RegionFromBitmap, LeavesOutExactlyTheMagentaPixels) {
    struct Case {
        const char* name;
        std::function<bool(int, int)> cut;
        DWORD magenta;
    } cases[] = {
        {"right column", [](int x, int) { return x == 7; }, kMagenta},
        {"one pixel", [](int x, int y) { return x == 3 && y == 2; }, kMagenta},
        {"runs in every row", [](int x, int y) { return (x + y) % 3 == 0; }, kMagenta},
        {"bands of rows alike", [](int x, int y) { return y < 3 ? x == 0 : (x >= 5 || y == 5); },
         kMagenta},
        {"none", [](int, int) { return false; }, kMagenta},
        {"all", [](int, int) { return true; }, kMagenta},
        {"magenta carrying alpha", [](int x, int y) { return x < 2 || y == 5; }, 0xFFFF00FF},
    };
    for (const Case& c : cases) {
        PixelBitmap bitmap(8, 6, [&](int x, int y) { return c.cut(x, y) ? c.magenta : kGrey; });
        fw::FwRegion region(RegionFromBitmap(bitmap.Handle()));
        ASSERT_TRUE(region) << c.name;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(PtInRegion(region.Get(), x, y) != FALSE, !c.cut(x, y))
                    << c.name << " at " << x << "," << y;
        EXPECT_FALSE(PtInRegion(region.Get(), 8, 0)) << c.name << ": nothing beyond the bitmap";
    }
}

TEST(RegionFromBitmap, WorksOnScreenBitmapsAndRefusesNone) {
    fw::FwMemoryDC dc(nullptr, 10, 4);
    dc.FillSolidRect(RECT{0, 0, 10, 4}, RGB(0, 0, 0));
    dc.FillSolidRect(RECT{6, 1, 10, 3}, RGB(255, 0, 255));
    fw::FwBitmap bitmap(dc.TakeBitmap());
    fw::FwRegion region(RegionFromBitmap(bitmap.Get()));
    EXPECT_TRUE(PtInRegion(region.Get(), 5, 1));
    EXPECT_FALSE(PtInRegion(region.Get(), 6, 1));
    EXPECT_FALSE(PtInRegion(region.Get(), 9, 2));
    EXPECT_TRUE(PtInRegion(region.Get(), 9, 3));
    fw::FwRegion none(RegionFromBitmap(nullptr));
    RECT box;
    EXPECT_EQ(GetRgnBox(none.Get(), &box), NULLREGION);
}

TEST(CombineRectWithRegion, AddsOrCutsTheRectangle) {
    fw::FwRegion region(CreateRectRgn(0, 0, 10, 10));
    EXPECT_EQ(CombineRectWithRegion(region.Get(), 10, 0, 20, 10, TRUE), region.Get());
    EXPECT_TRUE(PtInRegion(region.Get(), 15, 5));
    CombineRectWithRegion(region.Get(), 0, 0, 5, 5, FALSE);
    EXPECT_FALSE(PtInRegion(region.Get(), 2, 2));
    EXPECT_TRUE(PtInRegion(region.Get(), 7, 7));
}

TEST(FillSolidBrush, FillsTheRectangleOnly) {
    fw::FwMemoryDC dc(nullptr, 10, 10);
    dc.FillSolidRect(RECT{0, 0, 10, 10}, RGB(0, 0, 0));
    FillSolidBrush(dc, 2, 3, 4, 5, RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(dc.Handle(), 2, 3), RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(dc.Handle(), 5, 7), RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(dc.Handle(), 6, 7), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc.Handle(), 5, 8), RGB(0, 0, 0));
}

class TransparentBitmap : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(image.LoadBitmap(IDB_TRANSPARENT));
        target.FillSolidRect(RECT{0, 0, 64, 64}, kBlue);
    }
    COLORREF At(int x, int y) { return GetPixel(target.Handle(), x, y); }
    BCTransparentBitmap image;
    fw::FwMemoryDC target{nullptr, 64, 64};
};

TEST_F(TransparentBitmap, TopLeftColourShowsTheTarget) {
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetHeight(), 16);
    image.DrawTransparent(target, 10, 10);
    EXPECT_TRUE(image.Mask());
    EXPECT_EQ(At(12, 12), kBlue) << "the key colour";
    EXPECT_EQ(At(18, 18), kRed) << "the image";
    EXPECT_EQ(At(9, 9), kBlue) << "outside";
    image.Draw(target, 30, 30);
    EXPECT_EQ(At(32, 32), kGreen) << "opaque";
}

TEST_F(TransparentBitmap, StretchedAtItsOwnSizeItDrawsTheSame) {
    image.DrawTransparent(target, 10, 10);
    fw::FwMemoryDC other(nullptr, 64, 64);
    other.FillSolidRect(RECT{0, 0, 64, 64}, kBlue);
    image.StretchDrawTransparent(other, 10, 10, 16, 16);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(GetPixel(other.Handle(), x, y), At(x, y)) << x << "," << y;
}

TEST_F(TransparentBitmap, StretchingKeepsColoursAndMask) {
    struct Case {
        const char* name;
        int size;
        POINT key, red;
    } cases[] = {{"doubled", 32, {3, 3}, {16, 16}}, {"shrunk", 7, {0, 0}, {3, 3}}};
    for (const Case& c : cases) {
        target.FillSolidRect(RECT{0, 0, 64, 64}, kBlue);
        image.StretchDrawTransparent(target, 10, 10, c.size, c.size);
        EXPECT_EQ(At(10 + c.key.x, 10 + c.key.y), kBlue) << c.name;
        EXPECT_EQ(At(10 + c.red.x, 10 + c.red.y), kRed) << c.name;
        for (int y = 10; y < 10 + c.size; ++y)
            for (int x = 10; x < 10 + c.size; ++x) {
                COLORREF p = At(x, y);
                ASSERT_TRUE(p == kBlue || p == kRed) << c.name << " at " << x << "," << y;
            }
    }
}

// Counts the caption flashes that reach it.
class FlashTarget : public fw::FwWindow {
public:
    FlashTarget() {
        // Never activated, so only flashing changes its caption while other tests' windows
        // come and go.
        CreateEx(WS_EX_TOOLWINDOW, RegisterAnonymousClass(0).c_str(), "flash",
                 WS_POPUP | WS_CAPTION, RECT{kHostX, kHostY, kHostX + 100, kHostY + 60}, nullptr,
                 0);
        ShowWindow(SW_SHOWNOACTIVATE);
        activations = 0;
    }
    int activations = 0;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_NCACTIVATE)
            ++activations;
        return false;
    }
};

// Counts its own flash ticks.
class CountingFlasher : public ZCTimerWindow {
public:
    int ticks = 0;

protected:
    void OnTimer(UINT_PTR id) override {
        if (id == BCT_FLASH)
            ++ticks;
        ZCTimerWindow::OnTimer(id);
    }
};

TEST(TimerWindow, FlashesItsWindowsWhileItHasAny) {
    CountingFlasher flasher;
    ASSERT_TRUE(IsWindow(flasher.Handle()));
    EXPECT_FALSE(IsWindowVisible(flasher.Handle()));
    FlashTarget target;
    EXPECT_FALSE(flasher.IsFlashing());
    flasher.AddWindow(target.Handle());
    EXPECT_TRUE(flasher.IsFlashing());
    EXPECT_TRUE(PumpUntil([&] { return flasher.ticks >= 3 && target.activations >= 3; }))
        << "a flash every half second";
    flasher.RemoveWindow(target.Handle());
    EXPECT_FALSE(flasher.IsFlashing());
    int after = flasher.ticks;
    EXPECT_FALSE(PumpUntil([&] { return flasher.ticks > after; }, 700)) << "stopped";
    flasher.AddWindow(target.Handle());
    EXPECT_TRUE(flasher.IsFlashing()) << "adding starts it again";
    flasher.RemoveWindow(target.Handle());
}

TEST(TimerWindow, HolderOwnsOneFlasher) {
    FlashTarget target;
    HWND flasher;
    {
        BCTimerWindowHolder holder;
        ASSERT_TRUE(holder.Window());
        flasher = holder.Window()->Handle();
        holder.AddWindow(target.Handle());
        EXPECT_TRUE(holder.Window()->IsFlashing());
        holder.RemoveWindow(target.Handle());
        EXPECT_FALSE(holder.Window()->IsFlashing());
    }
    EXPECT_FALSE(IsWindow(flasher)) << "deleted with its holder";
}

TEST(TimerWindow, DropsAWindowDestroyedWithoutRemoval) {
    ZCTimerWindow flasher;
    auto gone = std::make_unique<FlashTarget>();
    flasher.AddWindow(gone->Handle());
    gone.reset();
    EXPECT_TRUE(PumpUntil([&] { return flasher.WindowCount() == 0; }));
    EXPECT_FALSE(flasher.IsFlashing());
}

} // namespace
