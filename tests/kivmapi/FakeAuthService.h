// A listener on 127.0.0.1 that speaks the simulator's AUTH connection just far enough for the
// stand-in's tests: it accepts HELLO, records every frame, answers AUTHREQ with a scripted reply
// and pushes client-state changes.
#pragma once

#include <winsock2.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class FakeAuthService {
public:
    struct Frame {
        uint16_t type;
        std::vector<uint8_t> body;
    };

    FakeAuthService();
    ~FakeAuthService();

    uint16_t Port() const { return m_port; }
    // The reply to every AUTHREQ from now on; empty: no reply.
    void SetReply(std::vector<uint8_t> reply);
    // Sends a CLIENTSTATE frame on the open connection; false without one.
    bool PushClientState(uint32_t code);
    // Waits up to 10 s until count frames have arrived; a copy of them.
    std::vector<Frame> WaitForFrames(size_t count);

private:
    void Serve();
    void SendFrame(SOCKET s, uint16_t type, const std::vector<uint8_t>& body);

    SOCKET m_listener = INVALID_SOCKET;
    uint16_t m_port = 0;
    std::mutex m_lock;
    std::condition_variable m_changed;
    SOCKET m_client = INVALID_SOCKET;
    std::vector<Frame> m_frames;
    std::vector<uint8_t> m_reply;
    bool m_stopping = false;
    std::thread m_thread;
};

// Waits up to 10 s for the predicate, checked whenever told and every 20 ms.
bool WaitUntil(const std::function<bool()>& done);
