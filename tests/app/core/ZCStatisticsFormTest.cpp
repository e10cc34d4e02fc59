#include "ZCStatisticsForm.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

const uint8_t kEnd[ZSTAT_DATE_SIZE] = {12, 18, 126, 10, 25};

uint32_t Field(const std::vector<uint8_t>& bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// The bytes each counter takes in the stored form, by id: the form's own table, written out
// here rather than taken from the code under test.
const uint8_t kStoredSizes[ZSTAT_COUNTER_COUNT] = {
    4, 4, 2, 2, 1, 4, 2, 2, 2, 2, // 0-9
    4, 2, 2, 4, 4, 1, 4, 1, 1, 1, // 10-19
    2, 4, 4, 1, 2, 4, 2, 2, 1, 4, // 20-29
    1,                            // 30
};

// The offset of counter id's record in the stored form.
size_t RecordOf(uint32_t id) {
    size_t at = ZSTAT_FORM_RECORDS;
    for (uint32_t i = 0; i < id; ++i)
        at += 2 + kStoredSizes[i];
    return at;
}

TEST(ZCStatisticsForm, TheCountersTakeTheirSizesInOrder) {
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id)
        EXPECT_EQ(ZSTAT_COUNTER_SIZES[id], kStoredSizes[id]) << "counter " << id;
}

TEST(ZCStatisticsForm, EachCounterIsStoredAsItsIdAndItsLowBytes) {
    ZCSessionStatistics statistics;
    const uint8_t start[ZSTAT_DATE_SIZE] = {12, 17, 126, 9, 5};
    std::copy(start, start + ZSTAT_DATE_SIZE, statistics.startDate);
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id)
        statistics.counters[id] = 0x11223300u + id;
    const ZCLinkList links = {{3, 7}, {0xFF, 0x1234}};
    std::vector<uint8_t> bytes = EncodeStatistics(statistics, links, kEnd);

    ASSERT_EQ(bytes.size(), 152u + 3 * links.size());
    EXPECT_EQ(Field(bytes, 0, 4), 229u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + 9),
              std::vector<uint8_t>(start, start + 5));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 9, bytes.begin() + 14),
              std::vector<uint8_t>(kEnd, kEnd + 5));
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id) {
        const size_t at = RecordOf(id);
        const size_t size = kStoredSizes[id];
        EXPECT_EQ(Field(bytes, at, 2), id) << "counter " << id;
        const uint32_t expected = id == ZSTAT_LINK_ENTRIES ? links.size()
                                  : size == 4              ? 0x11223300u + id
                                              : (0x11223300u + id) & ((1u << (8 * size)) - 1);
        EXPECT_EQ(Field(bytes, at + 2, size), expected) << "counter " << id;
    }
    const size_t entries = RecordOf(ZSTAT_LINK_ENTRIES) + 3;
    EXPECT_EQ(bytes[entries], 3);
    EXPECT_EQ(Field(bytes, entries + 1, 2), 7u);
    EXPECT_EQ(bytes[entries + 3], 0xFF);
    EXPECT_EQ(Field(bytes, entries + 4, 2), 0x1234u);
}

TEST(ZCStatisticsForm, AStoredBlockReadsBack) {
    ZCSessionStatistics statistics;
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id)
        statistics.counters[id] = id * 3 + 1;
    statistics.counters[ZSTAT_STAMP] = ZSTAT_STAMP_VALUE;
    statistics.startDate[0] = 4;
    const ZCLinkList links = {{1, 2}, {9, 300}};
    std::vector<uint8_t> bytes = EncodeStatistics(statistics, links, kEnd);

    ZCStoredStatistics stored;
    ASSERT_TRUE(DecodeStatistics(bytes.data(), bytes.size(), stored));
    EXPECT_EQ(stored.block.version, 229u);
    EXPECT_EQ(stored.block.startDate[0], 4);
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id) {
        const uint32_t expected = id == ZSTAT_LINK_ENTRIES ? 2u : statistics.counters[id];
        EXPECT_EQ(stored.block.counters[id], expected) << "counter " << id;
    }
    EXPECT_EQ(stored.links, links);
    EXPECT_EQ(stored.crashCounterOffset, ZSTAT_FORM_RECORDS + 2);
}

