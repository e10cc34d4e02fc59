#include "KivAuthLink.h"

#include "ChatServiceWire.h"
#include "KivClientCore.h"
#include "KivMapi.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <utility>

namespace {

SOCKET AsSocket(uintptr_t s) {
    return static_cast<SOCKET>(s);
}

// A reply may hold a ticket, which must not linger in freed memory.
void Wipe(std::vector<uint8_t>& bytes) {
    volatile uint8_t* p = bytes.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        p[i] = 0;
}

} // namespace

KivAuthLink::KivAuthLink(std::string host, uint16_t port, uint32_t owner, ReplyHandler onReply,
                         StateHandler onState, LogHandler log)
    : m_host(std::move(host)), m_port(port), m_owner(owner), m_onReply(std::move(onReply)),
      m_onState(std::move(onState)), m_log(std::move(log)),
      m_stop(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_wake(CreateEventA(nullptr, FALSE, FALSE, nullptr)), m_socket(INVALID_SOCKET) {
    // The thread keeps the library loaded until it has left it.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCSTR>(&KivAuthLink::ThreadEntry), &self);
    if (m_stop && m_wake)
        m_thread = CreateThread(nullptr, 0, &KivAuthLink::ThreadEntry, this, 0, nullptr);
    if (!m_thread && self)
        FreeLibrary(self);
}

KivAuthLink::~KivAuthLink() {
    if (m_thread) {
        SetEvent(m_stop);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    if (m_stop)
        CloseHandle(m_stop);
    if (m_wake)
        CloseHandle(m_wake);
}

void KivAuthLink::Send(std::vector<uint8_t> packet) {
    {
        std::lock_guard<std::mutex> hold(m_queueLock);
        m_queue.push_back(std::move(packet));
    }
    SetEvent(m_wake);
}

std::string KivAuthLink::DescribeReply(const uint8_t* data, size_t length) {
    std::string line = "Notify 50 len=" + std::to_string(length);
    if (length >= 3) {
        char kind[16];
        std::snprintf(kind, sizeof kind, " kind=0x%02X", data[2]);
        line += kind;
    }
    if (length >= 13 && data[2] == ZAUTH_KIND_SUCCESS)
        line += " ticket=" + kivsim::TicketTag(data + 9, length - 9) + "...";
    return line;
}

DWORD WINAPI KivAuthLink::ThreadEntry(void* self) {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&KivAuthLink::ThreadEntry), &module);
    try {
        static_cast<KivAuthLink*>(self)->Run();
    } catch (...) {
    }
    FreeLibraryAndExitThread(module, 0);
    return 0;
}

void KivAuthLink::Run() {
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
        m_log("Service winsock unavailable");
        return;
    }
    m_socketEvent = WSACreateEvent();
    Connect();
    for (;;) {
        HANDLE waits[3] = {m_stop, m_wake, m_socketEvent};
        DWORD count = AsSocket(m_socket) != INVALID_SOCKET ? 3 : 2;
        DWORD which = WaitForMultipleObjects(count, waits, FALSE, INFINITE);
        if (which == WAIT_OBJECT_0)
            break;
        if (which == WAIT_OBJECT_0 + 1) {
            // A request while disconnected connects again; one that cannot be sent is lost, as
            // a request to an unreachable service would be.
            if (AsSocket(m_socket) == INVALID_SOCKET)
                Connect();
            if (!SendQueued())
                Disconnect();
        } else if (which == WAIT_OBJECT_0 + 2) {
            if (!Receive())
                Disconnect();
        } else {
            break;
        }
    }
    Disconnect();
    WSACloseEvent(m_socketEvent);
    WSACleanup();
}

