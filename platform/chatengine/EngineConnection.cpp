#include "EngineConnection.h"

#include <ws2tcpip.h>

#include <cstring>

#include "EngineLog.h"

namespace {

constexpr DWORD kSendTimeoutMs = 5000;

void Wipe(void* bytes, size_t length) {
    SecureZeroMemory(bytes, length);
}

} // namespace

bool EngineConnection::Start(uint32_t address, uint16_t port, const uint8_t* ticket,
                             HWND wakeWindow, UINT wakeMessage) {
    Stop();
    if (!m_winsock.Ok())
        return false;
    m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    m_socketEvent = WSACreateEvent();
    m_stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_roomEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (m_socket == INVALID_SOCKET || m_socketEvent == WSA_INVALID_EVENT || !m_stopEvent ||
        !m_roomEvent ||
        WSAEventSelect(m_socket, m_socketEvent, FD_CONNECT | FD_READ | FD_CLOSE) != 0) {
        Stop();
        return false;
    }
    BOOL noDelay = TRUE;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
               sizeof noDelay);
    m_server = {};
    m_server.sin_family = AF_INET;
    m_server.sin_port = htons(port);
    m_server.sin_addr.s_addr = htonl(address);
    std::memcpy(m_ticket, ticket, sizeof m_ticket);
    m_wakeWindow = wakeWindow;
    m_wakeMessage = wakeMessage;
    m_frames = kivsim::FrameAssembler();
    m_closed = false;
    m_behind = false;
    m_peerClosed = false;
    m_readEnded = false;
    m_endedWhy.clear();
    m_heldBoundLogged = false;
    m_fullLogged = false;
    m_bytesRead = m_readLogged = 0;
    try {
        m_thread = std::thread([this] {
            try {
                Read();
            } catch (...) {
                QueueClosed("the reader failed");
            }
        });
    } catch (...) {
        Stop();
        return false;
    }
    return true;
}

void EngineConnection::Stop() {
    if (m_stopEvent)
        SetEvent(m_stopEvent);
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket != INVALID_SOCKET) {
        closesocket(m_socket);
        m_socket = INVALID_SOCKET;
    }
    if (m_socketEvent != WSA_INVALID_EVENT) {
        WSACloseEvent(m_socketEvent);
        m_socketEvent = WSA_INVALID_EVENT;
    }
    if (m_stopEvent) {
        CloseHandle(m_stopEvent);
        m_stopEvent = nullptr;
    }
    if (m_roomEvent) {
        CloseHandle(m_roomEvent);
        m_roomEvent = nullptr;
    }
    Wipe(m_ticket, sizeof m_ticket);
    std::lock_guard<std::mutex> guard(m_queueLock);
    m_queue.clear();
    m_readerWaiting = false;
}

bool EngineConnection::SendLocked(const uint8_t* bytes, size_t length, bool wait) {
    DWORD deadline = GetTickCount() + kSendTimeoutMs;
    while (length) {
        int chunk = length > 65536 ? 65536 : static_cast<int>(length);
        int sent = send(m_socket, reinterpret_cast<const char*>(bytes), chunk, 0);
        if (sent > 0) {
            bytes += sent;
            length -= static_cast<size_t>(sent);
            continue;
        }
        if (WSAGetLastError() != WSAEWOULDBLOCK || !wait)
            return false;
        int left = static_cast<int>(deadline - GetTickCount());
        if (left <= 0)
            return false;
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(m_socket, &writable);
        timeval wait = {left / 1000, (left % 1000) * 1000};
        if (select(0, nullptr, &writable, nullptr, &wait) < 0)
            return false;
    }
    return true;
}

bool EngineConnection::Send(const std::vector<uint8_t>& frame) {
    if (!Active() || m_socket == INVALID_SOCKET || m_closed)
        return false;
    std::lock_guard<std::mutex> guard(m_sendLock);
    // The engine's thread never waits for the service. A frame the socket does not take whole
    // now ends the connection: a frame cut short would corrupt what follows, and every later
    // call answers failure.
    if (SendLocked(frame.data(), frame.size(), false))
        return true;
    EngineLog::Line("connection: a frame could not be sent");
    MarkClosed();
    shutdown(m_socket, SD_BOTH);
    return false;
}

