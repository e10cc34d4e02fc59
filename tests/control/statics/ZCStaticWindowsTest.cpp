// The digit counter, the frame's count displays and floating picture, and its Internet Time
// clock, on real windows with their timers driven by hand.
#include "ZCStaticsTestSupport.h"

#include "ZCAnimatedBitmapStatic.h"
#include "ZCBeatClockButton.h"
#include "ZCDigitCounterWnd.h"
#include "ZCStaticsRes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace staticstest;
using frametest::kDomain;
using frametest::kSite;

namespace {

class StaticWindows : public StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        static const std::string windowClass = fw::FwWindow::RegisterAnonymousClass(0);
        ASSERT_TRUE(parent.CreateEx(0, windowClass.c_str(), "statics", WS_POPUP,
                                    RECT{0, 0, 200, 100}, nullptr, 0));
    }
    void TearDown() override {
        parent.DestroyWindow();
        StaticsFixture::TearDown();
    }
    // The digits a counter shows at rest, highest first.
    static std::string Shown(const ZCDigitCounterWnd& counter) {
        std::string digits;
        for (int i = counter.Roll().DigitCount() - 1; i >= 0; --i) {
            const int digit = counter.Roll().ShownDigit(i);
            digits += digit < 0 ? '?' : static_cast<char>('0' + digit);
        }
        return digits;
    }
    fw::FwWindow parent;
};

TEST_F(StaticWindows, ACounterRollsFromSevenToTwelveInTwentyStepsEachDigitInItsDirection) {
    ZCDigitCounterWnd counter;
    ASSERT_TRUE(counter.Create(parent.Handle(), RECT{0, 0, 40, 20}, 1));
    ASSERT_TRUE(counter.LoadStrip(2, IDB_COUNT_DIGITS));
    const int h = counter.DigitHeight();
    ASSERT_GT(h, 0);
    EXPECT_EQ(counter.TotalWidth(), 2 * counter.DigitWidth());
    counter.SetValue(7, true);
    EXPECT_EQ(Shown(counter), "07");

    counter.AnimateTo(12);
    ASSERT_TRUE(counter.IsAnimating());
    EXPECT_GE(counter.TimerId(), ZCDigitCounterWnd::kFirstTimerId);
    EXPECT_EQ(counter.StepCount(), ZCDigitCounterWnd::kDefaultSteps);
    // The units climb from 7 through 8, 9 and 0 to 2 (five cells), the tens from 0 to 1.
    int units = 7 * h;
    int climbed = 0;
    for (int step = 1; step <= 20; ++step) {
        Tick(counter.Handle(), counter.TimerId());
        const int offset = counter.Roll().Offsets()[0];
        climbed += (offset - units + 10 * h) % (10 * h);
        units = offset;
        EXPECT_EQ(counter.Value(), 12) << "the target is the value from the first step";
        EXPECT_EQ(counter.IsAnimating(), step < 20) << step;
    }
    EXPECT_EQ(climbed, 5 * h);
    EXPECT_EQ(Shown(counter), "12");

    // To the value it has: one step. Down from 10 to 9: the units roll back from 0 to 9.
    counter.AnimateTo(12);
    EXPECT_EQ(counter.StepCount(), 1);
    Tick(counter.Handle(), counter.TimerId());
    EXPECT_FALSE(counter.IsAnimating());
    counter.SetValue(10, false);
    counter.AnimateTo(9);
    const UINT_PTR firstId = counter.TimerId();
    Tick(counter.Handle(), counter.TimerId(), 10);
    EXPECT_GT(counter.Roll().Offsets()[0], 9 * h) << "between 0 and 9, going back";
    Tick(counter.Handle(), counter.TimerId(), 10);
    EXPECT_EQ(Shown(counter), "09");
    // Every animation started takes the next id of the one count.
    counter.AnimateTo(30);
    EXPECT_EQ(counter.TimerId(), firstId + 1);
    // A tick of another timer is not the counter's.
    EXPECT_FALSE(counter.OnHostTimer(counter.TimerId() + 100));
}

