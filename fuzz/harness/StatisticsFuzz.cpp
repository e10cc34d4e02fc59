// The stored statistics (the registry's "Statistics" value, which any program of the user can
// write). A block is read only within its bytes; what reads writes out a form that reads back as
// the same counters and links, and that form writes out the same bytes again. A refusal leaves
// the output as it was.
#include "FuzzCheck.h"
#include "ZCStatisticsForm.h"

#include <cstring>

namespace {

const uint8_t kEndDate[ZSTAT_DATE_SIZE] = {12, 31, 125, 23, 59};

bool SameStored(const ZCStoredStatistics& a, const ZCStoredStatistics& b) {
    return a.block.version == b.block.version &&
           std::memcmp(a.block.startDate, b.block.startDate, ZSTAT_DATE_SIZE) == 0 &&
           std::memcmp(a.block.counters, b.block.counters, sizeof a.block.counters) == 0 &&
           a.links == b.links;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    ZCStoredStatistics out;
    out.block.version = 0xDEADBEEF;
    out.links = {{9, 9}};
    if (!DecodeStatistics(bytes.empty() ? nullptr : bytes.data(), size, out)) {
        FUZZ_CHECK(out.block.version == 0xDEADBEEF && out.links.size() == 1);
        return 0;
    }
    FUZZ_CHECK(size >= ZSTAT_FORM_RECORDS);
    // Each counter keeps only the bytes of its stored width.
    for (uint32_t id = 0; id < ZSTAT_COUNTER_COUNT; ++id) {
        if (ZSTAT_COUNTER_SIZES[id] < 4)
            FUZZ_CHECK(out.block.counters[id] >> (8 * ZSTAT_COUNTER_SIZES[id]) == 0);
    }
    // Links merge by list index: each index once.
    for (size_t i = 0; i < out.links.size(); ++i) {
        for (size_t j = i + 1; j < out.links.size(); ++j)
            FUZZ_CHECK(out.links[i].first != out.links[j].first);
    }
    if (out.crashCounterOffset) {
        FUZZ_CHECK(out.crashCounterOffset + ZSTAT_COUNTER_SIZES[ZSTAT_CRASHES] <= size);
        FUZZ_CHECK(data[out.crashCounterOffset] == (out.block.counters[ZSTAT_CRASHES] & 0xFF));
    }

    // The stored form of what was read: the entry count is the links'.
    std::vector<uint8_t> form = EncodeStatistics(out.block, out.links, kEndDate);
    ZCStoredStatistics again;
    FUZZ_CHECK(DecodeStatistics(form.data(), form.size(), again));
    FUZZ_CHECK(again.links.size() == std::min(out.links.size(), ZSTAT_MAX_LINK_ENTRIES));
    FUZZ_CHECK(again.block.counters[ZSTAT_LINK_ENTRIES] == again.links.size());
    std::vector<uint8_t> formAgain = EncodeStatistics(again.block, again.links, kEndDate);
    FUZZ_CHECK(formAgain == form);
    ZCStoredStatistics third;
    FUZZ_CHECK(DecodeStatistics(formAgain.data(), formAgain.size(), third));
    FUZZ_CHECK(SameStored(third, again));
    return 0;
}
