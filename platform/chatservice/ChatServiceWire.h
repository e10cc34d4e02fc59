// The chat-service simulator's wire format, shared by the simulator, the chat engine stand-in and
// the messaging client stand-in. Window-free and socket-free.
//
// A frame is u32 LE n (2 <= n <= kMaxFrameBody), then n bytes: u16 type, then the body. Body fields
// are little-endian: u8, u16, u32/i32; `str` = u16 length + bytes (no NUL, at most 255 bytes, no
// NUL inside a room name); `blob` = u16 length + bytes.
//
// The first bytes of a connection set its role. "ADMIN\n" makes it a text connection (one command
// per line, each answer ends with a line "."); otherwise the first frame must be HELLO.
//
// Authorization (what the messaging client stand-in speaks):
//   -> HELLO    u8 kRoleAuth, u32 owner             <- OK {u16 kHello} | ERR {u16 kHello, str why}
//   -> AUTHREQ  u32 owner (the HELLO owner), blob   <- AUTHREPLY {blob: an exact ZCAuthorizerReply}
//                 (blob = the input bytes of the    or ERR {u16 kAuthRequest, str why} for a
//                  service packet, header {1,3,10,  malformed request; or nothing at all when the
//                  flag} [+ u32 L + L bytes])       owner's script says "silent"
//   <- CLIENTSTATE u32 code, pushed at any time (the admin line "clientstate <owner> <code>")
// A success reply is 265 bytes: 2 unused, 0x0A, u32 address 0x7F000001, u16 port, 256-byte ticket.
// The ticket opens one chat connection (HELLO kRoleChat) within its lifetime, once.
//
// Chat (what the chat engine stand-in speaks): HELLO kRoleChat + 256-byte ticket, then SERVICE,
// then the room requests; the simulator answers with REPORT and PAUSED frames that carry the exact
// bytes the hub receives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kivsim {

constexpr uint16_t kDefaultPort = 7411;
constexpr uint32_t kMaxFrameBody = 8192; // type included; a longer frame closes the connection
constexpr size_t kMaxText = 255;         // every `str`
constexpr size_t kMaxData = 2048;        // room and user data, and the authorization input
constexpr size_t kTicketSize = 256;
constexpr int kInterestSlots = 4;
constexpr char kAdminGreeting[] = "ADMIN\n"; // 6 bytes
constexpr size_t kAdminGreetingSize = 6;

// Frame types.
enum FrameType : uint16_t {
    kHello = 1,
    kAuthRequest = 2,
    kService = 3,
    kJoin = 10,
    kRenew = 11,
    kLeave = 12,
    kRoomData = 13,
    kUserData = 14,
    kStatus = 15,
    kPublish = 16,
    kGrant = 17,
    kQueryInterests = 18,
    kQueryHot = 19,
    kKeepAlive = 20,
    kSetValue = 21,
    kQueryLocations = 22,
    kOk = 0x81,
    kErr = 0x82,
    kAuthReply = 0x83,
    kReport = 0x90,
    kPaused = 0x92,
    kClientState = 0x93,
};

enum Role : uint8_t { kRoleAuth = 1, kRoleChat = 2 };

// Bytes of a ZCAuthorizerReply.
constexpr uint8_t kReplySuccess = 0x0A;
constexpr uint8_t kReplyFailure = 'F';
constexpr size_t kReplySuccessSize = 265;
constexpr uint32_t kLoopbackAddress = 0x7F000001;

// Header of the service packet that carries an authorization request.
constexpr uint32_t kServicePacketKindAuth = 1;
constexpr size_t kServicePacketHeaderSize = 10;

// What a room sees of a user: set by the engine's SetIdentity and SetInterest.
struct Interest {
    int16_t category = -1; // the interest list index (code - 100), or -1 for an empty slot
    std::string text;
};
struct Identity {
    std::string nick;
    std::string description;
    uint8_t anonymous = 0;
    uint32_t status = 0;
    uint32_t secondId = 0;
    Interest interests[kInterestSlots];
};

