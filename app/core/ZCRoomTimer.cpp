#include "ZCRoomTimer.h"

#include "ZCRoomNames.h"
#include "ZCSessionStatistics.h"

void ZCRoomTimer::Start(const std::string& room, uint32_t tick) {
    m_entries.push_back({room, tick});
}

bool ZCRoomTimer::Stop(const std::string& room, uint32_t tick, ZCSessionStatistics& statistics) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->room != room)
            continue;
        // Tick counts wrap; the difference does not.
        const uint32_t spent = tick - it->entered;
        if (IsDomainRoomName(room))
            statistics.domainTime += spent;
        else
            statistics.siteTime += spent;
        m_entries.erase(it);
        return true;
    }
    return false;
}
