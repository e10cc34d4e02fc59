// A blocking client connection to the chat-service simulator, on 127.0.0.1: what the messaging
// client stand-in and the tests use to speak ChatServiceWire frames.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ChatServiceWire.h"

namespace kivsim {

// Holds Winsock started for as long as it lives.
class WinsockSession {
public:
    WinsockSession();
    ~WinsockSession();
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

class ChatServiceSocket {
public:
    enum Result { kFrame, kTimeout, kClosed };

    ChatServiceSocket() = default;
    ~ChatServiceSocket() { Close(); }
    ChatServiceSocket(const ChatServiceSocket&) = delete;
    ChatServiceSocket& operator=(const ChatServiceSocket&) = delete;

    bool Connect(uint16_t port);
    bool Send(const std::vector<uint8_t>& frame) { return SendRaw(frame.data(), frame.size()); }
    bool SendRaw(const void* bytes, size_t length);
    // The next frame body (type first), waiting at most timeoutMs. A malformed frame counts as
    // kClosed: the connection is closed. Without a wait, a peer's close shows at the next call
    // that waits or sends.
    Result Receive(std::vector<uint8_t>& body, unsigned timeoutMs);
    // Raw bytes as they come (for text connections): appends what arrives within timeoutMs.
    Result ReceiveRaw(std::string& text, unsigned timeoutMs);
    void Close();
    bool IsOpen() const { return m_socket != INVALID_SOCKET; }

private:
    Result WaitReadable(unsigned timeoutMs);

    WinsockSession m_winsock;
    SOCKET m_socket = INVALID_SOCKET;
    FrameAssembler m_frames;
};

// An admin connection to the simulator (SimAdminConsole.h): one command per line, each answer
// ends with a line ".". A command may be sent ahead and its answer read later.
class SimAdminLink {
public:
    bool Connect(uint16_t port);
    bool Send(const std::string& line);
    // The next answer's lines without the closing "."; false on a lost connection or when no
    // whole answer came within timeoutMs.
    bool Answer(std::vector<std::string>& lines, unsigned timeoutMs);
    // Send, then Answer; empty on failure.
    std::vector<std::string> Command(const std::string& line, unsigned timeoutMs = 20000);
    void Close() { m_socket.Close(); }
    bool IsOpen() const { return m_socket.IsOpen(); }

private:
    ChatServiceSocket m_socket;
    std::string m_pending;
};

// Asks the simulator for a ticket as the messaging client would: HELLO as owner, then an
// authorization request with a bare packet header. Fills the 265 reply bytes; false when the
// simulator refuses or stays silent within timeoutMs.
bool RequestAuthorization(uint16_t port, uint32_t owner, std::vector<uint8_t>& reply,
                          unsigned timeoutMs = 5000);

} // namespace kivsim
