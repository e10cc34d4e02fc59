// WSAPoll is declared from Vista on; the simulator runs under Wine only, which has it.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include "SimServer.h"

#include "StandinLog.h"

#include <windows.h>
#include <ntsecapi.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <memory>

namespace kivsim {

SimServer::SimServer(const SimServerOptions& options)
    : m_options(options), m_logOff(standin::IsLogOff(options.logFile.c_str())) {
    if (!m_options.logFile.empty() && !m_logOff)
        m_log = std::fopen(m_options.logFile.c_str(), "a");
    m_lastTick = GetTickCount();
}

SimServer::~SimServer() {
    for (auto& entry : m_clients)
        closesocket(entry.second.socket);
    if (m_listener != INVALID_SOCKET)
        closesocket(m_listener);
    if (m_wake != WSA_INVALID_EVENT)
        WSACloseEvent(m_wake);
    if (m_log)
        std::fclose(m_log);
}

uint64_t SimServer::NowMs() {
    // GetTickCount wraps after 49 days; count the wraps.
    uint32_t tick = GetTickCount();
    m_tickBase += static_cast<uint32_t>(tick - m_lastTick);
    m_lastTick = tick;
    return m_tickBase;
}

double SimServer::CounterMs() {
    LARGE_INTEGER frequency, counter;
    if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&counter))
        return 0;
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

bool SimServer::Random(uint8_t* out, size_t length) {
    return RtlGenRandom(out, static_cast<ULONG>(length)) != FALSE;
}

void SimServer::Log(const std::string& line) {
    if (m_logOff)
        return;
    FILE* to = m_log ? m_log : stderr;
    std::fprintf(to, "%10llu %s\n", static_cast<unsigned long long>(NowMs()), line.c_str());
    std::fflush(to);
}

SharedFrame SimServer::Share(std::vector<uint8_t> bytes) {
    // Counted while any queue holds it, so that what is held in all is what the bytes take.
    const size_t size = bytes.size() + sizeof(std::vector<uint8_t>);
    m_frameBytes += size;
    size_t* counted = &m_frameBytes;
    return SharedFrame(new std::vector<uint8_t>(std::move(bytes)),
                       [counted, size](const std::vector<uint8_t>* frame) {
                           *counted -= size;
                           delete frame;
                       });
}

void SimServer::Send(ConnId conn, const SharedFrame& frame) {
    auto it = m_clients.find(conn);
    if (it == m_clients.end() || it->second.closing || it->second.overflow || frame->empty())
        return;
    Client& client = it->second;
    if (client.pending + frame->size() > kMaxPendingOutput) {
        Log("c" + std::to_string(conn) + " holds over " + std::to_string(kMaxPendingOutput) +
            " bytes unread");
        Forget(client);
        return;
    }
    client.output.push_back(frame);
    client.pending += frame->size();
    ++m_entries;
    if (Held() > kMaxHeldInAll)
        ShedSlowest();
}

// Its queue goes at once; Reap closes it and tells the core.
void SimServer::Forget(Client& client) {
    client.overflow = true;
    m_entries -= client.output.size();
    client.output.clear();
    client.frontSent = 0;
    client.pending = 0;
}

// The sockets take what they can first; then the members holding the most go, one by one, until
// a quarter of the bound is free, so that the next sends do not each come back here.
void SimServer::ShedSlowest() {
    for (auto& entry : m_clients)
        Flush(entry.first);
    while (Held() > kMaxHeldInAll / 4 * 3) {
        Client* slowest = nullptr;
        ConnId slowestConn = 0;
        for (auto& entry : m_clients) {
            if (!entry.second.overflow && (!slowest || entry.second.pending > slowest->pending)) {
                slowest = &entry.second;
                slowestConn = entry.first;
            }
        }
        if (!slowest || !slowest->pending)
            return;
        Log("c" + std::to_string(slowestConn) + " holds the most unread, " +
            std::to_string(slowest->pending) + " bytes, of " + std::to_string(Held()) +
            " held in all");
        Forget(*slowest);
    }
}

void SimServer::Close(ConnId conn) {
    auto it = m_clients.find(conn);
    if (it != m_clients.end())
        it->second.closing = true;
}

bool SimServer::Listen() {
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_listener == INVALID_SOCKET)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_options.port);
    address.sin_addr.s_addr = htonl(kLoopbackAddress);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, SOMAXCONN) != 0)
        return false;
    int size = sizeof address;
    if (getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    u_long nonBlocking = 1;
    ioctlsocket(m_listener, FIONBIO, &nonBlocking);
    return WSAEventSelect(m_listener, m_wake, FD_ACCEPT) == 0;
}

