#include "ZCSoundBursts.h"

bool ZCSoundBursts::Starts(const std::string& file, uint32_t nowMs) {
    auto started = m_started.find(file);
    if (started == m_started.end()) {
        m_started.emplace(file, nowMs);
        return true;
    }
    // Unsigned: a tick that wrapped still gives the time since.
    if (nowMs - started->second < kBurstMs)
        return false;
    started->second = nowMs;
    return true;
}
