// The connection to the chat service as the dispatcher window keeps it: the state and the
// values that decide what the hub answers and does next.
#pragma once

#include "ZCDispatcherProtocol.h"

#include <cstdint>

class ZCConnection {
public:
    int32_t State() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    // States above ZCONN_SERVICE_REQUESTED count as online.
    bool Online() const { return m_state > ZCONN_SERVICE_REQUESTED; }

    // The user chose to be offline, or the connection was given up.
    bool Offline() const { return m_offline; }
    void SetOffline(bool offline) { m_offline = offline; }
    // A frame left its rooms as closing while not online.
    bool Closing() const { return m_closing; }
    void SetClosing(bool closing) { m_closing = closing; }

    // What ZM_GET_STATE answers: 0 in offline mode or while a frame is closing.
    int32_t ReportedState() const { return m_offline || m_closing ? 0 : m_state; }

    // The chat server's IPv4 address in network byte order (the first number of the dotted form
    // in the lowest byte).
    uint32_t ServerAddress() const { return m_serverAddress; }
    void SetServerAddress(uint32_t address) { m_serverAddress = address; }

    // When the last authorization request went out (a tick count in ms); 0: none is pending.
    uint32_t RequestTime() const { return m_requestTime; }
    void SetRequestTime(uint32_t tick) { m_requestTime = tick; }

private:
    int32_t m_state = ZCONN_IDLE;
    uint32_t m_requestTime = 0;
    bool m_offline = false;
    bool m_closing = false;
    uint32_t m_serverAddress = 0;
};