bool KivAuthLink::Connect() {
    char portText[8];
    std::snprintf(portText, sizeof portText, "%u", m_port);
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    if (getaddrinfo(m_host.c_str(), portText, &hints, &found) != 0 || !found) {
        m_log("Service " + m_host + " not found");
        return false;
    }
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    bool ok =
        s != INVALID_SOCKET && connect(s, found->ai_addr, static_cast<int>(found->ai_addrlen)) == 0;
    freeaddrinfo(found);
    if (!ok) {
        if (s != INVALID_SOCKET)
            closesocket(s);
        m_log("Service " + m_host + ":" + portText + " unreachable");
        return false;
    }
    m_socket = s;
    m_frames = kivsim::FrameAssembler();
    WSAEventSelect(s, m_socketEvent, FD_READ | FD_CLOSE);
    m_log("Service connected " + m_host + ":" + portText);
    if (!SendFrame(kivsim::MakeHelloAuth(m_owner))) {
        Disconnect();
        return false;
    }
    return true;
}

void KivAuthLink::Disconnect() {
    if (AsSocket(m_socket) == INVALID_SOCKET)
        return;
    WSAEventSelect(AsSocket(m_socket), m_socketEvent, 0);
    closesocket(AsSocket(m_socket));
    WSAResetEvent(m_socketEvent);
    m_socket = INVALID_SOCKET;
    m_log("Service disconnected");
}

bool KivAuthLink::SendFrame(const std::vector<uint8_t>& frame) {
    // The socket is non-blocking under WSAEventSelect; frames are small, so wait out a full
    // send buffer briefly rather than queue partial frames.
    size_t sent = 0;
    while (sent < frame.size()) {
        int n = send(AsSocket(m_socket), reinterpret_cast<const char*>(frame.data() + sent),
                     static_cast<int>(frame.size() - sent), 0);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK) {
            if (WaitForSingleObject(m_stop, 10) == WAIT_OBJECT_0)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool KivAuthLink::SendQueued() {
    for (;;) {
        std::vector<uint8_t> packet;
        {
            std::lock_guard<std::mutex> hold(m_queueLock);
            if (m_queue.empty())
                return true;
            packet = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (AsSocket(m_socket) == INVALID_SOCKET) {
            m_log("Service request lost len=" + std::to_string(packet.size()));
            continue;
        }
        if (!SendFrame(kivsim::MakeAuthRequest(m_owner, packet.data(), packet.size()))) {
            m_log("Service request lost len=" + std::to_string(packet.size()));
            return false;
        }
        m_log("Service request sent len=" + std::to_string(packet.size()));
    }
}

bool KivAuthLink::Receive() {
    WSANETWORKEVENTS events;
    if (WSAEnumNetworkEvents(AsSocket(m_socket), m_socketEvent, &events) != 0)
        return false;
    bool closed = (events.lNetworkEvents & FD_CLOSE) != 0;
    char chunk[4096];
    for (;;) {
        int n = recv(AsSocket(m_socket), chunk, sizeof chunk, 0);
        if (n > 0) {
            m_frames.Feed(reinterpret_cast<const uint8_t*>(chunk), static_cast<size_t>(n));
            continue;
        }
        if (n == 0)
            closed = true;
        else if (WSAGetLastError() != WSAEWOULDBLOCK)
            closed = true;
        break;
    }
    std::vector<uint8_t> body;
    while (m_frames.Next(body)) {
        bool keep = HandleFrame(body);
        Wipe(body);
        if (!keep)
            return false;
    }
    if (m_frames.Failed()) {
        m_log("Service sent a malformed frame");
        return false;
    }
    return !closed;
}

bool KivAuthLink::HandleFrame(const std::vector<uint8_t>& body) {
    uint16_t type = kivsim::FrameTypeOf(body), answered = 0;
    std::vector<uint8_t> reply;
    uint32_t code = 0;
    std::string why;
    if (kivsim::ReadAuthReply(body, reply)) {
        m_onReply(reply.data(), reply.size());
        Wipe(reply);
    } else if (kivsim::ReadClientState(body, code)) {
        m_onState(code);
    } else if (kivsim::ReadOk(body, answered)) {
        m_log("Service accepted type=" + std::to_string(answered));
    } else if (kivsim::ReadErr(body, answered, why)) {
        // A refused HELLO ends the connection; a refused request leaves it open.
        m_log("Service refused type=" + std::to_string(answered) + ": " +
              EscapeForLog(why.data(), why.size()));
        return answered != kivsim::kHello;
    } else {
        m_log("Service sent a malformed message type=" + std::to_string(type));
    }
    return true;
}