bool EngineConnection::Pop(EngineItem& item) {
    std::lock_guard<std::mutex> guard(m_queueLock);
    if (m_queue.empty())
        return false;
    item = std::move(m_queue.front());
    m_queue.pop_front();
    if (m_readerWaiting && m_queue.size() < kResumeBelow) {
        m_readerWaiting = false;
        SetEvent(m_roomEvent);
    }
    return true;
}

bool EngineConnection::HasQueued() {
    std::lock_guard<std::mutex> guard(m_queueLock);
    return !m_queue.empty();
}

void EngineConnection::Queue(EngineItem item) {
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        wasEmpty = m_queue.empty();
        m_queue.push_back(std::move(item));
    }
    // One wake for a queue that was empty: the engine works off what follows before it
    // returns, and asks for its own next turn while items are left.
    if (wasEmpty)
        PostMessageA(m_wakeWindow, m_wakeMessage, 0, 0);
}

bool EngineConnection::QueueHasRoom() {
    std::lock_guard<std::mutex> guard(m_queueLock);
    return m_queue.size() < kMaxQueued;
}

EngineConnection::Wake EngineConnection::WaitForRoomOrSocket(bool watchSocket) {
    {
        std::lock_guard<std::mutex> guard(m_queueLock);
        if (m_queue.size() < kMaxQueued)
            return kRoom;
        ResetEvent(m_roomEvent);
        m_readerWaiting = true;
    }
    HANDLE events[3] = {m_stopEvent, m_roomEvent, m_socketEvent};
    const DWORD which = WaitForMultipleObjects(watchSocket ? 3 : 2, events, FALSE, INFINITE);
    if (which == WAIT_OBJECT_0 + 1)
        return kRoom;
    if (which != WAIT_OBJECT_0 + 2)
        return kStopped;
    WSANETWORKEVENTS happened = {};
    if (WSAEnumNetworkEvents(m_socket, m_socketEvent, &happened) != 0 ||
        (happened.lNetworkEvents & FD_CLOSE))
        NotePeerClosed();
    return kSocket;
}

void EngineConnection::NotePeerClosed() {
    if (m_peerClosed)
        return;
    m_peerClosed = true;
    MarkClosed();
    EngineLog::Line(QueueHasRoom() ? "connection: closed by the service"
                                   : "connection: closed by the service, reports still queued");
}

void EngineConnection::NoteReadEnded(const std::string& why) {
    m_readEnded = true;
    if (m_endedWhy.empty())
        m_endedWhy = why;
    if (!m_peerClosed) {
        m_peerClosed = true;
        MarkClosed();
        EngineLog::Line("connection: " + why +
                        (QueueHasRoom() ? std::string() : ", reports still queued"));
    }
}

void EngineConnection::QueueClosed(const std::string& why) {
    MarkClosed();
    EngineLog::Line("connection: " + why + (HasQueued() ? ", reports still queued" : ""));
    EngineItem item;
    item.kind = EngineItem::kClosed;
    item.text = why;
    Queue(std::move(item));
}