// A beat rolls one cell of 14 pixels over 20 steps: some steps move no digit by a whole pixel,
// and those leave the digits as painted (no invalidation, nothing for a host to draw).
TEST_F(StaticWindows, ARollStepThatMovesNoDigitAsksForNoPaint) {
    struct Case {
        const char* name;
        bool hosted;
    } cases[] = {{"own window", false}, {"drawn into a host", true}};
    // Shown without activation: a hidden window has no update region to read back.
    ShowWindow(parent.Handle(), SW_SHOWNOACTIVATE);
    for (const Case& c : cases) {
        ZCDigitCounterWnd counter;
        ASSERT_TRUE(counter.Create(parent.Handle(), RECT{0, 0, 40, 20}, 1)) << c.name;
        if (c.hosted)
            counter.SetHost(parent.Handle());
        ASSERT_TRUE(counter.LoadStrip(3, IDB_CLOCK_DIGITS)) << c.name;
        counter.SetValue(541, false);
        fw::FwMemoryDC dc(nullptr, 60, 30);
        counter.Paint(dc.Handle());
        EXPECT_FALSE(counter.NeedsPaint()) << c.name;
        counter.AnimateTo(542);
        int still = 0;
        for (int step = 1; step <= ZCDigitCounterWnd::kDefaultSteps; ++step) {
            ValidateRect(counter.Handle(), nullptr);
            const std::vector<int> before = counter.Roll().Offsets();
            ASSERT_TRUE(counter.OnHostTimer(counter.TimerId())) << c.name << " " << step;
            const bool moved = counter.Roll().Offsets() != before;
            still += !moved;
            EXPECT_EQ(counter.NeedsPaint(), moved) << c.name << " " << step;
            EXPECT_EQ(GetUpdateRect(counter.Handle(), nullptr, FALSE) != FALSE, moved && !c.hosted)
                << c.name << " " << step;
            if (counter.NeedsPaint())
                counter.Paint(dc.Handle());
        }
        EXPECT_GT(still, 0) << c.name;
        EXPECT_EQ(Shown(counter), "542") << c.name;
        counter.DestroyWindow();
    }
}

TEST_F(StaticWindows, ACounterPaintsEachDigitsCellOfTheStripRightAligned) {
    ZCDigitCounterWnd counter;
    ASSERT_TRUE(counter.Create(parent.Handle(), RECT{0, 0, 40, 20}, 1));
    ASSERT_TRUE(counter.LoadStrip(3, IDB_CLOCK_DIGITS));
    counter.SetOrigin(4, 3);
    counter.SetValue(50, false);
    const int w = counter.DigitWidth(), h = counter.DigitHeight();
    fw::FwMemoryDC painted(nullptr, 60, 30);
    painted.FillSolidRect(RECT{0, 0, 60, 30}, 0x123456);
    counter.Paint(painted.Handle());
    BCTransparentBitmap strip;
    ASSERT_TRUE(strip.LoadBitmap(IDB_CLOCK_DIGITS));
    fw::FwMemoryDC cells(nullptr);
    fw::FwSelect selected(cells.Handle(), strip.Handle());
    // Positions from the left: 0, 5, 0.
    const int digits[] = {0, 5, 0};
    int differences = 0;
    for (int position = 0; position < 3; ++position)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differences += GetPixel(painted.Handle(), 4 + position * w + x, 3 + y) !=
                               GetPixel(cells.Handle(), x, digits[position] * h + y);
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(GetPixel(painted.Handle(), 3, 3), 0x123456u) << "nothing left of the origin";
    EXPECT_EQ(GetPixel(painted.Handle(), 4 + 3 * w, 3), 0x123456u) << "nor right of the digits";
}

TEST_F(StaticWindows, ACountDisplayShowsItsFirstValueAtOnceAndRollsToTheNext) {
    ZCAnimatedBitmapStatic display(ZC_STATIC_USER_COUNT);
    ASSERT_TRUE(display.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 30, 20}, parent.Handle(), 0));
    EXPECT_TRUE(GetWindowLongA(display.Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(display.Counter(), nullptr);
    display.SetValue(5);
    ASSERT_NE(display.Counter(), nullptr);
    EXPECT_FALSE(display.Counter()->IsAnimating());
    EXPECT_EQ(Shown(*display.Counter()), "05");

    display.SetValue(14);
    ASSERT_TRUE(display.Counter()->IsAnimating());
    EXPECT_EQ(display.Counter()->StepCount(), ZCDigitCounterWnd::kDefaultSteps);
    Tick(display.Handle(), display.Counter()->TimerId(), ZCDigitCounterWnd::kDefaultSteps);
    EXPECT_FALSE(display.Counter()->IsAnimating());
    EXPECT_EQ(Shown(*display.Counter()), "14");

    // Its background is the frame's face; a picture paints no count.
    fw::FwMemoryDC dc(nullptr, 40, 30);
    dc.FillSolidRect(RECT{0, 0, 40, 30}, 0);
    SendMessageA(display.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Handle()), 0);
    EXPECT_EQ(GetPixel(dc.Handle(), 1, 1), ZCAnimatedBitmapStatic::kCountBackground);
    ZCAnimatedBitmapStatic picture(ZC_STATIC_FLOATING_PICTURE);
    ASSERT_TRUE(picture.Create("", WS_CHILD, RECT{0, 0, 300, 40}, parent.Handle(), 0));
    picture.SetValue(3);
    EXPECT_EQ(picture.Counter(), nullptr);
}

