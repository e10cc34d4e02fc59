// Internet Time: the day divided into 1000 beats, counted from midnight of Biel Mean Time
// (UTC + 1 hour), with the day of the year it falls on.
#pragma once

#include <cstdint>
#include <ctime>

struct ZCInternetTime {
    int day;  // day of the year, from 1
    int beat; // 0 to 999
};

constexpr int ZC_BEATS_PER_DAY = 1000;
constexpr int ZC_BEAT_MIN = 0;
constexpr int ZC_BEAT_MAX = 999;
constexpr int ZC_YEAR_DAY_MIN = 1;
constexpr int ZC_YEAR_DAY_MAX = 366;

// From a UTC time: the day of the year counted from 0, hours, minutes and seconds.
ZCInternetTime ZCInternetTimeOf(int yearDay, int hour, int minute, int second);
ZCInternetTime ZCInternetTimeOf(const std::tm& utc);
// Now, from the clock below.
ZCInternetTime ZCInternetTimeNow();

// The UTC time that a day and beat stand for, in the year of the given UTC time and with its
// seconds 0: month January, the day of the year as the day of the month (a beat before 01:00
// UTC falls on the day before, possibly 0), so that mktime or timegm normalise it. The day is
// brought within 1 to 366 and the beat within 0 to 999 first.
std::tm ZCUtcOfInternetTime(int day, int beat, const std::tm& nowUtc);
// The moment, in seconds since 1970, of a UTC time whose month, day, hour and minute may lie
// outside their ranges (as ZCUtcOfInternetTime gives them): the inverse of gmtime.
int64_t ZCSecondsOfUtc(const std::tm& utc);

// The clock Internet Time is read from, in seconds since 1970 UTC; tests fix it, null restores
// the real one.
using ZCInternetTimeClock = int64_t (*)();
void ZCSetInternetTimeClock(ZCInternetTimeClock clock);
int64_t ZCInternetTimeClockNow();
// The clock's time broken down as UTC.
std::tm ZCInternetTimeUtcNow();
