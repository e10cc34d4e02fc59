// The console program's Winsock side of the simulator: one thread woken by the event every
// socket signals, listening on 127.0.0.1 only.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <cstdio>
#include <deque>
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
    // What the simulator holds for one member that reads slowly, and for all of them: past the
    // first the member is forgotten, past the second the one holding the most, until three
    // quarters of it are left. A 32-bit process has 2 GiB of room; one who joins a room of
    // 3,000 is sent some 4.9 MB of records at once.
    static constexpr size_t kMaxPendingOutput = 16 * 1024 * 1024;
    static constexpr size_t kMaxHeldInAll = 256 * 1024 * 1024;
    // The most one send takes, gathered from the frames queued.
    static constexpr size_t kSendChunk = 65536;
    // What one turn reads from one socket at most, so a busy sender cannot hold up the others.
    static constexpr int kReadsPerTurn = 16;
    // The longest a turn waits for the sockets' event, which Wine does not always set.
    static constexpr unsigned kLongestWaitMs = 50;
    static constexpr size_t kPollFrom = 64;
    static constexpr size_t kSweepSlice = 64;

    explicit SimServer(const SimServerOptions& options);
    ~SimServer() override;
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Binds, publishes the port and serves until an admin says quit; the exit code.
    int Run();

    SharedFrame Share(std::vector<uint8_t> bytes) override;
    void Send(ConnId conn, const SharedFrame& frame) override;
    using SimHost::Send;
    void Close(ConnId conn) override;
    void Log(const std::string& line) override;
    bool Logging() const override { return !m_logOff; }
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
        std::deque<SharedFrame> output;
        size_t frontSent = 0;  // of the first frame, already sent
        size_t pending = 0;    // bytes queued and not yet sent
        uint64_t handed = 0;   // all sent since the connection came
        bool closing = false;  // close once the output is out
        bool overflow = false; // the peer does not read: forget it
        bool unread = false;   // the last turn stopped reading it with bytes left
        bool full = false;     // its socket took no more at the last send
        size_t Pending() const { return pending; }
    };

    bool Listen();
    bool PublishPort();
    void Accept();
    void Receive(ConnId conn);
    void TakeNetworkEvents(SOCKET socket);
    bool AnyUnread() const;
    std::vector<bool> ToRead(const std::vector<std::pair<ConnId, SOCKET>>& snapshot);
    void Flush(ConnId conn);
    void Sent(Client& client, size_t bytes);
    // Bytes of the frames queued, and of the queues' entries.
    size_t Held() const { return m_frameBytes + m_entries * sizeof(SharedFrame); }
    void Forget(Client& client);
    void ShedSlowest();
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
    size_t m_frameBytes = 0; // of every shared frame alive, each counted once
    size_t m_entries = 0;    // frames queued, over all connections
    std::vector<uint8_t> m_gathered;
    std::map<ConnId, Client> m_clients;
    ConnId m_nextConn = 1;
    bool m_quit = false;
    bool m_cut = false; // a crash: the connections are reset, not flushed
    uint32_t m_lastTick = 0;
    size_t m_sweepFrom = 0;
    uint64_t m_tickBase = 0;
};

} // namespace kivsim
