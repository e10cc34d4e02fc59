// The phases of one Vuv Irevud query, driven by the dialog's 100 ms timer: a wait of 500 ms, so
// that quick changes of category ask only for the last one, then the request to the owner, then
// the time-out when no answer came for 30 seconds. Ticks are the milliseconds of a 32-bit clock
// that wraps. Window-free.
#pragma once

#include <cstdint>

class ZCHotPlacesQuery {
public:
    static constexpr uint32_t kWaitMs = 500;
    // An answer later than this counts as none.
    static constexpr uint32_t kLongestWaitMs = 29999;

    enum class Step {
        None,     // nothing to do at this tick
        Send,     // ask the owner now
        TimedOut, // the query has stopped: tell the user
    };

    // A new query from now; one that ran is forgotten.
    void Start(uint32_t now);
    void Stop();
    bool Running() const { return m_running; }
    bool Sent() const { return m_sent; }
    Step OnTick(uint32_t now);

private:
    bool m_running = false;
    bool m_sent = false;
    uint32_t m_start = 0;
};
