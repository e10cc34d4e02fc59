#include "ZCConnectionClock.h"

#include "ZCConnection.h"

ZCTickActions ZCConnectionClock::Tick(bool online, bool hasFrames, const ZCIdleSettings& settings,
                                      const std::function<ZCInputState()>& readInput, uint32_t now,
                                      uint32_t requestTime) {
    ZCTickActions actions;
    if (online) {
        if (settings.useAutoAway || settings.useAutoLogout) {
            m_idleTick += ZC_TICK_MS;
            if (m_idleTick >= ZC_IDLE_CHECK_MS || m_away) {
                // With no frame open there is nobody to be idle in: the tick ends here.
                if (!hasFrames) {
                    m_idleTick = 0;
                    return actions;
                }
                if (m_idleTick >= ZC_IDLE_CHECK_MS)
                    m_idleTick = 0;
                ZCInputState input = readInput ? readInput() : ZCInputState();
                if (input != m_snapshot) {
                    m_snapshot = input;
                    m_idleTime = 0;
                    if (m_away) {
                        m_away = false;
                        actions.comeBack = true;
                    }
                } else if (!m_away || !m_autoLoggedOut) {
                    if (m_idleTick == 0)
                        m_idleTime += ZC_IDLE_CHECK_MS;
                    if (!m_away && settings.useAutoAway &&
                        m_idleTime >= settings.autoAwayMinutes * 60000u) {
                        m_away = true;
                        actions.goAway = true;
                    }
                    if (!m_autoLoggedOut && settings.useAutoLogout &&
                        m_idleTime >= settings.autoLogoutMinutes * 60000u) {
                        m_autoLoggedOut = true;
                        actions.autoLogout = true;
                    }
                }
            }
        }
        m_keepAliveTime += ZC_TICK_MS;
        if (m_keepAliveTime > ZC_KEEPALIVE_MS) {
            m_keepAliveTime = 0;
            actions.keepAlive = true;
        }
    } else if (requestTime != 0 && now - requestTime > ZC_REQUEST_TIMEOUT_MS) {
        actions.requestLost = true;
    }
    m_screenSaverTime += ZC_TICK_MS;
    if (m_screenSaverTime > ZC_SCREEN_SAVER_CHECK_MS) {
        m_screenSaverTime = 0;
        actions.checkScreenSaver = true;
    }
    return actions;
}
