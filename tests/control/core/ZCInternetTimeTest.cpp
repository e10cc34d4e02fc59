#include "ZCInternetTime.h"

#include <gtest/gtest.h>

namespace {

struct BeatCase {
    int yearDay, hour, minute, second;
    int day, beat;
};

// Fixed UTC times and the Internet Time they show.
const BeatCase kBeats[] = {
    {0, 0, 0, 0, 1, 41},     // 01:00 BMT
    {0, 12, 0, 0, 1, 541},   // 46800 s / 86.4 = 541.66
    {0, 22, 59, 59, 1, 999}, // the last beat of the BMT day
    {0, 23, 0, 0, 2, 0},     // 86400 s: 1000 wraps to 0 of the next day
    {0, 23, 1, 26, 2, 0},    // still the first beat
    {0, 23, 1, 27, 2, 1},    // 86487 s: beat 1000 + 1
    {99, 23, 59, 59, 101, 41},
    {364, 23, 30, 0, 366, 20}, // the last day of a common year runs into day 366
    {365, 22, 59, 59, 366, 999},
    {0, 0, 0, 43, 1, 42},   // 3643 s = 42.16 beats
    {0, 10, 48, 0, 1, 491}, // 42480 s = 491.66
};

TEST(InternetTime, FixedTimesGiveTheirDayAndBeat) {
    for (const BeatCase& c : kBeats) {
        const ZCInternetTime time = ZCInternetTimeOf(c.yearDay, c.hour, c.minute, c.second);
        EXPECT_EQ(time.day, c.day)
            << c.yearDay << " " << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_EQ(time.beat, c.beat)
            << c.yearDay << " " << c.hour << ":" << c.minute << ":" << c.second;
    }
}

int64_t FixedClock() {
    return 946728000; // 2000-01-01 12:00:00 UTC
}

TEST(InternetTime, NowComesFromTheClockThatTestsFix) {
    ZCSetInternetTimeClock(&FixedClock);
    const ZCInternetTime now = ZCInternetTimeNow();
    const std::tm utc = ZCInternetTimeUtcNow();
    ZCSetInternetTimeClock(nullptr);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.beat, 541);
    EXPECT_EQ(utc.tm_year, 100);
    EXPECT_EQ(utc.tm_hour, 12);
}

struct UtcCase {
    int day, beat;
    int mday, hour, minute; // in January, not normalised
};

TEST(InternetTime, ADayAndBeatStandForTheirUtcTime) {
    const UtcCase cases[] = {
        {1, 0, 0, 23, 0},   // 828000 tenths of the day before
        {1, 41, 0, 23, 59}, // 00:59:02.4 BMT is 23:59 UTC of the day before
        {100, 541, 100, 11, 59}, {2, 999, 2, 22, 58}, // 827136 tenths
        {0, 500, 1, 11, 0},                           // day 0 is brought to 1
        {400, 500, 366, 11, 0},                       // and 400 to 366
        {10, -5, 9, 23, 0},                           // the beat within 0 to 999
        {10, 1200, 10, 22, 58},
    };
    std::tm now{};
    now.tm_year = 101;
    now.tm_mon = 6;
    now.tm_mday = 14;
    now.tm_sec = 33;
    now.tm_isdst = 0;
    for (const UtcCase& c : cases) {
        const std::tm utc = ZCUtcOfInternetTime(c.day, c.beat, now);
        const std::string name = std::to_string(c.day) + "/" + std::to_string(c.beat);
        EXPECT_EQ(utc.tm_year, 101) << name;
        EXPECT_EQ(utc.tm_mon, 0) << name;
        EXPECT_EQ(utc.tm_mday, c.mday) << name;
        EXPECT_EQ(utc.tm_hour, c.hour) << name;
        EXPECT_EQ(utc.tm_min, c.minute) << name;
        EXPECT_EQ(utc.tm_sec, 0) << name;
    }
}

TEST(InternetTime, AUtcTimeOfABeatShowsThatBeatAgain) {
    // Back and forth over a whole day: the minute is truncated, so the beat comes back as is
    // or, within the beat's last minute's share, as the one before.
    std::tm now{};
    now.tm_year = 103;
    for (int beat = 0; beat <= ZC_BEAT_MAX; ++beat) {
        std::tm utc = ZCUtcOfInternetTime(50, beat, now);
        const ZCInternetTime back = ZCInternetTimeOf(utc.tm_mday - 1, utc.tm_hour, utc.tm_min, 0);
        EXPECT_EQ(back.day, 50) << beat;
        EXPECT_TRUE(back.beat == beat || back.beat == beat - 1) << beat << " -> " << back.beat;
    }
}

// The moment of a UTC time whose fields lie outside their ranges, as ZCUtcOfInternetTime gives
// them: the day before the first of January, the 366th of January, leap days, years before 1970.
TEST(InternetTime, AUtcTimeWithFieldsOutOfRangeIsItsMoment) {
    struct MomentCase {
        int year, month, monthDay, hour, minute;
        int64_t seconds;
    };
    const MomentCase cases[] = {
        {70, 0, 1, 0, 0, 0},
        {100, 0, 1, 12, 0, 946728000},
        {100, 0, 0, 23, 0, 946681200},    // 31 December 1999
        {100, 0, 60, 6, 30, 951805800},   // 29 February 2000
        {101, 0, 366, 11, 0, 1009882800}, // 1 January 2002
        {69, 11, 31, 23, 59, -60},        // before 1970
        {100, 14, 1, 0, 0, 983404800},    // March of the next year
        {100, -1, 1, 0, 0, 944006400},    // December of the year before
        {124, 1, 29, 23, 59, 1709251140}, // a leap day of a year after 2000
    };
    for (const MomentCase& c : cases) {
        std::tm utc{};
        utc.tm_year = c.year;
        utc.tm_mon = c.month;
        utc.tm_mday = c.monthDay;
        utc.tm_hour = c.hour;
        utc.tm_min = c.minute;
        EXPECT_EQ(ZCSecondsOfUtc(utc), c.seconds)
            << c.year << "-" << c.month << "-" << c.monthDay << " " << c.hour << ":" << c.minute;
    }
}

} // namespace
