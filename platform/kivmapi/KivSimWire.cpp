#include "KivSimWire.h"

namespace KivSimWire {

namespace {

enum : uint16_t {
    kHello = 1,
    kAuthRequest = 2,
    kOk = 0x81,
    kError = 0x82,
    kAuthReply = 0x83,
    kClientState = 0x93,
};
enum : uint8_t { kRoleAuth = 1 };
constexpr size_t kMaxFrame = 8192;
constexpr size_t kMaxBlob = 2048;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t Get32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

std::vector<uint8_t> Framed(uint16_t type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> frame;
    Put32(frame, static_cast<uint32_t>(body.size() + 2));
    Put16(frame, type);
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// A u16 count and that many bytes, filling the whole of what is left.
bool ReadBlob(const uint8_t* body, size_t length, std::vector<uint8_t>& out) {
    if (length < 2)
        return false;
    size_t count = Get16(body);
    if (count > length - 2 || count > kMaxBlob)
        return false;
    out.assign(body + 2, body + 2 + count);
    return true;
}

} // namespace

std::vector<uint8_t> Hello(uint32_t owner) {
    std::vector<uint8_t> body{kRoleAuth};
    Put32(body, owner);
    return Framed(kHello, body);
}

std::vector<uint8_t> AuthRequest(uint32_t owner, const std::vector<uint8_t>& packet) {
    std::vector<uint8_t> body;
    Put32(body, owner);
    size_t count = packet.size() < kMaxBlob ? packet.size() : kMaxBlob;
    Put16(body, static_cast<uint16_t>(count));
    body.insert(body.end(), packet.begin(), packet.begin() + count);
    return Framed(kAuthRequest, body);
}

Parse NextFrame(const uint8_t* data, size_t length, Frame& frame) {
    if (length < 4)
        return Parse::Incomplete;
    uint32_t n = Get32(data);
    if (n < 2 || n > kMaxFrame)
        return Parse::Bad;
    if (length - 4 < n)
        return Parse::Incomplete;
    frame.type = Get16(data + 4);
    frame.body = data + 6;
    frame.bodyLength = n - 2;
    frame.size = 4 + n;
    return Parse::Complete;
}

bool Decode(uint16_t type, const uint8_t* body, size_t length, Message& message) {
    message = Message();
    switch (type) {
    case kOk:
        message.kind = Message::Ok;
        return true;
    case kError: {
        message.kind = Message::Error;
        std::vector<uint8_t> text;
        if (!ReadBlob(body, length, text))
            return false;
        message.text.assign(text.begin(), text.end());
        return true;
    }
    case kAuthReply:
        message.kind = Message::AuthReply;
        return ReadBlob(body, length, message.bytes);
    case kClientState:
        message.kind = Message::ClientState;
        if (length < 4)
            return false;
        message.code = Get32(body);
        return true;
    default:
        return true;
    }
}

} // namespace KivSimWire
