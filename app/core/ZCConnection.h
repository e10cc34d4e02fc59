// The connection to the chat service as the hub keeps it: the state and the
// values that decide what the hub answers and does next. The state and offline mode are also
// read by the client's notification callbacks on the client library's thread.
#pragma once

#include "ZCDispatcherProtocol.h"

#include <atomic>
#include <cstdint>

// Automatic reconnects in a row; a failure or an auto-logout sets the counter above it.
constexpr uint16_t ZC_MAX_RECONNECTS = 3;
constexpr uint16_t ZC_NO_MORE_RECONNECTS = 4;
// A reconnect asked for sooner after the last request is ignored.
constexpr uint32_t ZC_RECONNECT_GUARD_MS = 2000;
// A request unanswered this long is lost.
constexpr uint32_t ZC_REQUEST_TIMEOUT_MS = 60000;
// A loss is handled once the engine has reported nothing for this long and through this many
// ticks of the connection timer, unless it reported its close: what it read comes first. The
// engine hands its reports on through the hub's own thread, so that a hub held up (by its views
// or by a busy machine) hears nothing for a while although the engine still has reports: time
// alone is no quiet of the engine; ticks that the hub took, with the engine's turns between
// them, are.
constexpr uint32_t ZC_ENGINE_QUIET_MS = 1000;
constexpr uint32_t ZC_ENGINE_QUIET_TICKS = 2;
// While a reconnect is under way, an authorization unanswered this long counts as lost (an
// unreachable authorizer loses it), and a new one follows.
constexpr uint32_t ZC_RECOVERY_ATTEMPT_MS = 2000;
// After an attempt the service refused, the next waits twice as long as the last did, from
// ZC_RECOVERY_ATTEMPT_MS up to this.
constexpr uint32_t ZC_RECOVERY_BACKOFF_MAX_MS = 30000;

class ZCConnection {
public:
    int32_t State() const { return m_state.load(); }
    void SetState(int32_t state) { m_state = state; }
    // States above ZCONN_SERVICE_REQUESTED count as online.
    bool Online() const { return m_state.load() > ZCONN_SERVICE_REQUESTED; }

    // The user chose to be offline, or the connection was given up.
    bool Offline() const { return m_offline.load(); }
    void SetOffline(bool offline) { m_offline = offline; }
    // A frame left its rooms as closing while not online: set while online, it stays clear, so
    // that one frame going offline takes nothing from the others.
    bool Closing() const { return m_closing; }
    void SetClosing(bool closing) { m_closing = closing && !Online(); }

    // What ZM_GET_STATE answers: 0 in offline mode or while a frame is closing.
    int32_t ReportedState() const { return Offline() || m_closing ? 0 : State(); }

    // The chat server's IPv4 address in network byte order (the first number of the dotted form
    // in the lowest byte).
    uint32_t ServerAddress() const { return m_serverAddress; }
    void SetServerAddress(uint32_t address) { m_serverAddress = address; }

    // When the last authorization request went out (a tick count in ms); 0: none is pending.
    uint32_t RequestTime() const { return m_requestTime; }
    void SetRequestTime(uint32_t tick) { m_requestTime = tick; }

    // Automatic reconnects since the last success or the user's own reconnect; above
    // ZC_MAX_RECONNECTS there is none.
    uint16_t ReconnectCount() const { return m_reconnects; }
    void SetReconnectCount(uint16_t count) { m_reconnects = count; }

    // A reconnect of the program's own is under way: not online, not offline, a request
    // pending.
    bool Reconnecting() const { return !Online() && !Offline() && m_requestTime != 0; }

