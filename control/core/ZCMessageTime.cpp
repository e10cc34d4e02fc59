#include "ZCMessageTime.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<ZCMessageClock> g_clock{nullptr};

uint32_t UtcClockAsLocal() {
    std::time_t now = std::time(nullptr);
    std::tm broken{};
#ifdef _WIN32
    // The runtime's gmtime buffer is per thread; private chats stamp on threads of their own.
    broken = *std::gmtime(&now);
#else
    gmtime_r(&now, &broken);
#endif
    return static_cast<uint32_t>(std::mktime(&broken));
}

} // namespace

uint32_t ZCMessageTimeNow() {
    ZCMessageClock clock = g_clock.load();
    return clock ? clock() : UtcClockAsLocal();
}

void ZCSetMessageClock(ZCMessageClock clock) {
    g_clock = clock;
}
