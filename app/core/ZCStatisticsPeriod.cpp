#include "ZCStatisticsPeriod.h"

#include "ZCByteWriter.h"
#include "ZCStatisticsForm.h"

#include <algorithm>
#include <cstring>

namespace {

// Month, day and year: the part of a date that tells the period.
constexpr size_t kDayBytes = 3;

uint32_t AverageSeconds(uint32_t milliseconds, uint16_t rooms) {
    return rooms ? milliseconds / 1000 / rooms : 0;
}

} // namespace

int BuildStatisticsPayload(ZCSessionStatistics& statistics, ZCLinkList& links,
                           ZIStatisticsStore& store, bool checkCrash,
                           std::vector<uint8_t>& payload) {
    payload.clear();
    uint8_t today[ZSTAT_DATE_SIZE] = {};
    store.Now(today);
    store.DeleteOldPlace();

    uint32_t length = 0;
    if (!store.ReadLength(length) || length == 0)
        return 1;
    std::vector<uint8_t> bytes;
    // A value shorter than its length is a short block; a longer one is read as long as told.
    if (!store.ReadBlock(bytes) || bytes.size() < length)
        return 1;
    bytes.resize(length);
    ZCStoredStatistics stored;
    if (!DecodeStatistics(bytes.data(), bytes.size(), stored) ||
        stored.block.version < ZSTAT_VERSION ||
        stored.block.counters[ZSTAT_STAMP] != ZSTAT_STAMP_VALUE)
        return 1;

    if (checkCrash) {
        uint32_t quitOK = 1;
        if (store.ReadQuitOK(quitOK) && quitOK == 0)
            ++stored.block.counters[ZSTAT_CRASHES];
    }

    if (std::memcmp(today, stored.block.startDate, kDayBytes) != 0) {
        std::memcpy(bytes.data() + ZSTAT_FORM_START_DATE, today, ZSTAT_DATE_SIZE);
        if (stored.crashCounterOffset) {
            const uint32_t crashes = stored.block.counters[ZSTAT_CRASHES];
            for (size_t i = 0; i < ZSTAT_COUNTER_SIZES[ZSTAT_CRASHES]; ++i)
                bytes[stored.crashCounterOffset + i] = static_cast<uint8_t>(crashes >> (8 * i));
        }
        ZCByteWriter(payload).WriteUInt32(length).WriteBytes(bytes.data(), bytes.size());
        return 1;
    }

    // The same day: the period goes on from what was stored.
    statistics.version = stored.block.version;
    std::memcpy(statistics.startDate, stored.block.startDate, ZSTAT_DATE_SIZE);
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id)
        statistics.counters[id] = stored.block.counters[id];
    MergeLinks(links, stored.links);
    return 0;
}

void StartSessionStatistics(ZCSessionStatistics& statistics, ZCLinkList& links,
                            ZIStatisticsStore& store, bool reset) {
    if (reset) {
        statistics = ZCSessionStatistics();
        links.clear();
    }
    store.Now(statistics.startDate);
    statistics.periodStartTick = store.Tick();
    ++statistics.counters[ZSTAT_PERIODS];
    statistics.siteRoomsJoined = 0;
    statistics.domainRoomsJoined = 0;
    statistics.siteTime = 0;
    statistics.domainTime = 0;
    statistics.counters[ZSTAT_BROWSER_KINDS] = 0;
}

bool StoreSessionStatistics(ZCSessionStatistics& statistics, const ZCLinkList& links,
                            ZIStatisticsStore& store) {
    uint32_t* counters = statistics.counters;
    counters[ZSTAT_SECONDS_OF_USE] += (store.Tick() - statistics.periodStartTick) / 1000;
    counters[ZSTAT_MOST_SITE_ROOMS] =
        std::max<uint32_t>(counters[ZSTAT_MOST_SITE_ROOMS], statistics.siteRoomsJoined);
    counters[ZSTAT_MOST_DOMAIN_ROOMS] =
        std::max<uint32_t>(counters[ZSTAT_MOST_DOMAIN_ROOMS], statistics.domainRoomsJoined);
    counters[ZSTAT_AUTO_LAUNCH] = store.AutoLaunchOn() ? 1 : 0;
    counters[ZSTAT_SITE_ROOM_SECONDS] =
        AverageSeconds(statistics.siteTime, statistics.siteRoomsJoined);
    counters[ZSTAT_DOMAIN_ROOM_SECONDS] =
        AverageSeconds(statistics.domainTime, statistics.domainRoomsJoined);

    uint8_t now[ZSTAT_DATE_SIZE] = {};
    store.Now(now);
    std::vector<uint8_t> bytes = EncodeStatistics(statistics, links, now);
    const bool lengthWritten = store.WriteLength(static_cast<uint32_t>(bytes.size()));
    const bool blockWritten = store.WriteBlock(bytes);
    return lengthWritten && blockWritten;
}