// Appends fields; Frame() gives the length-prefixed frame. Texts longer than their limit are cut
// (writers are ours; the reader refuses them).
class WireWriter {
public:
    explicit WireWriter(uint16_t type);
    WireWriter& U8(uint8_t value);
    WireWriter& U16(uint16_t value);
    WireWriter& U32(uint32_t value);
    WireWriter& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    WireWriter& Str(const std::string& text);
    WireWriter& Blob(const void* bytes, size_t length);
    WireWriter& Blob(const std::vector<uint8_t>& bytes) { return Blob(bytes.data(), bytes.size()); }
    WireWriter& Raw(const void* bytes, size_t length);
    WireWriter& Ident(const Identity& identity);
    std::vector<uint8_t> Frame() const;

private:
    std::vector<uint8_t> m_body;
};

// A cursor over one frame body (after the type). Every read checks the bytes present; the first
// failure sticks, later reads give zeros and empty texts. Check Ok() (and AtEnd()) after a batch.
class WireReader {
public:
    WireReader(const uint8_t* bytes, size_t length) : m_bytes(bytes), m_length(length) {}
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    std::string Str(size_t limit = kMaxText);
    std::vector<uint8_t> Blob(size_t limit = kMaxData);
    bool Raw(void* out, size_t length);
    Identity Ident();
    bool Ok() const { return !m_failed; }
    bool AtEnd() const { return m_position == m_length; }
    size_t Remaining() const { return m_length - m_position; }
    void Fail() { m_failed = true; }

private:
    bool Take(size_t count);

    const uint8_t* m_bytes;
    size_t m_length;
    size_t m_position = 0;
    bool m_failed = false;
};

// Cuts a byte stream into frames. A length outside 2..kMaxFrameBody makes it fail for good: the
// stream cannot be trusted after that.
class FrameAssembler {
public:
    void Feed(const uint8_t* bytes, size_t length);
    // The next complete frame body (type first), or false.
    bool Next(std::vector<uint8_t>& body);
    bool Failed() const { return m_failed; }
    size_t Buffered() const { return m_buffer.size() - m_start; }

private:
    std::vector<uint8_t> m_buffer;
    size_t m_start = 0;
    bool m_failed = false;
};

// The type of a frame body, 0 when it is too short to have one.
uint16_t FrameTypeOf(const std::vector<uint8_t>& body);
// A reader over a frame body past its type.
inline WireReader BodyReader(const std::vector<uint8_t>& body) {
    return body.size() < 2 ? WireReader(nullptr, 0) : WireReader(body.data() + 2, body.size() - 2);
}

// The authorization frames, for the messaging client stand-in.
std::vector<uint8_t> MakeHelloAuth(uint32_t owner);
std::vector<uint8_t> MakeAuthRequest(uint32_t owner, const void* packet, size_t length);
// Reads an AUTHREPLY body into the reply bytes; false when malformed.
bool ReadAuthReply(const std::vector<uint8_t>& body, std::vector<uint8_t>& reply);
// Reads a CLIENTSTATE body; false when malformed.
bool ReadClientState(const std::vector<uint8_t>& body, uint32_t& code);
// Reads an OK body (the request type answered) or an ERR body (type and reason).
bool ReadOk(const std::vector<uint8_t>& body, uint16_t& answered);
bool ReadErr(const std::vector<uint8_t>& body, uint16_t& answered, std::string& why);

// The first 4 bytes of a ticket in hex: all that may ever be logged of it.
std::string TicketTag(const uint8_t* ticket, size_t length);
// Rooms are told apart in ASCII lower case.
std::string RoomKey(const std::string& room);
// An outside text for a log line: in quotes, control characters and quotes shown as '?'.
std::string LogQuoted(const std::string& text);

} // namespace kivsim
