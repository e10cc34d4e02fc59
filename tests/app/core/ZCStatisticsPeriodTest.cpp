#include "ZCStatisticsPeriod.h"

#include "ZCStatisticsForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The registry values and the clock, in memory.
class MemoryStore : public ZIStatisticsStore {
public:
    void DeleteOldPlace() override { ++oldPlaceDeletes; }
    bool ReadLength(uint32_t& value) override {
        if (!hasLength)
            return false;
        value = length;
        return true;
    }
    bool ReadBlock(std::vector<uint8_t>& bytes) override {
        if (!hasBlock)
            return false;
        bytes = block;
        return true;
    }
    bool WriteLength(uint32_t value) override {
        hasLength = writable;
        length = writable ? value : length;
        return writable;
    }
    bool WriteBlock(const std::vector<uint8_t>& bytes) override {
        if (!writable)
            return false;
        hasBlock = true;
        block = bytes;
        return true;
    }
    bool ReadQuitOK(uint32_t& value) override {
        if (!hasQuitOK)
            return false;
        value = quitOK;
        return true;
    }
    bool AutoLaunchOn() override { return autoLaunch; }
    void Now(uint8_t (&date)[ZSTAT_DATE_SIZE]) override {
        std::memcpy(date, today, ZSTAT_DATE_SIZE);
    }
    uint32_t Tick() override { return tick; }

    // Stores a block as a logout would.
    void Keep(const std::vector<uint8_t>& bytes) {
        hasLength = hasBlock = true;
        length = static_cast<uint32_t>(bytes.size());
        block = bytes;
    }

    int oldPlaceDeletes = 0;
    bool hasLength = false, hasBlock = false, hasQuitOK = false, autoLaunch = false;
    bool writable = true;
    uint32_t length = 0, quitOK = 1, tick = 50000;
    std::vector<uint8_t> block;
    uint8_t today[ZSTAT_DATE_SIZE] = {12, 18, 126, 10, 30};
};

const uint8_t kYesterday[ZSTAT_DATE_SIZE] = {12, 17, 126, 22, 5};

// A block that a frame once stamped, started on the date, with a counter per id of id + 1.
std::vector<uint8_t> StampedBlock(const uint8_t (&start)[ZSTAT_DATE_SIZE],
                                  const ZCLinkList& links = {}) {
    ZCSessionStatistics statistics;
    std::memcpy(statistics.startDate, start, ZSTAT_DATE_SIZE);
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id)
        statistics.counters[id] = id + 1;
    statistics.counters[ZSTAT_STAMP] = ZSTAT_STAMP_VALUE;
    return EncodeStatistics(statistics, links, start);
}

class StatisticsPeriod : public ::testing::Test {
protected:
    int Build(bool checkCrash = true) {
        return BuildStatisticsPayload(statistics, links, store, checkCrash, payload);
    }
    MemoryStore store;
    ZCSessionStatistics statistics;
    ZCLinkList links;
    std::vector<uint8_t> payload;
};

TEST_F(StatisticsPeriod, NothingStoredStartsANewPeriodWithoutPayload) {
    EXPECT_EQ(Build(), 1);
    EXPECT_TRUE(payload.empty());
    EXPECT_EQ(store.oldPlaceDeletes, 1) << "the older place goes at every start";
}

TEST_F(StatisticsPeriod, ABlockOfTodayGoesOnWithoutPayload) {
    store.Keep(StampedBlock(store.today, {{4, 2}}));
    links = {{4, 1}};
    EXPECT_EQ(Build(), 0);
    EXPECT_TRUE(payload.empty());
    EXPECT_EQ(statistics.counters[ZSTAT_SECONDS_OF_USE], 2u);
    EXPECT_EQ(statistics.counters[ZSTAT_PERIODS], 21u);
    EXPECT_EQ(statistics.startDate[1], 18);
    EXPECT_EQ(links, (ZCLinkList{{4, 3}})) << "the stored entries join the list";
    StartSessionStatistics(statistics, links, store, false);
    EXPECT_EQ(statistics.counters[ZSTAT_PERIODS], 22u) << "the counters go on";
    EXPECT_EQ(statistics.counters[ZSTAT_BROWSER_KINDS], 0u);
}

