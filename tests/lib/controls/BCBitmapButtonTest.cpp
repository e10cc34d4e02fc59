#include "BCBitmapButton.h"
#include "LibWinTestRes.h"
#include "LibWinTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace libwintest;

namespace {

constexpr UINT kBitmapId = 400;

POINT FirstPixel(HWND window, COLORREF color) {
    return Snapshot(window).Find(color);
}

std::string Text(POINT p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

TEST(BitmapButton, ImageSitsWhereTheLayoutFlagsPutIt) {
    Host host;
    // A 40 x 30 button, 16 x 16 images whose colour starts 2 pixels in.
    struct Case {
        const char* name;
        WORD flags;
        bool pressed;
        POINT firstRed;
    } cases[] = {
        {"default: left, top", kBCBitmapDefaultFormat, false, {4, 3}},
        {"pressed", kBCBitmapDefaultFormat, true, {5, 4}},
        {"centred vertically", kBCBitmapVCenter, false, {13, 9}},
        {"at the bottom", kBCBitmapBottom, false, {13, 17}},
        {"centred horizontally", 0, false, {13, 3}},
    };
    for (const Case& c : cases) {
        BCBitmapButton button;
        ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 60, 50},
                                  host.Handle(), kBitmapId));
        ASSERT_TRUE(button.SetBitmap(FALSE, IDB_BITMAP_STRIP, 16, FALSE));
        button.SetTextFormat(c.flags);
        if (c.pressed)
            SendMessageA(button.Handle(), BM_SETSTATE, TRUE, 0);
        ASSERT_TRUE(PaintsDone()) << c.name;
        EXPECT_EQ(Text(FirstPixel(button.Handle(), kRed)), Text(c.firstRed)) << c.name;
        EXPECT_EQ(FirstPixel(button.Handle(), kGreen).x, -1) << c.name << ": never image 1";
    }
}

TEST(BitmapButton, ToggleFlipsOnAClickInsideOnly) {
    Host host;
    BCBitmapButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 60, 50}, host.Handle(),
                              kBitmapId));
    ASSERT_TRUE(button.SetBitmap(TRUE, IDB_BITMAP_STRIP, 16, FALSE));
    auto press = [&](int upX) {
        SendMessageA(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, 10));
        SendMessageA(button.Handle(), WM_LBUTTONUP, 0, ClientPoint(upX, 10));
        PaintsDone();
    };
    ASSERT_TRUE(PaintsDone());
    EXPECT_NE(FirstPixel(button.Handle(), kRed).x, -1);
    press(10);
    EXPECT_EQ(button.GetDownState(), 1) << "clicked inside";
    EXPECT_NE(FirstPixel(button.Handle(), kGreen).x, -1);
    press(200);
    EXPECT_EQ(button.GetDownState(), 1) << "released outside";
    EXPECT_NE(FirstPixel(button.Handle(), kGreen).x, -1);
    // The keyboard's press: selected without a mouse press, once per press.
    SendMessageA(button.Handle(), BM_SETSTATE, TRUE, 0);
    PaintsDone();
    button.Invalidate();
    PaintsDone();
    SendMessageA(button.Handle(), BM_SETSTATE, FALSE, 0);
    PaintsDone();
    EXPECT_EQ(button.GetDownState(), 0) << "one keyboard press";
    EXPECT_EQ(host.clicks.size(), 1u) << "the click inside";
}

TEST(BitmapButton, FocusRectangleSitsThreePixelsInside) {
    Host host;
    BCBitmapButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 60, 50}, host.Handle(),
                              kBitmapId));
    ASSERT_TRUE(button.SetBitmap(FALSE, IDB_BITMAP_STRIP, 16, FALSE));
    ASSERT_TRUE(PaintsDone());
    std::vector<COLORREF> before;
    for (int x = 20; x < 36; ++x)
        before.push_back(Pixel(button.Handle(), x, 3));
    ASSERT_TRUE(TakeForeground(host.Handle()));
    SetFocus(button.Handle());
    ASSERT_TRUE(PaintsDone());
    int changed = 0;
    for (int x = 20; x < 36; ++x)
        changed += Pixel(button.Handle(), x, 3) != before[x - 20];
    EXPECT_GT(changed, 0) << "dots on row 3";
    EXPECT_EQ(Pixel(button.Handle(), 28, 6), before[8]) << "nothing further in";
}

class AnimButton : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MoveCursorAway());
        // 20 x 20 frames in a 23 x 23 button: stretched into 20 x 20, one to one.
        ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, RECT{20, 20, 43, 43},
                                  host.Handle(), kBitmapId));
    }
    COLORREF Centre() { return Pixel(button.Handle(), 11, 11); }
    Host host;
    BCAnimButton button;
};

TEST_F(AnimButton, StartedItRunsOneCycleAndComesBackToTheFirstFrame) {
    ASSERT_TRUE(button.SetImages(IDB_ANIM_STRIP, 20, TRUE, TRUE));
    ASSERT_TRUE(PixelBecomes(button.Handle(), 11, 11, kRed));
    ASSERT_TRUE(MoveCursor(button.Handle(), 10, 10));
    button.StartAnimation();
    std::set<COLORREF> seen;
    EXPECT_TRUE(PumpUntil([&] {
        seen.insert(Centre());
        return seen.count(kGreen) && seen.count(kBlue) && seen.count(kYellow);
    })) << "every frame shown";
    EXPECT_TRUE(PumpUntil([&] { return !button.IsRunning() && Centre() == kRed; }))
        << "back on frame 0";
    EXPECT_FALSE(button.TimerRunning());
}

TEST_F(AnimButton, NonLoopingOnItsLastFrameDoesNotRun) {
    ASSERT_TRUE(button.SetImages(IDB_ANIM_STRIP, 20, FALSE, TRUE));
    ASSERT_TRUE(MoveCursor(button.Handle(), 10, 10));
    button.Animate(TRUE, FALSE);
    ASSERT_TRUE(PumpUntil([&] { return !button.IsRunning(); }));
    ASSERT_EQ(button.CurrentFrame(), 3);
    ASSERT_TRUE(PixelBecomes(button.Handle(), 11, 11, kYellow));
    button.StartAnimation();
    EXPECT_FALSE(button.IsRunning());
    EXPECT_FALSE(PumpUntil([&] { return Centre() != kYellow; }, 400)) << "no frame change";
    EXPECT_FALSE(button.TimerRunning());
}

TEST_F(AnimButton, StoppingALoopWithoutResetStopsItsTimer) {
    ASSERT_TRUE(button.SetImages(IDB_ANIM_STRIP, 20, TRUE, FALSE));
    button.Animate(TRUE, FALSE);
    ASSERT_TRUE(button.TimerRunning());
    button.Animate(FALSE, FALSE);
    EXPECT_FALSE(button.IsRunning());
    EXPECT_FALSE(button.TimerRunning());
}

} // namespace
