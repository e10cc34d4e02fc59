#include "BCStaticBitmap.h"
#include "BCStaticWindow.h"
#include "BCTextUtil.h"
#include "BCWindowConstants.h"
#include "FwGdi.h"
#include "LibWinTestRes.h"
#include "LibWinTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace libwintest;

namespace {

constexpr UINT kStatusId = 500, kBitmapStaticId = 501;

class StatusWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MoveCursorAway());
        provider.owner = &status;
        ASSERT_TRUE(status.Create(RECT{20, 100, 420, 120}, host.Handle(), kStatusId));
    }
    // The caption's width in the font it is drawn in.
    static int CaptionWidth(UINT id) {
        LOGFONTA font = {};
        font.lfHeight = kBCStaticCaptionFontHeight;
        lstrcpynA(font.lfFaceName, kBCStaticCaptionFace, LF_FACESIZE);
        fw::FwFont made(CreateFontIndirectA(&font));
        fw::FwMemoryDC dc;
        fw::FwSelect select(dc.Handle(), made.Get());
        return dc.GetTextExtent(LoadResourceString(id)).cx;
    }
    bool CaptionAreaPlain() {
        Snapshot shot(status.Handle());
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = status.IconCellWidth(); x < shot.Width(); ++x)
                if (shot.At(x, y) != face)
                    return false;
        return true;
    }
    Host host;
    StripProvider provider{IDB_STATUS_STRIP};
    BCStaticWindow status{&provider};
};

TEST_F(StatusWindow, AnimatesTheRangeItWasGiven) {
    EXPECT_EQ(status.IconCellWidth(), 18) << "16-pixel images";
    status.SetState(3, IDS_STATUS_LONG, 8, IDS_STATUS_SHORT);
    EXPECT_EQ(status.CurrentImage(), 3);
    EXPECT_TRUE(status.IsAnimating());
    std::set<COLORREF> seen;
    EXPECT_TRUE(PumpUntil([&] {
        seen.insert(Pixel(status.Handle(), 9, 9));
        return seen.size() >= 4;
    })) << "several frames";

    status.SetState(0, IDS_STATUS_ONE, 1, 0);
    EXPECT_TRUE(status.IsAnimating()) << "the provider asked for an interval";
    ASSERT_TRUE(PaintsDone());
    COLORREF still = Pixel(status.Handle(), 9, 9);
    EXPECT_FALSE(PumpUntil([&] { return Pixel(status.Handle(), 9, 9) != still; }, 300))
        << "one frame stays still";

    provider.interval = 0;
    status.SetState(0, IDS_STATUS_ONE, 1, 0);
    EXPECT_FALSE(status.IsAnimating());
}

TEST_F(StatusWindow, ShowsTheCaptionThatFitsAndOffersTheCutOneAsTooltip) {
    status.SetState(0, IDS_STATUS_LONG, 1, IDS_STATUS_SHORT);
    int full = CaptionWidth(IDS_STATUS_LONG);
    int shortWidth = CaptionWidth(IDS_STATUS_SHORT);
    const int cell = status.IconCellWidth();
    struct Case {
        const char* name;
        int width;
        int shown;
        int clipped;
    } cases[] = {
        {"wide", cell + full + 40, 2, 0},
        {"just wide enough", cell + full + 1, 2, 0},
        {"one pixel short", cell + full, 1, 1},
        {"room for the short caption only", cell + shortWidth + 1, 1, 1},
        {"narrower than the short caption", cell + shortWidth, 0, 1},
    };
    for (const Case& c : cases) {
        SetWindowPos(status.Handle(), nullptr, 0, 0, c.width, 20, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_TRUE(PaintsDone()) << c.name;
        EXPECT_EQ(status.ShownCaption(), c.shown) << c.name;
        char tip[80] = {};
        EXPECT_EQ(status.GetClippedText(tip, sizeof tip), c.clipped) << c.name;
        if (c.clipped) {
            EXPECT_EQ(std::string(tip), LoadResourceString(IDS_STATUS_LONG).substr(0, 79))
                << c.name;
        }
        EXPECT_EQ(CaptionAreaPlain(), c.shown == 0) << c.name;
    }
}

TEST_F(StatusWindow, HotWhileTheCursorIsOverIt) {
    status.SetState(0, IDS_STATUS_SHORT, 1, 0);
    ASSERT_TRUE(PaintsDone());
    EXPECT_FALSE(status.IsHotLookDrawn());
    COLORREF plain = Pixel(status.Handle(), 200, 0);
    ASSERT_TRUE(MoveCursor(status.Handle(), 100, 10));
    SendMessageA(status.Handle(), WM_MOUSEMOVE, 0, ClientPoint(100, 10));
    EXPECT_TRUE(PumpUntil([&] { return status.IsHotLookDrawn(); }));
    EXPECT_TRUE(status.IsHoverPolling());
    EXPECT_TRUE(PumpUntil([&] { return Pixel(status.Handle(), 200, 0) != plain; }))
        << "the button face's edge";
    ASSERT_TRUE(MoveCursorAway());
    EXPECT_TRUE(PumpUntil([&] { return !status.IsHotLookDrawn() && !status.IsHoverPolling(); }));
    EXPECT_TRUE(PixelBecomes(status.Handle(), 200, 0, plain));
}

TEST_F(StatusWindow, ClickGoesToTheProviderPushedWhileHeld) {
    status.SetState(0, IDS_STATUS_SHORT, 1, 0);
    ASSERT_TRUE(MoveCursor(status.Handle(), 100, 10));
    // Sent, the button is not really held: the pushed look ends with the click.
    SendMessageA(status.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(100, 10));
    EXPECT_EQ(provider.clicks, 1);
    EXPECT_TRUE(provider.pressedDuringClick);
    EXPECT_FALSE(status.IsPressed());
    SendMessageA(status.Handle(), WM_LBUTTONUP, 0, ClientPoint(100, 10));

    // A real press keeps the pushed look while the button is held over the window.
    ASSERT_TRUE(TakeForeground(host.Handle()));
    INPUT press = {};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &press, sizeof press);
    ASSERT_TRUE(PumpUntil([&] { return provider.clicks == 2; }));
    EXPECT_TRUE(status.IsPressed());
    press.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &press, sizeof press);
    EXPECT_TRUE(PumpUntil([&] { return !status.IsPressed(); }));
    EXPECT_EQ(provider.clicks, 2);
}

