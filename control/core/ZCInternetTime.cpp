#include "ZCInternetTime.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<ZCInternetTimeClock> g_clock{nullptr};

// Seconds of a day and tenths of a second of a beat (one beat is 86.4 s).
constexpr int kSecondsPerDay = 86400;
constexpr int kTenthsPerBeat = 864;
constexpr int kTenthsPerDay = kTenthsPerBeat * ZC_BEATS_PER_DAY;
constexpr int kTenthsPerHour = 36000;
constexpr int kTenthsPerMinute = 600;
// Biel Mean Time is one hour ahead of UTC.
constexpr int kBmtOffsetMinutes = 60;
constexpr int kBmtOffsetTenths = kTenthsPerHour;

} // namespace

ZCInternetTime ZCInternetTimeOf(int yearDay, int hour, int minute, int second) {
    // The hour of BMT is added to the minutes, not to the date: from 23:00 UTC on, the seconds
    // pass a whole day and the beat wraps into the next day.
    const int seconds = ((hour * 60 + minute + kBmtOffsetMinutes) * 60) + second;
    ZCInternetTime time{yearDay + 1,
                        static_cast<int>(int64_t(seconds) * ZC_BEATS_PER_DAY / kSecondsPerDay)};
    if (time.beat > ZC_BEAT_MAX) {
        time.beat -= ZC_BEATS_PER_DAY;
        time.day += 1;
    }
    return time;
}

ZCInternetTime ZCInternetTimeOf(const std::tm& utc) {
    return ZCInternetTimeOf(utc.tm_yday, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

ZCInternetTime ZCInternetTimeNow() {
    return ZCInternetTimeOf(ZCInternetTimeUtcNow());
}

std::tm ZCUtcOfInternetTime(int day, int beat, const std::tm& nowUtc) {
    day = std::clamp(day, ZC_YEAR_DAY_MIN, ZC_YEAR_DAY_MAX);
    beat = std::clamp(beat, ZC_BEAT_MIN, ZC_BEAT_MAX);
    std::tm utc = nowUtc;
    utc.tm_mon = 0;
    utc.tm_mday = day;
    utc.tm_sec = 0;
    int tenths = beat * kTenthsPerBeat - kBmtOffsetTenths;
    if (tenths < 0) {
        tenths += kTenthsPerDay;
        utc.tm_mday -= 1;
    }
    utc.tm_hour = tenths / kTenthsPerHour;
    utc.tm_min = tenths / kTenthsPerMinute - utc.tm_hour * 60;
    utc.tm_isdst = 0;
    return utc;
}

namespace {

// Days from 1970-01-01 to the first of that month of the proleptic Gregorian calendar.
int64_t DaysToMonth(int64_t year, int64_t month) {
    year += month / 12;
    month %= 12;
    if (month < 0) {
        month += 12;
        year -= 1;
    }
    // Years counted from March, so that the leap day ends a year.
    const int64_t shifted = month < 2 ? year - 1 : year;
    const int64_t era = (shifted >= 0 ? shifted : shifted - 399) / 400;
    const int64_t yearOfEra = shifted - era * 400;
    const int64_t monthFromMarch = (month + 10) % 12;
    const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

int64_t ZCSecondsOfUtc(const std::tm& utc) {
    const int64_t days = DaysToMonth(int64_t(utc.tm_year) + 1900, utc.tm_mon) + utc.tm_mday - 1;
    return ((days * 24 + utc.tm_hour) * 60 + utc.tm_min) * 60 + utc.tm_sec;
}

void ZCSetInternetTimeClock(ZCInternetTimeClock clock) {
    g_clock = clock;
}

int64_t ZCInternetTimeClockNow() {
    ZCInternetTimeClock clock = g_clock.load();
    return clock ? clock() : static_cast<int64_t>(std::time(nullptr));
}

std::tm ZCInternetTimeUtcNow() {
    const std::time_t now = static_cast<std::time_t>(ZCInternetTimeClockNow());
    std::tm broken{};
#ifdef _WIN32
    // The runtime's gmtime buffer is per thread.
    if (const std::tm* utc = std::gmtime(&now))
        broken = *utc;
#else
    gmtime_r(&now, &broken);
#endif
    return broken;
}
