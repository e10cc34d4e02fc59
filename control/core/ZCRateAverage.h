// The arithmetic of a room's rate meter: a running average of the interval between the lines
// sent into the room, which blocks sending while it is too short and unblocks only on the
// meter's timer once idle time has pulled it up again. Times are the system tick count in
// milliseconds, passed in, so that a sequence can be run against a fixed clock.
#pragma once

#include <cstdint>

constexpr uint32_t ZC_RATE_START = 6000;
constexpr uint32_t ZC_RATE_BLOCK_BELOW = 4000;
constexpr uint32_t ZC_RATE_UNBLOCK_ABOVE = 5000;
constexpr int ZC_RATE_SEGMENTS = 15;

class ZCRateAverage {
public:
    struct Charged {
        bool counted; // the line was sampled (the other frames of the room are told)
        bool allowed; // the line may go out
    };

    explicit ZCRateAverage(uint32_t now = 0) { Reset(now); }

    void Reset(uint32_t now);
    // One line about to be sent; ask: a refusal counts (a beep's first charges do not ask).
    Charged Charge(bool ask, uint32_t now);
    // 0: a line another frame of the user sent into the room; else the average itself (a room
    // copied from another frame). A blocked meter takes neither.
    void SetValue(uint32_t value, uint32_t now);
    // The meter's timer; true when the bar is to be repainted.
    bool Tick(uint32_t now);

    uint32_t Average() const { return m_average; }
    bool IsBlocked() const { return m_blocked; }
    bool IsActive() const { return m_active; }
    bool HasRecentLine() const { return m_recentLine; }

    // The bar: segment i lights once the average passes its threshold; a full bar stops the
    // timer's repainting (Painted).
    bool IsLit(int segment) const;
    // The segment's colour as red, green and blue, bright or dim.
    uint32_t SegmentRgb(int segment) const;
    void Painted();

private:
    void Sample(uint32_t now);

    uint32_t m_average = ZC_RATE_START;
    bool m_recentLine = false;
    bool m_blocked = false;
    uint32_t m_lastTime = 0;
    bool m_active = false;
};
