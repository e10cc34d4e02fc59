// The frames the stand-in client exchanges with the chat-service simulator on its AUTH
// connection: u32 length, then u16 type and body, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace KivSimWire {

// A HELLO announcing an AUTH connection of owner.
std::vector<uint8_t> Hello(uint32_t owner);
// An AUTHREQ carrying the service packet's bytes.
std::vector<uint8_t> AuthRequest(uint32_t owner, const std::vector<uint8_t>& packet);

struct Frame {
    uint16_t type = 0;
    const uint8_t* body = nullptr;
    size_t bodyLength = 0;
    size_t size = 0; // bytes the frame takes, length field included
};

enum class Parse { Complete, Incomplete, Bad };
// The frame at the start of data, when all of it has arrived.
Parse NextFrame(const uint8_t* data, size_t length, Frame& frame);

struct Message {
    enum Kind { Other, Ok, Error, AuthReply, ClientState } kind = Other;
    std::string text;           // Error
    std::vector<uint8_t> bytes; // AuthReply: the ZCAuthorizerReply
    uint32_t code = 0;          // ClientState
};
// False when the body does not hold what its type needs.
bool Decode(uint16_t type, const uint8_t* body, size_t length, Message& message);

} // namespace KivSimWire
