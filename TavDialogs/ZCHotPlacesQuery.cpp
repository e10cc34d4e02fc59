#include "ZCHotPlacesQuery.h"

void ZCHotPlacesQuery::Start(uint32_t now) {
    m_running = true;
    m_sent = false;
    m_start = now;
}

void ZCHotPlacesQuery::Stop() {
    m_running = false;
    m_sent = false;
}

ZCHotPlacesQuery::Step ZCHotPlacesQuery::OnTick(uint32_t now) {
    if (!m_running)
        return Step::None;
    // Unsigned differences stay right across the clock's wrap.
    const uint32_t elapsed = now - m_start;
    if (!m_sent) {
        if (elapsed < kWaitMs)
            return Step::None;
        m_sent = true;
        m_start = now;
        return Step::Send;
    }
    if (elapsed <= kLongestWaitMs)
        return Step::None;
    Stop();
    return Step::TimedOut;
}
