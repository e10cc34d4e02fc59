#include "ZCStatisticsForm.h"

#include <algorithm>
#include <cstring>

namespace {

void AppendLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t ReadLittleEndian(const uint8_t* bytes, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

} // namespace

std::vector<uint8_t> EncodeStatistics(const ZCSessionStatistics& statistics,
                                      const ZCLinkList& links,
                                      const uint8_t (&endDate)[ZSTAT_DATE_SIZE]) {
    const size_t entries = std::min(links.size(), ZSTAT_MAX_LINK_ENTRIES);
    std::vector<uint8_t> bytes;
    AppendLittleEndian(bytes, statistics.version, 4);
    bytes.insert(bytes.end(), statistics.startDate, statistics.startDate + ZSTAT_DATE_SIZE);
    bytes.insert(bytes.end(), endDate, endDate + ZSTAT_DATE_SIZE);
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id) {
        AppendLittleEndian(bytes, id, 2);
        // The entry count always matches the entries that follow, so the form reads back.
        uint32_t value = id == ZSTAT_LINK_ENTRIES    ? static_cast<uint32_t>(entries)
                         : id == ZSTAT_PRIVATE_CHATS ? ZCStatisticsReadShared(statistics, id)
                                                     : statistics.counters[id];
        AppendLittleEndian(bytes, value, ZSTAT_COUNTER_SIZES[id]);
    }
    for (size_t i = 0; i < entries; ++i) {
        bytes.push_back(links[i].first);
        AppendLittleEndian(bytes, links[i].second, 2);
    }
    return bytes;
}

bool DecodeStatistics(const uint8_t* data, size_t size, ZCStoredStatistics& out) {
    if (!data || size < ZSTAT_FORM_RECORDS)
        return false;
    ZCStoredStatistics stored;
    stored.block.version = ReadLittleEndian(data, 4);
    std::memcpy(stored.block.startDate, data + ZSTAT_FORM_START_DATE, ZSTAT_DATE_SIZE);
    size_t at = ZSTAT_FORM_RECORDS;
    while (at < size) {
        if (size - at < 2)
            return false;
        const uint32_t id = ReadLittleEndian(data + at, 2);
        at += 2;
        if (id >= ZSTAT_COUNTER_COUNT)
            return false;
        const size_t width = ZSTAT_COUNTER_SIZES[id];
        if (size - at < width)
            return false;
        if (id == ZSTAT_CRASHES)
            stored.crashCounterOffset = at;
        stored.block.counters[id] = ReadLittleEndian(data + at, width);
        at += width;
        if (id != ZSTAT_LINK_ENTRIES)
            continue;
        const size_t count = stored.block.counters[id];
        if ((size - at) / ZSTAT_LINK_ENTRY_SIZE < count)
            return false;
        ZCLinkList entries;
        for (size_t i = 0; i < count; ++i, at += ZSTAT_LINK_ENTRY_SIZE)
            entries.emplace_back(data[at],
                                 static_cast<uint16_t>(ReadLittleEndian(data + at + 1, 2)));
        MergeLinks(stored.links, entries);
    }
    out = std::move(stored);
    return true;
}

void MergeLinks(ZCLinkList& links, const ZCLinkList& entries) {
    for (const auto& entry : entries) {
        auto known = std::find_if(links.begin(), links.end(),
                                  [&](const auto& link) { return link.first == entry.first; });
        if (known == links.end()) {
            links.push_back(entry);
            continue;
        }
        const uint32_t sum = static_cast<uint32_t>(known->second) + entry.second;
        known->second = static_cast<uint16_t>(std::min<uint32_t>(sum, 0xFFFF));
    }
}