    // An engine call failed while online: the connection counts as lost. True for the first
    // failure of a loss, which is then handled once (TakeLost); not while offline.
    bool NoteLost() {
        if (m_lost || !Online() || Offline())
            return false;
        m_lost = true;
        m_engineClosed = false;
        return true;
    }
    // A noted loss not yet handled, while the program still counts itself online.
    bool LossPending() const { return m_lost && Online() && !Offline(); }
    // The engine handed a report on; and a tick of the connection timer, which counts the ticks
    // since the last report.
    void NoteEngineReport() { m_quietTicks = 0; }
    void NoteTick() {
        if (m_quietTicks < ZC_ENGINE_QUIET_TICKS)
            ++m_quietTicks;
    }
    // Whether the pending loss may be handled at now: the reconnect guard has passed since the
    // last request, and the engine has handed on what it read: it reported its close, or has
    // reported nothing since lastReport for ZC_ENGINE_QUIET_MS and through
    // ZC_ENGINE_QUIET_TICKS ticks.
    bool LossDue(uint32_t now, uint32_t lastReport) const {
        return LossPending() && now - m_requestTime >= ZC_RECONNECT_GUARD_MS &&
               (m_engineClosed ||
                (now - lastReport >= ZC_ENGINE_QUIET_MS && m_quietTicks >= ZC_ENGINE_QUIET_TICKS));
    }
    // The noted loss, taken: true when one was noted and the program still counts itself
    // online (nothing else has dealt with it meanwhile).
    bool TakeLost() {
        const bool lost = LossPending();
        m_lost = m_engineClosed = false;
        return lost;
    }
    // A noted loss is void, and so is a reconnect of the user's that waited for it: a new
    // connection is under way, or the user went offline.
    void ForgetLoss() { m_lost = m_engineClosed = m_usersReconnectWaits = false; }
    // The user's reconnect, asked for while a noted loss waits for the engine to hand on what
    // it read: it follows once the loss is due, in place of the program's own recovery.
    void DeferUsersReconnect() { m_usersReconnectWaits = true; }
    bool TakeUsersReconnect() {
        const bool waits = m_usersReconnectWaits;
        m_usersReconnectWaits = false;
        return waits;
    }
    // The engine reported that its connection closed, unasked: online, a loss whose reports have
    // all been handed on (true: it is pending now); during a reconnect, an attempt that failed.
    bool NoteEngineClosed() {
        if (!Online()) {
            m_attemptFailed = m_attempting;
            return false;
        }
        NoteLost();
        if (m_lost)
            m_engineClosed = true;
        return LossPending();
    }

    // The program reconnects after a loss it noted itself, until it is online again or gives up:
    // the rooms that were in use wait for the connection.
    bool Recovering() const { return m_recovering; }
    void SetRecovering(bool recovering) { m_recovering = recovering; }
    // A reconnect of the user's or after a loss: through its reconnects it tries again while its
    // request goes unanswered for ZC_RECOVERY_ATTEMPT_MS, or, backing off, once the engine could
    // not connect, until it is online, gives up, or no frame waits for it any more (a frame
    // closing). One request at a time: an answered one waits for the engine.
    void StartAttempts() {
        m_attempting = true;
        m_attemptFailed = false;
        m_backoff = ZC_RECOVERY_ATTEMPT_MS;
    }
    void NoteAttempt(uint32_t now) {
        m_attemptTime = now;
        if (m_attemptFailed && m_backoff < ZC_RECOVERY_BACKOFF_MAX_MS)
            m_backoff = m_backoff * 2 > ZC_RECOVERY_BACKOFF_MAX_MS ? ZC_RECOVERY_BACKOFF_MAX_MS
                                                                   : m_backoff * 2;
        m_attemptFailed = false;
    }
    void EndAttempts() { m_attempting = m_attemptFailed = false; }
    bool AttemptDue(uint32_t now) const {
        if (!m_attempting || !Reconnecting() || m_closing)
            return false;
        if (m_attemptFailed)
            return now - m_attemptTime >= m_backoff;
        return State() == ZCONN_AUTH_REQUESTED && now - m_attemptTime >= ZC_RECOVERY_ATTEMPT_MS;
    }
    // The wait before the next attempt once the service refused one.
    uint32_t Backoff() const { return m_backoff; }

    // The authorizer's reply reached the program: it answers the request that waits, when one
    // waits (true, and the state is ZCONN_AUTH_ANSWERED); else it answers an older one, which an
    // attempt or a connection has replaced, and is dropped. Safe from any thread.
    bool TakeAnswer() {
        int32_t waiting = ZCONN_AUTH_REQUESTED;
        return m_state.compare_exchange_strong(waiting, ZCONN_AUTH_ANSWERED);
    }

private:
    std::atomic<int32_t> m_state{ZCONN_IDLE};
    std::atomic<bool> m_offline{false};
    bool m_closing = false;
    bool m_lost = false;
    bool m_engineClosed = false;
    bool m_usersReconnectWaits = false;
    uint32_t m_quietTicks = ZC_ENGINE_QUIET_TICKS; // no report yet
    bool m_recovering = false;
    bool m_attempting = false;
    bool m_attemptFailed = false;
    uint32_t m_attemptTime = 0;
    uint32_t m_backoff = ZC_RECOVERY_ATTEMPT_MS;
    uint16_t m_reconnects = 0;
    uint32_t m_serverAddress = 0;
    uint32_t m_requestTime = 0;
};
