// The one-second duties of the connection: the idle check that sets the rooms away and back or
// logs out, the keep-alive, the lost request and the screen saver. Plain arithmetic over ticks;
// the hub carries out what a tick asks for.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>

// What the idle check looks at: the cursor and the 256 virtual keys.
struct ZCInputState {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t keys[256] = {};
    bool operator==(const ZCInputState& other) const {
        return x == other.x && y == other.y && std::memcmp(keys, other.keys, sizeof keys) == 0;
    }
    bool operator!=(const ZCInputState& other) const { return !(*this == other); }
};

// The idle settings of one tick.
struct ZCIdleSettings {
    bool useAutoAway = false;
    uint32_t autoAwayMinutes = 0;
    bool useAutoLogout = false;
    uint32_t autoLogoutMinutes = 0;
};

// What one tick asks the hub to do, in this order.
struct ZCTickActions {
    bool comeBack = false;    // away broadcast with ZSTATUS_NONE (7)
    bool goAway = false;      // away broadcast with ZSTATUS_AWAY
    bool autoLogout = false;  // give the connection up and say so
    bool keepAlive = false;   // IChatEngine::KeepAlive
    bool requestLost = false; // the request is older than the time-out
    bool checkScreenSaver = false;
};

class ZCConnectionClock {
public:
    // One tick of the one-second timer at tick count now. The input is read only when the
    // idle check runs (every 10 s, every second while away).
    ZCTickActions Tick(bool online, bool hasFrames, const ZCIdleSettings& settings,
                       const std::function<ZCInputState()>& readInput, uint32_t now,
                       uint32_t requestTime);

    bool Away() const { return m_away; }
    bool AutoLoggedOut() const { return m_autoLoggedOut; }
    // The user reconnected: the idle check may log out again.
    void ClearAutoLoggedOut() { m_autoLoggedOut = false; }
    uint32_t IdleTime() const { return m_idleTime; }

private:
    uint32_t m_idleTick = 0;
    uint32_t m_idleTime = 0;
    bool m_away = false;
    bool m_autoLoggedOut = false;
    ZCInputState m_snapshot;
    uint32_t m_keepAliveTime = 0;
    uint32_t m_screenSaverTime = 0;
};

// The tick period, the idle check's period, and the keep-alive and screen-saver periods.
constexpr uint32_t ZC_TICK_MS = 1000;
constexpr uint32_t ZC_IDLE_CHECK_MS = 10000;
constexpr uint32_t ZC_KEEPALIVE_MS = 600000;
constexpr uint32_t ZC_SCREEN_SAVER_CHECK_MS = 58000;