void EngineConnection::Read() {
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&m_server), sizeof m_server) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK) {
        Wipe(m_ticket, sizeof m_ticket);
        QueueClosed("cannot connect: " + std::to_string(WSAGetLastError()));
        return;
    }
    HANDLE events[2] = {m_stopEvent, m_socketEvent};
    for (;;) {
        DWORD which = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (which != WAIT_OBJECT_0 + 1)
            return; // stopped
        WSANETWORKEVENTS happened = {};
        if (WSAEnumNetworkEvents(m_socket, m_socketEvent, &happened) != 0) {
            QueueClosed("socket failed");
            return;
        }
        if (happened.lNetworkEvents & FD_CONNECT) {
            int error = happened.iErrorCode[FD_CONNECT_BIT];
            std::vector<uint8_t> hello = kivsim::WireWriter(kivsim::kHello)
                                             .U8(kivsim::kRoleChat)
                                             .Raw(m_ticket, sizeof m_ticket)
                                             .Frame();
            Wipe(m_ticket, sizeof m_ticket);
            bool sent = false;
            if (error == 0) {
                std::lock_guard<std::mutex> guard(m_sendLock);
                sent = SendLocked(hello.data(), hello.size(), true);
            }
            Wipe(hello.data(), hello.size());
            if (!sent) {
                QueueClosed("cannot connect: " + std::to_string(error));
                return;
            }
        }
        if (happened.lNetworkEvents & FD_CLOSE)
            NotePeerClosed(); // sends fail from now on; what the socket still holds is read first
        if ((happened.lNetworkEvents & (FD_READ | FD_CLOSE)) && !ReadFrames())
            return;
        if (m_peerClosed || m_readEnded) {
            QueueClosed(m_endedWhy.empty() ? "closed by the service" : m_endedWhy);
            return;
        }
    }
}

bool EngineConnection::ReadFrames() {
    uint8_t buffer[16384];
    for (;;) {
        if (!QueueFrames())
            return false;
        const bool full = !QueueHasRoom();
        if (full && !m_fullLogged) {
            m_fullLogged = true;
            EngineLog::Line("connection: the queue is full, what follows is held");
        }
        if (m_readEnded) {
            // Nothing more comes (a close or a reset): what was read goes on, in order, as the
            // queue has room, and the close after it.
            if (!full)
                return true;
            if (WaitForRoomOrSocket(false) == kStopped)
                return false;
            continue;
        }
        // While the queue is full the socket is still read ahead, as raw bytes up to a bound,
        // so that a close behind what the service sent shows at once. Past the bound the
        // service waits on the socket instead of filling the memory, and the socket is still
        // watched for its close (which shows once nothing unread is left before it).
        if (full && (m_peerClosed || m_frames.Buffered() >= kMaxHeldBytes)) {
            if (!m_peerClosed && !m_heldBoundLogged) {
                m_heldBoundLogged = true;
                m_behind = true;
                EngineLog::Format("connection: %u bytes held, the service waits",
                                  static_cast<unsigned>(m_frames.Buffered()));
            }
            if (WaitForRoomOrSocket(!m_peerClosed) == kStopped)
                return false;
            continue;
        }
        m_heldBoundLogged = false;
        const int got = recv(m_socket, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
        if (got > 0) {
            m_frames.Feed(buffer, static_cast<size_t>(got));
            m_bytesRead += static_cast<uint64_t>(got);
            continue;
        }
        if (got == 0) {
            NotePeerClosed();
            NoteReadEnded("closed by the service");
            continue;
        }
        const int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK) {
            NoteReadEnded("receive failed: " + std::to_string(error));
            continue;
        }
        // Tests compare the total with what the service handed on, since a reset drops what a
        // socket has not yet given its reader.
        if (m_bytesRead != m_readLogged) {
            m_readLogged = m_bytesRead;
            EngineLog::Line("connection: the socket read to its end, " +
                            std::to_string(m_bytesRead) + " bytes in all");
        }
        if (m_behind) {
            m_behind = false;
            EngineLog::Line("connection: caught up with the service");
        }
        if (!full)
            return true; // nothing more for now
        if (WaitForRoomOrSocket(true) == kStopped)
            return false;
    }
}

bool EngineConnection::QueueFrames() {
    std::vector<uint8_t> body;
    while (QueueHasRoom() && m_frames.Next(body)) {
        EngineItem item;
        EngineItem::Decoded decoded = EngineItem::Decode(body, item);
        if (decoded == EngineItem::kUnknownType) {
            EngineLog::Format("connection: frame of unknown type %u ignored",
                              kivsim::FrameTypeOf(body));
            continue;
        }
        if (decoded == EngineItem::kMalformed) {
            QueueClosed("malformed frame of type " + std::to_string(kivsim::FrameTypeOf(body)));
            return false;
        }
        Queue(std::move(item));
    }
    if (m_frames.Failed()) {
        QueueClosed("frame length out of bounds");
        return false;
    }
    return true;
}