TEST_F(StaticWindows, TheFloatingPictureIsBlackThenRisesToItsColourOverFiveSixths) {
    const COLORREF colour = ZCAnimatedBitmapStatic::kPictureColor;
    // W 720: the gradient runs from x 120 over G = 500 pixels.
    const struct {
        int x;
        COLORREF expected;
    } cases[] = {
        {0, 0},
        {119, 0},
        {120, 0}, // the black column
        {370, RGB(GetRValue(colour) * 3 / 4 + 1, GetGValue(colour) * 3 / 4 + 1,
                  GetBValue(colour) * 3 / 4 + 1)}, // k = G / 2: a quarter off
        {620, colour},
        {719, colour},
    };
    for (const auto& c : cases) {
        const COLORREF got = ZCAnimatedBitmapStatic::PictureColorAt(c.x, 720);
        EXPECT_NEAR(GetRValue(got), GetRValue(c.expected), 1) << c.x;
        EXPECT_NEAR(GetGValue(got), GetGValue(c.expected), 1) << c.x;
        EXPECT_NEAR(GetBValue(got), GetBValue(c.expected), 1) << c.x;
    }
    // Narrower than the black part: all black; nothing is divided by an empty gradient.
    EXPECT_EQ(ZCAnimatedBitmapStatic::PictureColorAt(50, 100), 0u);
    EXPECT_EQ(ZCAnimatedBitmapStatic::PictureColorAt(121, 121), colour);
}

TEST_F(StaticWindows, TheFramesDisplaysAreTheirKinds) {
    HWND browser = BrowserWithFrame();
    ZCChatFrame& frame = *Frame(browser);
    EXPECT_EQ(frame.UserCountDisplay(kSite).Kind(), ZC_STATIC_USER_COUNT);
    EXPECT_EQ(frame.UserCountDisplay(kDomain).Kind(), ZC_STATIC_USER_COUNT);
    EXPECT_NE(frame.UserCountDisplay(kSite).Handle(), frame.UserCountDisplay(kDomain).Handle());
    EXPECT_EQ(GetParent(frame.UserCountDisplay(kSite).Handle()), frame.Handle());
    EXPECT_EQ(frame.FloatingPicture().Kind(), ZC_STATIC_FLOATING_PICTURE);
    EXPECT_FALSE(IsWindowVisible(frame.FloatingPicture().Handle()));
    frame.UserCountDisplay(kDomain).SetValue(3);
    EXPECT_EQ(Shown(*frame.UserCountDisplay(kDomain).Counter()), "03");
}

TEST_F(StaticWindows, TheClockShowsTheDayAndBeatAndRollsToTheNextEverySecond) {
    HWND browser = BrowserWithFrame();
    ZCBeatClockButton& clock = Frame(browser)->InternetTimeButton();
    ASSERT_TRUE(clock.IsWindow());
    EXPECT_EQ(GetDlgCtrlID(clock.Handle()), static_cast<int>(ZC_ID_INTERNET_TIME));
    EXPECT_TRUE(IsWindowVisible(clock.Handle())) << "ViewInternetTime is on by default";
    ASSERT_TRUE(clock.IsRunning());
    EXPECT_EQ(Shown(clock.DayCounter()), "001");
    EXPECT_EQ(Shown(clock.BeatCounter()), "541");

    // A second later the beat is the same: nothing rolls.
    ClockSeconds() += 1;
    Tick(clock.Handle(), ZCBeatClockButton::kClockTimer);
    EXPECT_FALSE(clock.BeatCounter().IsAnimating());
    // Eleven hours on (23:00 UTC): beat 0 of day 2, both rolling, each on its own timer.
    ClockSeconds() += 11 * 3600 - 1;
    Tick(clock.Handle(), ZCBeatClockButton::kClockTimer);
    ASSERT_TRUE(clock.DayCounter().IsAnimating());
    ASSERT_TRUE(clock.BeatCounter().IsAnimating());
    EXPECT_NE(clock.DayCounter().TimerId(), clock.BeatCounter().TimerId());
    Tick(clock.Handle(), clock.DayCounter().TimerId(), ZCDigitCounterWnd::kDefaultSteps);
    Tick(clock.Handle(), clock.BeatCounter().TimerId(), ZCDigitCounterWnd::kDefaultSteps);
    EXPECT_EQ(Shown(clock.DayCounter()), "002");
    EXPECT_EQ(Shown(clock.BeatCounter()), "000");
}

} // namespace
