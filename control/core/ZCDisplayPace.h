// A display that may change far faster than it is worth drawing, such as a room's user count
// while thousands join: the first change after a quiet spell shows at once, and the changes
// that follow within the pace wait for its end, where the latest shows once.
#pragma once

#include <cstdint>

class ZCDisplayPace {
public:
    explicit ZCDisplayPace(uint32_t paceMilliseconds) : m_pace(paceMilliseconds) {}

    // 0 when the change shows now (the pace begins then); else how long it waits.
    uint32_t Delay(uint32_t now) const {
        const uint32_t since = now - m_shownAt;
        return m_shownOnce && since < m_pace ? m_pace - since : 0;
    }
    void Shown(uint32_t now) {
        m_shownOnce = true;
        m_shownAt = now;
    }

private:
    uint32_t m_pace;
    uint32_t m_shownAt = 0;
    bool m_shownOnce = false;
};