TEST(ZCStatisticsForm, AListLongerThanItsCountByteIsStoredCut) {
    ZCSessionStatistics statistics;
    ZCLinkList links;
    for (int i = 0; i < 256; ++i)
        links.emplace_back(static_cast<uint8_t>(i), static_cast<uint16_t>(1));
    std::vector<uint8_t> bytes = EncodeStatistics(statistics, links, kEnd);
    EXPECT_EQ(bytes.size(), 152u + 3 * 255);
    ZCStoredStatistics stored;
    ASSERT_TRUE(DecodeStatistics(bytes.data(), bytes.size(), stored));
    EXPECT_EQ(stored.links.size(), 255u);
}

TEST(ZCStatisticsForm, AHostileBlockIsRefusedWhole) {
    ZCSessionStatistics statistics;
    statistics.counters[ZSTAT_STAMP] = ZSTAT_STAMP_VALUE;
    const std::vector<uint8_t> good = EncodeStatistics(statistics, {{1, 1}}, kEnd);
    const size_t linkRecord = RecordOf(ZSTAT_LINK_ENTRIES);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool read;
    };
    std::vector<Case> cases;
    cases.push_back({"whole", good, true});
    cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 14), true});
    cases.push_back(
        {"shorter than its header", std::vector<uint8_t>(good.begin(), good.begin() + 13), false});
    {
        std::vector<uint8_t> bytes = good;
        bytes[RecordOf(5)] = 31; // an id above 30 in the middle
        cases.push_back({"id 31", bytes, false});
    }
    {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + RecordOf(1) + 3);
        cases.push_back({"a counter cut by the end", bytes, false});
    }
    {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + RecordOf(1) + 1);
        cases.push_back({"an id cut by the end", bytes, false});
    }
    {
        std::vector<uint8_t> bytes = good;
        bytes[linkRecord + 2] = 200; // more entries than the bytes hold
        cases.push_back({"entries past the end", bytes, false});
    }
    {
        std::vector<uint8_t> bytes = good;
        bytes.pop_back();
        cases.push_back({"the last entry cut", bytes, false});
    }
    for (const Case& c : cases) {
        ZCStoredStatistics stored;
        stored.block.counters[0] = 77;
        EXPECT_EQ(DecodeStatistics(c.bytes.data(), c.bytes.size(), stored), c.read) << c.name;
        if (!c.read) {
            EXPECT_EQ(stored.block.counters[0], 77u) << c.name << ": left as it was";
        }
    }
}

TEST(ZCStatisticsForm, ThePrivateChatCounterLosesNoCountOfOtherThreads) {
    ZCSessionStatistics statistics;
    std::vector<std::thread> chats;
    for (int thread = 0; thread < 4; ++thread) {
        chats.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
                ZCStatisticsAddShared(statistics, ZSTAT_PRIVATE_CHATS, 1);
        });
    }
    for (std::thread& chat : chats)
        chat.join();
    EXPECT_EQ(ZCStatisticsReadShared(statistics, ZSTAT_PRIVATE_CHATS), 80000u);
    std::vector<uint8_t> bytes = EncodeStatistics(statistics, {}, kEnd);
    EXPECT_EQ(Field(bytes, RecordOf(ZSTAT_PRIVATE_CHATS) + 2, 4), 80000u);
}

TEST(ZCStatisticsForm, StoredEntriesJoinTheListByIndex) {
    ZCLinkList links = {{1, 10}, {2, 0xFFF0}};
    MergeLinks(links, {{2, 0x20}, {5, 1}, {1, 1}});
    EXPECT_EQ(links, (ZCLinkList{{1, 11}, {2, 0xFFFF}, {5, 1}}));
}

} // namespace
