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
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(m_socket, &readable);
    timeval wait = {static_cast<long>(timeoutMs / 1000),
                    static_cast<long>(timeoutMs % 1000) * 1000};
    int ready = select(0, &readable, nullptr, nullptr, &wait);
    if (ready < 0)
        return kClosed;
    return ready == 0 ? kTimeout : kFrame;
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
        char buffer[4096];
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