TEST_F(StatisticsPeriod, TheFirstStartOfANewDaySendsTheStoredBlockWithTodayInIt) {
    const std::vector<uint8_t> stored = StampedBlock(kYesterday, {{1, 5}});
    store.Keep(stored);
    EXPECT_EQ(Build(), 1);
    ASSERT_EQ(payload.size(), 4 + stored.size());
    uint32_t length = 0;
    std::memcpy(&length, payload.data(), 4);
    EXPECT_EQ(length, stored.size());
    std::vector<uint8_t> expected = stored;
    std::memcpy(expected.data() + ZSTAT_FORM_START_DATE, store.today, ZSTAT_DATE_SIZE);
    EXPECT_EQ(std::vector<uint8_t>(payload.begin() + 4, payload.end()), expected);

    StartSessionStatistics(statistics, links, store, true);
    EXPECT_EQ(statistics.counters[ZSTAT_PERIODS], 1u) << "a fresh period";
    EXPECT_EQ(statistics.counters[ZSTAT_SECONDS_OF_USE], 0u);
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(statistics.periodStartTick, store.tick);
    EXPECT_EQ(std::memcmp(statistics.startDate, store.today, ZSTAT_DATE_SIZE), 0);
}

TEST_F(StatisticsPeriod, ARunThatEndedThroughAnExceptionCountsAtTheNextStart) {
    const struct {
        const char* name;
        bool quitOKExists;
        uint32_t quitOK;
        bool checkCrash;
        uint32_t crashes;
    } cases[] = {
        {"ended through an exception", true, 0, true, 2},
        {"ended normally", true, 1, true, 1},
        {"first run", false, 0, true, 1},
        {"not at start", true, 0, false, 1},
    };
    for (const auto& c : cases) {
        store.hasQuitOK = c.quitOKExists;
        store.quitOK = c.quitOK;
        // Same day: the count stays in the block.
        store.Keep(StampedBlock(store.today));
        statistics = ZCSessionStatistics();
        ASSERT_EQ(Build(c.checkCrash), 0) << c.name;
        EXPECT_EQ(statistics.counters[ZSTAT_CRASHES], c.crashes) << c.name;
        // New day: the count travels in the payload.
        store.Keep(StampedBlock(kYesterday));
        ASSERT_EQ(Build(c.checkCrash), 1) << c.name;
        ASSERT_GT(payload.size(), 4 + ZSTAT_FORM_RECORDS + 6) << c.name;
        uint32_t sent = 0;
        std::memcpy(&sent, payload.data() + 4 + ZSTAT_FORM_RECORDS + 2, 4);
        EXPECT_EQ(sent, c.crashes) << c.name;
    }
}

TEST_F(StatisticsPeriod, ABlockThatCannotBeUsedIsDroppedAndNeverSent) {
    struct Case {
        const char* name;
        void (*spoil)(MemoryStore& store);
    };
    const Case cases[] = {
        {"length 0", [](MemoryStore& s) { s.length = 0; }},
        {"no length", [](MemoryStore& s) { s.hasLength = false; }},
        {"no block", [](MemoryStore& s) { s.hasBlock = false; }},
        {"value shorter than its length", [](MemoryStore& s) { s.length += 1; }},
        {"older version", [](MemoryStore& s) { s.block[0] = 228; }},
        {"never stamped",
         [](MemoryStore& s) {
             ZCSessionStatistics unstamped;
             std::memcpy(unstamped.startDate, kYesterday, ZSTAT_DATE_SIZE);
             s.Keep(EncodeStatistics(unstamped, {}, kYesterday));
         }},
        {"id 31", [](MemoryStore& s) { s.block[ZSTAT_FORM_RECORDS] = 31; }},
        {"length past the value", [](MemoryStore& s) { s.length = 0xFFFFFFFF; }},
        {"entries past the end", [](MemoryStore& s) { s.block[s.block.size() - 3 * 1 - 1] = 90; }},
    };
    for (const Case& c : cases) {
        store.Keep(StampedBlock(kYesterday, {{2, 2}}));
        c.spoil(store);
        statistics = ZCSessionStatistics();
        statistics.counters[ZSTAT_SECONDS_OF_USE] = 99;
        EXPECT_EQ(Build(), 1) << c.name;
        EXPECT_TRUE(payload.empty()) << c.name;
        EXPECT_EQ(statistics.counters[ZSTAT_SECONDS_OF_USE], 99u) << c.name << ": nothing read in";
        StartSessionStatistics(statistics, links, store, true);
        EXPECT_EQ(statistics.counters[ZSTAT_PERIODS], 1u) << c.name << ": a new period";
    }
}

