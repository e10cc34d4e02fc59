#include "ZCDigitRoll.h"

#include <algorithm>

void ZCDigitRoll::SetGeometry(int digitHeight, int digitCount) {
    m_digitHeight = std::max(digitHeight, 0);
    m_offsets.assign(static_cast<size_t>(std::max(digitCount, 1)), 0);
}

void ZCDigitRoll::SetValue(int32_t value) {
    std::fill(m_offsets.begin(), m_offsets.end(), 0);
    const int cycle = Cycle();
    if (cycle == 0)
        return;
    uint32_t rest = value > 0 ? static_cast<uint32_t>(value) : 0;
    for (size_t i = 0; i < m_offsets.size() && rest; ++i, rest /= 10)
        m_offsets[i] = static_cast<int>(rest % 10) * m_digitHeight % cycle;
}

void ZCDigitRoll::SetFraction(int32_t start, int32_t target, int percent) {
    std::fill(m_offsets.begin(), m_offsets.end(), 0);
    const int cycle = Cycle();
    if (cycle == 0)
        return;
    percent = std::clamp(percent, 0, 100);
    uint32_t s = start > 0 ? static_cast<uint32_t>(start) : 0;
    uint32_t t = target > 0 ? static_cast<uint32_t>(target) : 0;
    const bool up = s < t;
    const bool down = s > t;
    for (size_t i = 0; i < m_offsets.size() && (s || t); ++i, s /= 10, t /= 10) {
        const int sd = static_cast<int>(s % 10);
        const int td = static_cast<int>(t % 10);
        int delta = (td - sd) * m_digitHeight;
        // A digit that would roll against the count goes round through the wrap instead.
        if ((up && sd > td) || (down && sd < td))
            delta += delta < 0 ? cycle : -cycle;
        m_offsets[i] = (delta * percent / 100 + cycle + sd * m_digitHeight) % cycle;
    }
}

int ZCDigitRoll::ShownDigit(int position) const {
    if (position < 0 || position >= DigitCount() || m_digitHeight == 0)
        return -1;
    const int offset = m_offsets[static_cast<size_t>(position)];
    return offset % m_digitHeight == 0 ? offset / m_digitHeight : -1;
}
