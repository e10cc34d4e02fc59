#include "FakeAuthService.h"

#include "KivSimWire.h"

#include <ws2tcpip.h>

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

} // namespace

bool WaitUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

FakeAuthService::FakeAuthService() {
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(m_listener, 4);
    int length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

FakeAuthService::~FakeAuthService() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
        if (m_client != INVALID_SOCKET)
            shutdown(m_client, SD_BOTH);
    }
    closesocket(m_listener);
    m_thread.join();
    WSACleanup();
}

void FakeAuthService::SetReply(std::vector<uint8_t> reply) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_reply = std::move(reply);
}

void FakeAuthService::SendFrame(SOCKET s, uint16_t type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> frame;
    Put32(frame, static_cast<uint32_t>(body.size() + 2));
    Put16(frame, type);
    frame.insert(frame.end(), body.begin(), body.end());
    send(s, reinterpret_cast<const char*>(frame.data()), static_cast<int>(frame.size()), 0);
}

bool FakeAuthService::PushClientState(uint32_t code) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_client == INVALID_SOCKET)
        return false;
    std::vector<uint8_t> body;
    Put32(body, code);
    SendFrame(m_client, 0x93, body);
    return true;
}

std::vector<FakeAuthService::Frame> FakeAuthService::WaitForFrames(size_t count) {
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait_for(hold, std::chrono::seconds(10), [&] { return m_frames.size() >= count; });
    return m_frames;
}

void FakeAuthService::Serve() {
    for (;;) {
        SOCKET s = accept(m_listener, nullptr, nullptr);
        if (s == INVALID_SOCKET)
            return;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (m_stopping) {
                closesocket(s);
                return;
            }
            m_client = s;
        }
        std::vector<uint8_t> received;
        char chunk[1024];
        int n;
        while ((n = recv(s, chunk, sizeof chunk, 0)) > 0) {
            received.insert(received.end(), chunk, chunk + n);
            KivSimWire::Frame frame;
            while (KivSimWire::NextFrame(received.data(), received.size(), frame) ==
                   KivSimWire::Parse::Complete) {
                Frame copy{frame.type, {frame.body, frame.body + frame.bodyLength}};
                received.erase(received.begin(), received.begin() + frame.size);
                std::lock_guard<std::mutex> hold(m_lock);
                if (copy.type == 1)
                    SendFrame(s, 0x81, {});
                if (copy.type == 2 && !m_reply.empty()) {
                    std::vector<uint8_t> body;
                    Put16(body, static_cast<uint16_t>(m_reply.size()));
                    body.insert(body.end(), m_reply.begin(), m_reply.end());
                    SendFrame(s, 0x83, body);
                }
                m_frames.push_back(std::move(copy));
                m_changed.notify_all();
            }
        }
        std::lock_guard<std::mutex> hold(m_lock);
        closesocket(s);
        m_client = INVALID_SOCKET;
    }
}
