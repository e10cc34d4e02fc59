// The rate meter's arithmetic against a fixed clock: the running average line by line, the
// block and what a blocked meter lets through, lines of other frames and copied values, and
// the idle ticks that unblock it.
#include "ZCRateAverage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ZCRateAverage, LinesOneSecondApartBlockWithTheTenth) {
    ZCRateAverage meter(0);
    const uint32_t expected[] = {5750, 5512, 5286, 5071, 4867, 4673, 4489, 4314, 4148, 3990};
    for (int line = 1; line <= 10; ++line) {
        ZCRateAverage::Charged charged = meter.Charge(true, 1000u * line);
        EXPECT_EQ(meter.Average(), expected[line - 1]) << "line " << line;
        EXPECT_TRUE(charged.counted) << "line " << line;
        // The line that brings it below 4000 is refused itself.
        EXPECT_EQ(charged.allowed, line < 10) << "line " << line;
        EXPECT_EQ(meter.IsBlocked(), line == 10) << "line " << line;
    }
    // Blocked: neither sampled nor counted; only a charge that does not ask gets through.
    ZCRateAverage::Charged asked = meter.Charge(true, 11000);
    EXPECT_FALSE(asked.counted);
    EXPECT_FALSE(asked.allowed);
    ZCRateAverage::Charged unasked = meter.Charge(false, 12000);
    EXPECT_FALSE(unasked.counted);
    EXPECT_TRUE(unasked.allowed);
    EXPECT_EQ(meter.Average(), 3990u);
}

// A beep charges three times and only the last (asked) answer decides.
TEST(ZCRateAverage, ABeepsThreeChargesCountAsThreeLines) {
    ZCRateAverage meter(0);
    uint32_t now = 0;
    int beeps = 0;
    for (;; ++beeps) {
        now += 1000;
        meter.Charge(false, now);
        meter.Charge(false, now);
        if (!meter.Charge(true, now).allowed)
            break;
    }
    // Three lines a second: the third beep's last charge brings it below 4000.
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(meter.IsBlocked());
}

TEST(ZCRateAverage, OtherFramesLinesAndCopiedValues) {
    const struct {
        const char* name;
        std::vector<uint32_t> values; // SetValue in order, one second apart
        uint32_t average;
        bool blocked;
    } cases[] = {
        {"a line of another frame samples", {0}, 5750, false},
        {"a copied value is taken", {4500}, 4500, false},
        {"a value below 4000 blocks at once", {3000}, 3000, true},
        {"a blocked meter takes no value", {3000, 9000}, 3000, true},
        {"a blocked meter takes no line", {3000, 0}, 3000, true},
    };
    for (const auto& c : cases) {
        ZCRateAverage meter(0);
        uint32_t now = 0;
        for (uint32_t value : c.values)
            meter.SetValue(value, now += 1000);
        EXPECT_EQ(meter.Average(), c.average) << c.name;
        EXPECT_EQ(meter.IsBlocked(), c.blocked) << c.name;
        EXPECT_TRUE(meter.HasRecentLine()) << c.name;
    }
}

// Idle ticks every six seconds pull the average a twentieth of the way toward the tick
// interval; the first one after a line only forgets the line. It unblocks above 5000.
TEST(ZCRateAverage, IdleTicksUnblockAboveFiveThousand) {
    ZCRateAverage meter(0);
    uint32_t now = 0;
    while (!meter.IsBlocked())
        meter.Charge(true, now += 1000);
    ASSERT_EQ(meter.Average(), 3990u);
    EXPECT_FALSE(meter.Tick(now += 6000)) << "the first tick after a line only forgets it";
    EXPECT_EQ(meter.Average(), 3990u);
    std::vector<uint32_t> averages;
    while (meter.IsBlocked() && averages.size() < 100) {
        EXPECT_TRUE(meter.Tick(now += 6000)) << "an active bar is repainted every tick";
        averages.push_back(meter.Average());
    }
    // Twelve seconds since the last line: (19 x 3990 + 12000) / 20 = 4390, then six each.
    EXPECT_EQ(averages.front(), 4390u);
    EXPECT_EQ(averages[1], (19 * 4390u + 6000) / 20);
    EXPECT_GT(averages.back(), 5000u);
    ASSERT_GE(averages.size(), 2u);
    EXPECT_LE(averages[averages.size() - 2], 5000u);
}

TEST(ZCRateAverage, TheBarLightsFromThreeThousandAndStopsWhenFull) {
    const struct {
        uint32_t average;
        int lit;
    } cases[] = {{3000, 0}, {3001, 1}, {4000, 5}, {4001, 6}, {5800, 14}, {5801, 15}, {6000, 15}};
    for (const auto& c : cases) {
        ZCRateAverage meter(0);
        meter.SetValue(c.average, 0);
        int lit = 0;
        for (int segment = 0; segment < ZC_RATE_SEGMENTS; ++segment)
            lit += meter.IsLit(segment) ? 1 : 0;
        EXPECT_EQ(lit, c.lit) << c.average;
    }

    ZCRateAverage blocked(0);
    blocked.SetValue(3990, 0);
    ZCRateAverage open(0);
    open.SetValue(4990, 0);
    const struct {
        const ZCRateAverage* meter;
        int segment;
        uint32_t rgb;
    } colors[] = {
        {&open, 0, 0xFF0000},     {&open, 6, 0xFFFF00},    {&open, 9, 0xFFFF00},
        {&open, 10, 0x009900},    {&blocked, 4, 0xFF0000}, {&blocked, 5, 0x990000},
        {&blocked, 12, 0x009900},
    };
    for (const auto& c : colors)
        EXPECT_EQ(c.meter->SegmentRgb(c.segment), c.rgb) << c.segment;

    // A bar made active by the timer goes quiet once it is painted full.
    ZCRateAverage meter(0);
    meter.SetValue(4500, 0);
    uint32_t now = 0;
    meter.Tick(now += 6000);
    ASSERT_TRUE(meter.Tick(now += 6000));
    ASSERT_TRUE(meter.IsActive());
    meter.Painted();
    EXPECT_TRUE(meter.IsActive()) << "not full yet";
    meter.SetValue(5900, now);
    meter.Painted();
    EXPECT_FALSE(meter.IsActive());
}

} // namespace
