#include "ZCRateAverage.h"

namespace {

constexpr uint32_t kWeight = 20;
constexpr uint32_t kBright = 0xFF;
constexpr uint32_t kDim = 0x99;

} // namespace

void ZCRateAverage::Reset(uint32_t now) {
    m_lastTime = now;
    m_average = ZC_RATE_START;
    m_recentLine = false;
    m_blocked = false;
    m_active = false;
}

// Unsigned throughout: the tick count wraps after 49 days and the difference stays right.
void ZCRateAverage::Sample(uint32_t now) {
    m_average = ((kWeight - 1) * m_average + (now - m_lastTime)) / kWeight;
    m_lastTime = now;
}

// A blocked meter neither samples nor counts: only its timer can unblock it.
ZCRateAverage::Charged ZCRateAverage::Charge(bool ask, uint32_t now) {
    Charged charged = {false, false};
    if (!m_blocked) {
        Sample(now);
        if (m_average < ZC_RATE_BLOCK_BELOW)
            m_blocked = true;
        charged.counted = true;
    }
    if (!m_blocked || !ask) {
        m_recentLine = true;
        charged.allowed = true;
    }
    return charged;
}

void ZCRateAverage::SetValue(uint32_t value, uint32_t now) {
    if (m_blocked)
        return;
    if (value != 0)
        m_average = value;
    else
        Sample(now);
    if (m_average < ZC_RATE_BLOCK_BELOW)
        m_blocked = true;
    m_recentLine = true;
}

// A tick right after a line only forgets the line, so that a steady talker is not pulled up
// by the idle samples.
bool ZCRateAverage::Tick(uint32_t now) {
    if (m_recentLine) {
        m_recentLine = false;
        return false;
    }
    Sample(now);
    if (m_blocked && m_average > ZC_RATE_UNBLOCK_ABOVE)
        m_blocked = false;
    if (!m_active && m_average <= ZC_RATE_UNBLOCK_ABOVE)
        m_active = true;
    return m_active;
}

bool ZCRateAverage::IsLit(int segment) const {
    return static_cast<uint32_t>(segment + ZC_RATE_SEGMENTS) * 200 < m_average;
}

uint32_t ZCRateAverage::SegmentRgb(int segment) const {
    const uint32_t level = IsLit(segment) ? kBright : kDim;
    const uint32_t red = level << 16;
    const uint32_t green = level << 8;
    if (segment < 5 || (segment < 10 && m_blocked))
        return red;
    if (segment < 10)
        return red | green;
    return green;
}

void ZCRateAverage::Painted() {
    if (IsLit(ZC_RATE_SEGMENTS - 1))
        m_active = false;
}