bool SimServer::PublishPort() {
    if (m_options.portFile.empty())
        return true;
    // Written aside and moved in place, so a reader never sees half a number.
    std::string temporary = m_options.portFile + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "%u\n", m_port);
    std::fclose(file);
    return MoveFileExA(temporary.c_str(), m_options.portFile.c_str(), MOVEFILE_REPLACE_EXISTING) !=
           FALSE;
}

void SimServer::Accept() {
    for (;;) {
        SOCKET socket = accept(m_listener, nullptr, nullptr);
        if (socket == INVALID_SOCKET)
            return;
        if (m_clients.size() >= m_options.maxClients) {
            Log("refused a connection: too many clients");
            closesocket(socket);
            continue;
        }
        WSAEventSelect(socket, m_wake, FD_READ | FD_WRITE | FD_CLOSE);
        BOOL noDelay = TRUE;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
                   sizeof noDelay);
        ConnId conn = m_nextConn++;
        m_clients[conn].socket = socket;
        m_core->OnOpen(conn);
    }
}

// Reads until the socket has nothing more or the turn's share is used: a burst is taken at
// once, and a busy sender cannot hold up the others.
void SimServer::Receive(ConnId conn) {
    uint8_t buffer[16384];
    for (int reads = 0;; ++reads) {
        auto it = m_clients.find(conn);
        if (it == m_clients.end() || it->second.closing)
            return;
        Client& client = it->second;
        if (reads == kReadsPerTurn) {
            client.unread = true;
            return;
        }
        int got = recv(client.socket, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
        if (got > 0) {
            client.unread = false;
            m_core->OnBytes(conn, buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && WSAGetLastError() == WSAEWOULDBLOCK) {
            client.unread = false;
            return;
        }
        closesocket(client.socket);
        Forget(client);
        m_clients.erase(it);
        m_core->OnClosed(conn);
        return;
    }
}

void SimServer::Flush(ConnId conn) {
    auto it = m_clients.find(conn);
    if (it == m_clients.end())
        return;
    Client& client = it->second;
    while (client.pending) {
        // Frames go out gathered, so that a queue of small frames is not a send each.
        m_gathered.clear();
        size_t skip = client.frontSent;
        for (const SharedFrame& frame : client.output) {
            m_gathered.insert(m_gathered.end(), frame->begin() + static_cast<ptrdiff_t>(skip),
                              frame->end());
            skip = 0;
            if (m_gathered.size() >= kSendChunk)
                break;
        }
        int chunk = static_cast<int>(std::min(m_gathered.size(), kSendChunk));
        int sent = send(client.socket, reinterpret_cast<const char*>(m_gathered.data()), chunk, 0);
        if (sent <= 0) {
            if (WSAGetLastError() != WSAEWOULDBLOCK)
                Forget(client);
            client.full = true;
            break;
        }
        Sent(client, static_cast<size_t>(sent));
        if (sent < chunk) {
            client.full = true;
            break;
        }
    }
}

// Takes what the socket took off the front of the queue.
void SimServer::Sent(Client& client, size_t bytes) {
    client.pending -= bytes;
    client.handed += bytes;
    while (bytes) {
        const size_t left = client.output.front()->size() - client.frontSent;
        if (bytes < left) {
            client.frontSent += bytes;
            return;
        }
        bytes -= left;
        client.output.pop_front();
        client.frontSent = 0;
        --m_entries;
    }
}

// Clears the socket's events: the shared event is set again for as long as any are standing.
void SimServer::TakeNetworkEvents(SOCKET socket) {
    WSANETWORKEVENTS events = {};
    WSAEnumNetworkEvents(socket, nullptr, &events);
}

bool SimServer::AnyUnread() const {
    for (const auto& entry : m_clients) {
        if (entry.second.unread && !entry.second.closing)
            return true;
    }
    return false;
}

void SimServer::Reap() {
    std::vector<ConnId> gone;
    for (auto& entry : m_clients) {
        if (entry.second.overflow || (entry.second.closing && !entry.second.Pending()))
            gone.push_back(entry.first);
    }
    for (ConnId conn : gone) {
        auto it = m_clients.find(conn);
        bool known = !it->second.closing;
        closesocket(it->second.socket);
        m_clients.erase(it);
        if (known) {
            Log("c" + std::to_string(conn) + " does not take its output; forgotten");
            m_core->OnClosed(conn);
        }
    }
}

size_t SimServer::Unsent() const {
    size_t unsent = 0;
    for (const auto& entry : m_clients)
        unsent += entry.second.Pending();
    return unsent;
}

uint64_t SimServer::Handed(ConnId conn) const {
    auto it = m_clients.find(conn);
    return it == m_clients.end() ? 0 : it->second.handed;
}

void SimServer::FlushAllBeforeExit() {
    DWORD deadline = GetTickCount() + 2000;
    for (;;) {
        bool pending = false;
        for (auto& entry : m_clients) {
            Flush(entry.first);
            pending = pending || (entry.second.Pending() && !entry.second.overflow);
        }
        if (!pending || static_cast<int>(deadline - GetTickCount()) <= 0)
            return;
        Sleep(10);
    }
}

// A zero linger makes each close a reset, so every peer learns at once and nothing queued goes.
void SimServer::ResetAllBeforeExit() {
    const linger abortive = {1, 0};
    for (auto& entry : m_clients)
        setsockopt(entry.second.socket, SOL_SOCKET, SO_LINGER,
                   reinterpret_cast<const char*>(&abortive), sizeof abortive);
}

// Reading every socket, and sending to every full one, is a trip to the Wine server each, every
// turn: with thousands of connections a turn took longer than the requests it answered. From
// kPollFrom connections one poll picks the sockets that have something to read or room again,
// and a slice of the others is tried in turn, for what the poll may miss.
std::vector<bool> SimServer::ToRead(const std::vector<std::pair<ConnId, SOCKET>>& snapshot) {
    const size_t count = snapshot.size();
    std::vector<bool> toRead(count, true);
    std::vector<Client*> clients(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
        auto it = m_clients.find(snapshot[i].first);
        clients[i] = it == m_clients.end() ? nullptr : &it->second;
    }
    std::vector<WSAPOLLFD> polled(count);
    for (size_t i = 0; i < count; ++i) {
        polled[i].fd = snapshot[i].second;
        polled[i].events = POLLRDNORM | (clients[i] && clients[i]->full ? POLLWRNORM : 0);
    }
    if (count < kPollFrom || WSAPoll(polled.data(), static_cast<ULONG>(count), 0) < 0) {
        for (Client* client : clients)
            if (client)
                client->full = false;
        return toRead;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!clients[i])
            continue;
        toRead[i] = (polled[i].revents & ~POLLWRNORM) != 0 || clients[i]->unread;
        if (polled[i].revents & (POLLWRNORM | POLLERR | POLLHUP))
            clients[i]->full = false;
    }
    for (size_t k = 0; k < kSweepSlice && k < count; ++k) {
        const size_t i = (m_sweepFrom + k) % count;
        toRead[i] = true;
        if (clients[i])
            clients[i]->full = false;
    }
    m_sweepFrom = (m_sweepFrom + kSweepSlice) % count;
    return toRead;
}

int SimServer::Run() {
    WinsockSession winsock;
    m_wake = winsock.Ok() ? WSACreateEvent() : WSA_INVALID_EVENT;
    if (m_wake == WSA_INVALID_EVENT || !Listen()) {
        Log("cannot listen on 127.0.0.1:" + std::to_string(m_options.port));
        return 2;
    }
    SimCore core(*this, m_port, m_options.ticketLifetimeMs);
    m_core = &core;
    if (!PublishPort()) {
        Log("cannot write the port file " + m_options.portFile);
        return 2;
    }
    Log("listening on 127.0.0.1:" + std::to_string(m_port));
    while (!m_quit) {
        // Wine's select notices a socket's data only some time after it came, if at all, and
        // its events miss some: the loop waits for the event every socket signals, or a short
        // while, then reads every socket. The event is reset before, so what comes meanwhile
        // sets it again.
        int64_t due = core.NextTimeoutMs();
        DWORD waitMs =
            due < 0 || due > kLongestWaitMs ? kLongestWaitMs : static_cast<DWORD>(due) + 1;
        if (AnyUnread())
            waitMs = 0;
        DWORD waited = WSAWaitForMultipleEvents(1, &m_wake, FALSE, waitMs, FALSE);
        if (waited == WSA_WAIT_FAILED) {
            Log("wait failed: " + std::to_string(WSAGetLastError()));
            return 3;
        }
        WSAResetEvent(m_wake);
        TakeNetworkEvents(m_listener);
        Accept();
        std::vector<std::pair<ConnId, SOCKET>> snapshot;
        for (auto& entry : m_clients)
            snapshot.emplace_back(entry.first, entry.second.socket);
        const std::vector<bool> toRead = ToRead(snapshot);
        for (size_t i = 0; i < snapshot.size(); ++i) {
            const auto& entry = snapshot[i];
            auto it = m_clients.find(entry.first);
            if (it == m_clients.end() || !toRead[i])
                continue;
            // Wine does not signal every read event after the first: each socket is read until
            // it has nothing, its events taken only so the shared event stops standing set.
            TakeNetworkEvents(entry.second);
            Receive(entry.first);
        }
        core.OnTick();
        for (const auto& entry : snapshot) {
            auto it = m_clients.find(entry.first);
            if (it != m_clients.end() && !it->second.full)
                Flush(entry.first);
        }
        Reap();
    }
    if (m_cut) {
        ResetAllBeforeExit();
        Log("crash");
    } else {
        FlushAllBeforeExit();
        Log("quit");
    }
    m_core = nullptr;
    return m_cut ? 1 : 0;
}

} // namespace kivsim
