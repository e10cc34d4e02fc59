#include "SimServer.h"

#include "StandinLog.h"

#include <windows.h>
#include <ntsecapi.h>
#include <ws2tcpip.h>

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

void SimServer::Send(ConnId conn, const std::vector<uint8_t>& bytes) {
    auto it = m_clients.find(conn);
    if (it == m_clients.end() || it->second.closing || it->second.overflow)
        return;
    if (it->second.Pending() + bytes.size() > kMaxPendingOutput) {
        it->second.overflow = true;
        return;
    }
    it->second.output.insert(it->second.output.end(), bytes.begin(), bytes.end());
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
    while (client.Pending()) {
        size_t left = client.Pending();
        int chunk = left > 65536 ? 65536 : static_cast<int>(left);
        int sent =
            send(client.socket,
                 reinterpret_cast<const char*>(client.output.data() + client.outputSent), chunk, 0);
        if (sent <= 0) {
            if (WSAGetLastError() != WSAEWOULDBLOCK)
                client.overflow = true;
            break;
        }
        client.outputSent += static_cast<size_t>(sent);
        client.handed += static_cast<uint64_t>(sent);
    }
    // The sent front goes once it is the larger part, so each byte moves a bounded number of times.
    if (client.outputSent == client.output.size()) {
        client.output.clear();
        client.outputSent = 0;
    } else if (client.outputSent > client.Pending()) {
        client.output.erase(client.output.begin(),
                            client.output.begin() + static_cast<ptrdiff_t>(client.outputSent));
        client.outputSent = 0;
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
        for (const auto& entry : snapshot) {
            auto it = m_clients.find(entry.first);
            if (it == m_clients.end())
                continue;
            // Wine does not signal every read event after the first: each socket is read until
            // it has nothing, its events taken only so the shared event stops standing set.
            TakeNetworkEvents(entry.second);
            Receive(entry.first);
        }
        core.OnTick();
        for (const auto& entry : snapshot)
            Flush(entry.first);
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
