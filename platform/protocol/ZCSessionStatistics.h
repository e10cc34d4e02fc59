// The usage counters of one period of use, owned by the main program for the whole run and lent
// to the chat frame control by pointer (which writes a few counters itself). Window-free.
#pragma once

#include <cstddef>
#include <cstdint>

// The counters' ids; each uses the low bytes of its 32-bit slot.
enum : uint32_t {
    ZSTAT_CRASHES = 0,
    ZSTAT_SECONDS_OF_USE = 1,
    ZSTAT_MOST_FRAMES = 2,
    ZSTAT_MOST_SITE_ROOMS = 3,
    ZSTAT_AUTO_LAUNCH = 4,
    ZSTAT_PRIVATE_MESSAGES = 5,
    ZSTAT_BANNERS = 6,
    ZSTAT_HOT_PLACES_SITES = 8,
    ZSTAT_SITE_LINKS = 9,
    ZSTAT_SITE_ROOM_SECONDS = 10,
    ZSTAT_CHAT_HEIGHT = 11,
    ZSTAT_LIST_WIDTH = 12,
    ZSTAT_FLOAT_DIMENSION = 13,
    ZSTAT_DOCK = 14,
    ZSTAT_SITE_LOCKED = 15,
    ZSTAT_INTEREST_CATEGORIES = 16,
    ZSTAT_HAS_DESCRIPTION = 17,
    ZSTAT_START_STATUS = 18,
    ZSTAT_BROWSER_KINDS = 19,
    ZSTAT_PERIODS = 20,
    ZSTAT_STAMP = 21,
    ZSTAT_AUTHORIZATIONS = 22,
    ZSTAT_SYSTEM_KIND = 23,
    ZSTAT_MOST_DOMAIN_ROOMS = 24,
    ZSTAT_DOMAIN_ROOM_SECONDS = 25,
    ZSTAT_HOT_PLACES_DOMAINS = 26,
    ZSTAT_DOMAIN_LINKS = 27,
    ZSTAT_DOMAIN_SHOWN = 28,
    ZSTAT_PRIVATE_CHATS = 29,
    ZSTAT_LINK_ENTRIES = 30,
    ZSTAT_COUNTER_COUNT = 31,
};

// The version of the block, and the stamp of counter ZSTAT_STAMP without which a stored block
// is not used.
constexpr uint32_t ZSTAT_VERSION = 229;
constexpr uint32_t ZSTAT_STAMP_VALUE = 0x710A01;

// Bytes of a date: month (1-12), day of month, years since 1900, hour, minute (local time).
constexpr size_t ZSTAT_DATE_SIZE = 5;

// The block the control reads and writes through the pointer it is lent: its layout is shared
// with the control's module and stays as it is.
struct ZCSessionStatistics {
    uint32_t version = ZSTAT_VERSION;
    // The period's start.
    uint8_t startDate[ZSTAT_DATE_SIZE] = {};
    // 32-bit aligned: counter ZSTAT_PRIVATE_CHATS is counted up from other threads.
    alignas(4) uint32_t counters[ZSTAT_COUNTER_COUNT] = {};
    uint32_t periodStartTick = 0;
    // This run's rooms newly joined and the time spent in them (ms).
    uint16_t siteRoomsJoined = 0;
    uint16_t domainRoomsJoined = 0;
    uint32_t siteTime = 0;
    uint32_t domainTime = 0;
};
static_assert(offsetof(ZCSessionStatistics, startDate) == 4, "the lent block's layout");
static_assert(offsetof(ZCSessionStatistics, counters) == 12, "the lent block's layout");
static_assert(offsetof(ZCSessionStatistics, periodStartTick) == 136, "the lent block's layout");
static_assert(sizeof(ZCSessionStatistics) == 152, "the lent block's layout");

// A counter that another thread also counts (ZSTAT_PRIVATE_CHATS, from the private chat
// threads): added to and read with interlocked operations only.
inline void ZCStatisticsAddShared(ZCSessionStatistics& statistics, uint32_t id, uint32_t amount) {
    __atomic_fetch_add(&statistics.counters[id], amount, __ATOMIC_SEQ_CST);
}
inline uint32_t ZCStatisticsReadShared(const ZCSessionStatistics& statistics, uint32_t id) {
    return __atomic_load_n(&statistics.counters[id], __ATOMIC_SEQ_CST);
}
