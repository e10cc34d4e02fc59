// The console program's Winsock side of the simulator: one thread woken by the event every
// socket signals, listening on 127.0.0.1 only.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ChatServiceSocket.h"
#include "SimCore.h"
#include "SimHost.h"

namespace kivsim {

struct SimServerOptions {
    uint16_t port = kDefaultPort; // 0: any free port
    std::string portFile;         // receives the port once listening
    std::string logFile;          // stderr when empty, none when "off"
    uint64_t ticketLifetimeMs = SimCore::kTicketLifetimeMs;
    size_t maxClients = 200; // connections at once; the next are refused
};

class SimServer : public SimHost {
public:
    static constexpr size_t kMaxPendingOutput = 4 * 1024 * 1024;
    // What one turn reads from one socket at most, so a busy sender cannot hold up the others.
    static constexpr int kReadsPerTurn = 16;
    // The longest a turn waits for the sockets' event, which Wine does not always set.
    static constexpr unsigned kLongestWaitMs = 50;

    explicit SimServer(const SimServerOptions& options);
    ~SimServer() override;
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Binds, publishes the port and serves until an admin says quit; the exit code.
    int Run();

    void Send(ConnId conn, const std::vector<uint8_t>& bytes) override;
    void Close(ConnId conn) override;
    void Log(const std::string& line) override;
    uint64_t NowMs() override;
    double CounterMs() override;
    bool Random(uint8_t* out, size_t length) override;
    size_t Unsent() const override;
    uint64_t Handed(ConnId conn) const override;
    void Quit() override { m_quit = true; }
    void Crash() override { m_quit = m_cut = true; }

private:
    struct Client {
        SOCKET socket = INVALID_SOCKET;
        std::vector<uint8_t> output;
        size_t outputSent = 0; // the front of output already sent
        uint64_t handed = 0;   // all sent since the connection came
        bool closing = false;  // close once the output is out
        bool overflow = false; // the peer does not read: forget it
        bool unread = false;   // the last turn stopped reading it with bytes left
        size_t Pending() const { return output.size() - outputSent; }
    };

    bool Listen();
    bool PublishPort();
    void Accept();
    void Receive(ConnId conn);
    void TakeNetworkEvents(SOCKET socket);
    bool AnyUnread() const;
    void Flush(ConnId conn);
    void Reap();
    void FlushAllBeforeExit();
    void ResetAllBeforeExit();

    SimServerOptions m_options;
    bool m_logOff;
    FILE* m_log = nullptr;
    SOCKET m_listener = INVALID_SOCKET;
    WSAEVENT m_wake = WSA_INVALID_EVENT; // signalled by every socket
    uint16_t m_port = 0;
    SimCore* m_core = nullptr;
    std::map<ConnId, Client> m_clients;
    ConnId m_nextConn = 1;
    bool m_quit = false;
    bool m_cut = false; // a crash: the connections are reset, not flushed
    uint32_t m_lastTick = 0;
    uint64_t m_tickBase = 0;
};

} // namespace kivsim
