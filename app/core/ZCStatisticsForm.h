// The stored form of the session statistics ("Statistics" in the registry, and the payload of the
// authorization request): little-endian, the version, the start and end dates, then each counter
// as {u16 id, its low bytes}, the link list after counter 30.
#pragma once

#include "ZCLinkRules.h"
#include "ZCSessionStatistics.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes each counter keeps in the stored form, by id.
constexpr uint8_t ZSTAT_COUNTER_SIZES[ZSTAT_COUNTER_COUNT] = {
    4, 4, 2, 2, 1, 4, 2, 2, 2, 2, 4, 2, 2, 4, 4, 1, 4, 1, 1, 1, 2, 4, 4, 1, 2, 4, 2, 2, 1, 4, 1};

// Where the fields lie in the stored form.
constexpr size_t ZSTAT_FORM_START_DATE = 4;
constexpr size_t ZSTAT_FORM_END_DATE = 9;
constexpr size_t ZSTAT_FORM_RECORDS = 14;
// Bytes of one link-list entry: u8 list index, u16 count.
constexpr size_t ZSTAT_LINK_ENTRY_SIZE = 3;
// The entry count is one byte: a longer list is stored cut.
constexpr size_t ZSTAT_MAX_LINK_ENTRIES = 255;

// The stored form of the block and its link list, ended at endDate.
std::vector<uint8_t> EncodeStatistics(const ZCSessionStatistics& statistics,
                                      const ZCLinkList& links,
                                      const uint8_t (&endDate)[ZSTAT_DATE_SIZE]);

// What a stored block holds.
struct ZCStoredStatistics {
    ZCSessionStatistics block; // version, start date and counters; the rest stays 0
    ZCLinkList links;          // the entries after counter 30, merged by list index
    // Where the value of counter 0 lies in the stored bytes; 0 when the block has none.
    size_t crashCounterOffset = 0;
};

// Reads a stored block, bounded by its bytes: false for a block shorter than its header, or with
// a counter id above 30, or a record or link entries that run past its end.
bool DecodeStatistics(const uint8_t* data, size_t size, ZCStoredStatistics& out);

// Adds the entries to the list: a new index is appended, a known one counted up (at most to
// 65535).
void MergeLinks(ZCLinkList& links, const ZCLinkList& entries);
