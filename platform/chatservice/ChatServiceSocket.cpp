#include "ChatServiceSocket.h"

#include <ws2tcpip.h>

namespace kivsim {

WinsockSession::WinsockSession() {
    WSADATA data;
    m_ok = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

WinsockSession::~WinsockSession() {
    if (m_ok)
        WSACleanup();
}

bool ChatServiceSocket::Connect(uint16_t port) {
    Close();
    if (!m_winsock.Ok())
        return false;
    m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_socket == INVALID_SOCKET)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(kLoopbackAddress);
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return false;
    }
    BOOL noDelay = TRUE;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof noDelay);
    return true;
}

bool ChatServiceSocket::SendRaw(const void* bytes, size_t length) {
    const char* p = static_cast<const char*>(bytes);
    while (m_socket != INVALID_SOCKET && length) {
        int chunk = length > 65536 ? 65536 : static_cast<int>(length);
        int sent = send(m_socket, p, chunk, 0);
        if (sent <= 0)
            return false;
        p += sent;
        length -= static_cast<size_t>(sent);
    }
    return m_socket != INVALID_SOCKET;
}

ChatServiceSocket::Result ChatServiceSocket::WaitReadable(unsigned timeoutMs) {
    // Wine's select notices data only some time after it came, if at all; the count of bytes
    // waiting and the socket's event know at once.
    u_long waiting = 0;
    if (ioctlsocket(m_socket, FIONREAD, &waiting) != 0)
        return kClosed;
    if (waiting || timeoutMs == 0)
        return waiting ? kFrame : kTimeout;
    // The event makes the socket non-blocking while it waits.
    WSAEVENT event = WSACreateEvent();
    if (event == WSA_INVALID_EVENT || WSAEventSelect(m_socket, event, FD_READ | FD_CLOSE) != 0) {
        if (event != WSA_INVALID_EVENT)
            WSACloseEvent(event);
        return kClosed;
    }
    DWORD waited = WSAWaitForMultipleEvents(1, &event, FALSE, timeoutMs, FALSE);
    WSAEventSelect(m_socket, nullptr, 0);
    u_long blocking = 0;
    ioctlsocket(m_socket, FIONBIO, &blocking);
    WSACloseEvent(event);
    if (waited == WSA_WAIT_FAILED)
        return kClosed;
    return waited == WSA_WAIT_TIMEOUT ? kTimeout : kFrame;
}

ChatServiceSocket::Result ChatServiceSocket::Receive(std::vector<uint8_t>& body,
                                                     unsigned timeoutMs) {
    DWORD deadline = GetTickCount() + timeoutMs;
    for (;;) {
        if (m_frames.Next(body))
            return kFrame;
        if (m_frames.Failed() || m_socket == INVALID_SOCKET) {
            Close();
            return kClosed;
        }
        DWORD now = GetTickCount();
        unsigned left = static_cast<int>(deadline - now) > 0 ? deadline - now : 0;
        Result ready = WaitReadable(left);
        if (ready != kFrame)
            return ready;
        // All that came at once: each call is a trip to the Wine server.
        char buffer[65536];
        int got = recv(m_socket, buffer, sizeof buffer, 0);
        if (got <= 0) {
            Close();
            return kClosed;
        }
        m_frames.Feed(reinterpret_cast<uint8_t*>(buffer), static_cast<size_t>(got));
    }
}

ChatServiceSocket::Result ChatServiceSocket::ReceiveRaw(std::string& text, unsigned timeoutMs) {
    if (m_socket == INVALID_SOCKET)
        return kClosed;
    Result ready = WaitReadable(timeoutMs);
    if (ready != kFrame)
        return ready;
    char buffer[4096];
    int got = recv(m_socket, buffer, sizeof buffer, 0);
    if (got <= 0) {
        Close();
        return kClosed;
    }
    text.append(buffer, static_cast<size_t>(got));
    return kFrame;
}

void ChatServiceSocket::Close() {
    if (m_socket != INVALID_SOCKET) {
        closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }
    m_frames = FrameAssembler();
}

bool SimAdminLink::Connect(uint16_t port) {
    m_pending.clear();
    return m_socket.Connect(port) && m_socket.SendRaw(kAdminGreeting, kAdminGreetingSize);
}

bool SimAdminLink::Send(const std::string& line) {
    std::string text = line + "\n";
    return m_socket.SendRaw(text.data(), text.size());
}

bool SimAdminLink::Answer(std::vector<std::string>& lines, unsigned timeoutMs) {
    lines.clear();
    DWORD deadline = GetTickCount() + timeoutMs;
    size_t from = 0;
    for (;;) {
        size_t end;
        while ((end = m_pending.find('\n', from)) != std::string::npos) {
            if (m_pending.compare(from, end - from, ".") == 0) {
                m_pending.erase(0, end + 1);
                return true;
            }
            lines.push_back(m_pending.substr(from, end - from));
            from = end + 1;
        }
        DWORD now = GetTickCount();
        unsigned left = static_cast<int>(deadline - now) > 0 ? deadline - now : 0;
        if (!left || m_socket.ReceiveRaw(m_pending, left) == ChatServiceSocket::kClosed) {
            lines.clear();
            return false;
        }
    }
}

std::vector<std::string> SimAdminLink::Command(const std::string& line, unsigned timeoutMs) {
    std::vector<std::string> lines;
    if (!Send(line) || !Answer(lines, timeoutMs))
        lines.clear();
    return lines;
}

bool RequestAuthorization(uint16_t port, uint32_t owner, std::vector<uint8_t>& reply,
                          unsigned timeoutMs) {
    ChatServiceSocket connection;
    if (!connection.Connect(port) || !connection.Send(MakeHelloAuth(owner)))
        return false;
    std::vector<uint8_t> body;
    uint16_t answered = 0;
    if (connection.Receive(body, timeoutMs) != ChatServiceSocket::kFrame ||
        !ReadOk(body, answered) || answered != kHello)
        return false;
    // The bare header of an authorization request: kind 1, 3, 10, no payload.
    const uint8_t packet[kServicePacketHeaderSize] = {1, 0, 0, 0, 3, 0, 10, 0, 0, 0};
    if (!connection.Send(MakeAuthRequest(owner, packet, sizeof packet)))
        return false;
    // Client-state pushes may come first; only the reply ends the wait.
    DWORD deadline = GetTickCount() + timeoutMs;
    for (;;) {
        DWORD now = GetTickCount();
        unsigned left = static_cast<int>(deadline - now) > 0 ? deadline - now : 0;
        if (connection.Receive(body, left) != ChatServiceSocket::kFrame)
            return false;
        if (FrameTypeOf(body) == kAuthReply)
            return ReadAuthReply(body, reply);
        if (FrameTypeOf(body) == kErr)
            return false;
    }
}

} // namespace kivsim
