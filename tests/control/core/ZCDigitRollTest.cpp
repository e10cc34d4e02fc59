#include "ZCDigitRoll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kHeight = 12; // a cell; the cycle is 120

std::string Offsets(const ZCDigitRoll& roll) {
    std::string text;
    for (int offset : roll.Offsets())
        text += (text.empty() ? "" : " ") + std::to_string(offset);
    return text;
}

TEST(DigitRoll, AValueAtRestShowsItsDigitsLowestFirst) {
    const struct {
        int digits;
        int32_t value;
        const char* offsets;
    } cases[] = {
        {2, 0, "0 0"},           {2, 7, "84 0"},    {2, 12, "24 12"},
        {3, 999, "108 108 108"}, {2, 345, "60 48"}, // digits beyond the positions are not shown
        {2, -4, "0 0"},          {1, 9, "108"},
    };
    for (const auto& c : cases) {
        ZCDigitRoll roll;
        roll.SetGeometry(kHeight, c.digits);
        roll.SetValue(c.value);
        EXPECT_EQ(Offsets(roll), c.offsets) << c.value;
    }
}

TEST(DigitRoll, EveryDigitRollsInTheDirectionOfTheWholeCount) {
    const struct {
        int32_t start, target;
        int percent;
        const char* offsets;
    } cases[] = {
        // 7 to 12: the units go up through 8, 9, 0 to 2, the tens from 0 to 1.
        {7, 12, 0, "84 0"},
        {7, 12, 20, "96 2"}, // 84 + 60 x 20 %
        {7, 12, 60, "0 7"},  // 84 + 36 wraps to 0
        {7, 12, 100, "24 12"},
        // 10 to 9: the units roll back from 0 to 9, the tens from 1 to 0.
        {10, 9, 50, "114 6"},
        {10, 9, 100, "108 0"},
        // Up from 9 to 10: 9 rolls on to 0 through the eleventh cell.
        {9, 10, 50, "114 6"},
        {9, 10, 100, "0 12"},
        // Down from 21 to 19: the units 1 to 9 backwards, through 0.
        {21, 19, 50, "0 18"},
        // Digits that do not change stay.
        {55, 55, 50, "60 60"},
        {105, 125, 50, "60 12 12"},
    };
    for (const auto& c : cases) {
        ZCDigitRoll roll;
        roll.SetGeometry(kHeight,
                         static_cast<int>(std::to_string(std::max(c.start, c.target)).size()));
        roll.SetFraction(c.start, c.target, c.percent);
        EXPECT_EQ(Offsets(roll), c.offsets) << c.start << " -> " << c.target << " at " << c.percent;
        for (int offset : roll.Offsets()) {
            EXPECT_GE(offset, 0);
            EXPECT_LT(offset, roll.Cycle());
        }
    }
}

TEST(DigitRoll, TheShownDigitIsReadBackAtRestOnly) {
    ZCDigitRoll roll;
    roll.SetGeometry(kHeight, 2);
    roll.SetFraction(7, 12, 100);
    EXPECT_EQ(roll.ShownDigit(0), 2);
    EXPECT_EQ(roll.ShownDigit(1), 1);
    roll.SetFraction(7, 12, 50);
    EXPECT_EQ(roll.ShownDigit(0), -1);
    EXPECT_EQ(roll.ShownDigit(2), -1);
}

} // namespace