TEST_F(StatisticsPeriod, AValueLongerThanItsLengthIsReadAsLongAsTold) {
    std::vector<uint8_t> bytes = StampedBlock(store.today);
    const uint32_t length = static_cast<uint32_t>(bytes.size());
    bytes.insert(bytes.end(), {0x1F, 0x00}); // an id above 30, beyond the length
    store.Keep(bytes);
    store.length = length;
    EXPECT_EQ(Build(), 0);
}

TEST_F(StatisticsPeriod, TheStoreClosesTheRunsShareOfThePeriod) {
    StartSessionStatistics(statistics, links, store, true);
    statistics.counters[ZSTAT_SECONDS_OF_USE] = 10;
    statistics.counters[ZSTAT_MOST_SITE_ROOMS] = 5;
    statistics.counters[ZSTAT_MOST_DOMAIN_ROOMS] = 1;
    statistics.siteRoomsJoined = 4;
    statistics.domainRoomsJoined = 3;
    statistics.siteTime = 41000;
    statistics.domainTime = 0;
    store.tick += 7999;
    store.autoLaunch = true;
    links = {{6, 2}};
    ASSERT_TRUE(StoreSessionStatistics(statistics, links, store));
    EXPECT_EQ(statistics.counters[ZSTAT_SECONDS_OF_USE], 17u);
    EXPECT_EQ(statistics.counters[ZSTAT_MOST_SITE_ROOMS], 5u) << "the larger stays";
    EXPECT_EQ(statistics.counters[ZSTAT_MOST_DOMAIN_ROOMS], 3u);
    EXPECT_EQ(statistics.counters[ZSTAT_AUTO_LAUNCH], 1u);
    EXPECT_EQ(statistics.counters[ZSTAT_SITE_ROOM_SECONDS], 10u) << "41 s over 4 rooms";
    EXPECT_EQ(statistics.counters[ZSTAT_DOMAIN_ROOM_SECONDS], 0u);
    EXPECT_EQ(store.length, store.block.size());
    EXPECT_EQ(store.block.size(), 152u + 3);

    ZCStoredStatistics read;
    ASSERT_TRUE(DecodeStatistics(store.block.data(), store.block.size(), read));
    EXPECT_EQ(read.block.counters[ZSTAT_PERIODS], 1u);
    EXPECT_EQ(read.links, links);
    EXPECT_EQ(std::memcmp(store.block.data() + ZSTAT_FORM_END_DATE, store.today, ZSTAT_DATE_SIZE),
              0)
        << "the end date is the moment of storing";
}

TEST_F(StatisticsPeriod, NoRoomJoinedAveragesZero) {
    StartSessionStatistics(statistics, links, store, true);
    statistics.siteTime = 5000;
    ASSERT_TRUE(StoreSessionStatistics(statistics, links, store));
    EXPECT_EQ(statistics.counters[ZSTAT_SITE_ROOM_SECONDS], 0u);
}

TEST_F(StatisticsPeriod, AFailingWriteIsReported) {
    store.writable = false;
    EXPECT_FALSE(StoreSessionStatistics(statistics, links, store));
}

TEST_F(StatisticsPeriod, TwoRunsOnOneDayCountTwoPeriods) {
    StartSessionStatistics(statistics, links, store, Build() == 1);
    statistics.counters[ZSTAT_STAMP] = ZSTAT_STAMP_VALUE; // a frame saved its layout
    ASSERT_TRUE(StoreSessionStatistics(statistics, links, store));

    ZCSessionStatistics next;
    ZCLinkList nextLinks;
    ASSERT_EQ(BuildStatisticsPayload(next, nextLinks, store, true, payload), 0);
    EXPECT_TRUE(payload.empty());
    StartSessionStatistics(next, nextLinks, store, false);
    EXPECT_EQ(next.counters[ZSTAT_PERIODS], 2u);
}

} // namespace
