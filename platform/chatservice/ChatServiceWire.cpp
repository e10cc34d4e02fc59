#include "ChatServiceWire.h"

#include <cstdio>
#include <cstring>

namespace kivsim {

WireWriter::WireWriter(uint16_t type) {
    U16(type);
}

WireWriter& WireWriter::U8(uint8_t value) {
    m_body.push_back(value);
    return *this;
}

WireWriter& WireWriter::U16(uint16_t value) {
    m_body.push_back(static_cast<uint8_t>(value));
    m_body.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

WireWriter& WireWriter::U32(uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        m_body.push_back(static_cast<uint8_t>(value >> shift));
    return *this;
}

WireWriter& WireWriter::Str(const std::string& text) {
    size_t length = text.size() < kMaxText ? text.size() : kMaxText;
    U16(static_cast<uint16_t>(length));
    return Raw(text.data(), length);
}

WireWriter& WireWriter::Blob(const void* bytes, size_t length) {
    if (length > 0xFFFF)
        length = 0xFFFF;
    U16(static_cast<uint16_t>(length));
    return Raw(bytes, length);
}

WireWriter& WireWriter::Raw(const void* bytes, size_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    if (length)
        m_body.insert(m_body.end(), p, p + length);
    return *this;
}

WireWriter& WireWriter::Ident(const Identity& identity) {
    Str(identity.nick).Str(identity.description).U8(identity.anonymous);
    U32(identity.status).U32(identity.secondId);
    for (const Interest& slot : identity.interests)
        U16(static_cast<uint16_t>(slot.category)).Str(slot.text);
    return *this;
}

std::vector<uint8_t> WireWriter::Frame() const {
    std::vector<uint8_t> frame;
    frame.reserve(m_body.size() + 4);
    uint32_t n = static_cast<uint32_t>(m_body.size());
    for (int shift = 0; shift < 32; shift += 8)
        frame.push_back(static_cast<uint8_t>(n >> shift));
    frame.insert(frame.end(), m_body.begin(), m_body.end());
    return frame;
}

bool WireReader::Take(size_t count) {
    if (m_failed || count > m_length - m_position) {
        m_failed = true;
        return false;
    }
    return true;
}

uint8_t WireReader::U8() {
    if (!Take(1))
        return 0;
    return m_bytes[m_position++];
}

uint16_t WireReader::U16() {
    if (!Take(2))
        return 0;
    uint16_t value = static_cast<uint16_t>(m_bytes[m_position] | (m_bytes[m_position + 1] << 8));
    m_position += 2;
    return value;
}

uint32_t WireReader::U32() {
    if (!Take(4))
        return 0;
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | m_bytes[m_position + i];
    m_position += 4;
    return value;
}

std::string WireReader::Str(size_t limit) {
    uint16_t length = U16();
    if (length > limit)
        m_failed = true;
    if (!Take(length))
        return std::string();
    std::string text(reinterpret_cast<const char*>(m_bytes + m_position), length);
    m_position += length;
    return text;
}

std::vector<uint8_t> WireReader::Blob(size_t limit) {
    uint16_t length = U16();
    if (length > limit)
        m_failed = true;
    if (!Take(length))
        return std::vector<uint8_t>();
    std::vector<uint8_t> bytes(m_bytes + m_position, m_bytes + m_position + length);
    m_position += length;
    return bytes;
}

bool WireReader::Raw(void* out, size_t length) {
    if (!Take(length))
        return false;
    if (length)
        std::memcpy(out, m_bytes + m_position, length);
    m_position += length;
    return true;
}

Identity WireReader::Ident() {
    Identity identity;
    identity.nick = Str();
    identity.description = Str();
    identity.anonymous = U8();
    identity.status = U32();
    identity.secondId = U32();
    for (Interest& slot : identity.interests) {
        slot.category = static_cast<int16_t>(U16());
        slot.text = Str();
    }
    if (!Ok())
        return Identity();
    return identity;
}

void FrameAssembler::Feed(const uint8_t* bytes, size_t length) {
    if (m_failed || !length)
        return;
    // Keep the buffer from growing without bound when frames are taken slowly; what is taken is
    // dropped once it outweighs what is left, so a large backlog is not moved for each read.
    if (m_start > 0 && m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    } else if (m_start > 65536 && m_start >= Buffered()) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), bytes, bytes + length);
}

bool FrameAssembler::Next(std::vector<uint8_t>& body) {
    if (m_failed || Buffered() < 4)
        return false;
    const uint8_t* p = m_buffer.data() + m_start;
    uint32_t n = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    if (n < 2 || n > kMaxFrameBody) {
        m_failed = true;
        return false;
    }
    if (Buffered() - 4 < n)
        return false;
    body.assign(p + 4, p + 4 + n);
    m_start += 4 + n;
    return true;
}

uint16_t FrameTypeOf(const std::vector<uint8_t>& body) {
    if (body.size() < 2)
        return 0;
    return static_cast<uint16_t>(body[0] | (body[1] << 8));
}

std::vector<uint8_t> MakeHelloAuth(uint32_t owner) {
    return WireWriter(kHello).U8(kRoleAuth).U32(owner).Frame();
}

std::vector<uint8_t> MakeAuthRequest(uint32_t owner, const void* packet, size_t length) {
    return WireWriter(kAuthRequest).U32(owner).Blob(packet, length).Frame();
}

bool ReadAuthReply(const std::vector<uint8_t>& body, std::vector<uint8_t>& reply) {
    if (FrameTypeOf(body) != kAuthReply)
        return false;
    WireReader reader = BodyReader(body);
    reply = reader.Blob(kReplySuccessSize + kMaxText);
    return reader.Ok() && reader.AtEnd();
}

bool ReadClientState(const std::vector<uint8_t>& body, uint32_t& code) {
    if (FrameTypeOf(body) != kClientState)
        return false;
    WireReader reader = BodyReader(body);
    code = reader.U32();
    return reader.Ok() && reader.AtEnd();
}

bool ReadOk(const std::vector<uint8_t>& body, uint16_t& answered) {
    if (FrameTypeOf(body) != kOk)
        return false;
    WireReader reader = BodyReader(body);
    answered = reader.U16();
    return reader.Ok() && reader.AtEnd();
}

bool ReadErr(const std::vector<uint8_t>& body, uint16_t& answered, std::string& why) {
    if (FrameTypeOf(body) != kErr)
        return false;
    WireReader reader = BodyReader(body);
    answered = reader.U16();
    why = reader.Str();
    return reader.Ok() && reader.AtEnd();
}

std::string TicketTag(const uint8_t* ticket, size_t length) {
    char text[16] = "";
    if (ticket && length >= 4)
        std::snprintf(text, sizeof text, "%02x%02x%02x%02x", ticket[0], ticket[1], ticket[2],
                      ticket[3]);
    return text;
}

std::string RoomKey(const std::string& room) {
    std::string key = room;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::string LogQuoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text)
        out += (static_cast<unsigned char>(c) < 0x20 || c == '"') ? '?' : c;
    return out + "\"";
}

} // namespace kivsim