TEST(StaticBitmap, ImageAndLinesWhereTheSettingsPutThem) {
    Host host;
    struct Case {
        const char* name;
        bool vCenter;
        int left;
        POINT firstTeal;
    } cases[] = {
        {"top left", false, 0, {2, 2}},
        {"centred vertically", true, 0, {2, 12}},
        {"moved right", false, 30, {32, 2}},
    };
    for (const Case& c : cases) {
        BCStaticBitmap picture;
        ASSERT_TRUE(picture.Create("One\nTwo", WS_VISIBLE, RECT{20, 150, 220, 190}, host.Handle(),
                                   kBitmapStaticId));
        ASSERT_TRUE(picture.LoadImage(IDB_STATIC_IMAGE));
        RECT image = picture.GetImageRect();
        EXPECT_EQ(image.right, 20) << c.name;
        EXPECT_EQ(image.bottom, 20) << c.name;
        picture.SetVCenter(c.vCenter);
        picture.SetImageLeft(c.left);
        picture.Invalidate();
        ASSERT_TRUE(PaintsDone()) << c.name;
        Snapshot shot(picture.Handle());
        POINT teal = shot.Find(kTeal);
        EXPECT_EQ(teal.x, c.firstTeal.x) << c.name;
        EXPECT_EQ(teal.y, c.firstTeal.y) << c.name;
        // Two lines of dark text on the face, right of the image, without boxes around them.
        int textLeft = c.left + 24, lines = 0;
        bool white = false;
        bool inLine = false;
        for (int y = 0; y < shot.Height(); ++y) {
            bool dark = false;
            for (int x = textLeft; x < shot.Width(); ++x) {
                COLORREF p = shot.At(x, y);
                dark = dark || GetRValue(p) + GetGValue(p) + GetBValue(p) < 200;
                white = white || p == RGB(255, 255, 255);
            }
            if (dark && !inLine)
                ++lines;
            inLine = dark;
        }
        EXPECT_EQ(lines, 2) << c.name;
        EXPECT_FALSE(white) << c.name << ": text drawn transparently";
    }
}

// A parent that clips its children and gives its statics a brush of its own.
class BrushHost : public Host {
public:
    BrushHost() : Host(560, 440, WS_CLIPCHILDREN) {}
    fw::FwBrush brush{CreateSolidBrush(RGB(10, 20, 30))};

protected:
    HBRUSH OnCtlColor(HDC, HWND, UINT type) override {
        return type == CTLCOLOR_STATIC ? brush.Get() : nullptr;
    }
};

TEST(StaticBitmap, WithoutColoursItTakesTheParentsStaticBrush) {
    BrushHost host;
    BCStaticBitmap picture;
    ASSERT_TRUE(picture.Create("Text", WS_VISIBLE, RECT{20, 150, 220, 190}, host.Handle(),
                               kBitmapStaticId));
    EXPECT_TRUE(PixelBecomes(picture.Handle(), 150, 35, RGB(10, 20, 30)));
}

TEST(StaticBitmap, CustomColoursFillAndColourTheText) {
    Host host;
    BCStaticBitmap picture;
    ASSERT_TRUE(picture.Create("Text", WS_VISIBLE, RECT{20, 150, 220, 190}, host.Handle(),
                               kBitmapStaticId));
    picture.SetColors(RGB(255, 0, 0), RGB(0, 0, 255));
    ASSERT_TRUE(PixelBecomes(picture.Handle(), 150, 35, RGB(0, 0, 255)));
    EXPECT_NE(Snapshot(picture.Handle()).Find(RGB(255, 0, 0)).x, -1) << "red text";
    picture.SetTextColor(RGB(0, 0, 0));
    EXPECT_TRUE(PixelBecomes(picture.Handle(), 150, 35, GetSysColor(COLOR_BTNFACE)));
}

} // namespace
