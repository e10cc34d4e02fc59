// What the chat engine reports to the hub: the two private messages and the
// WM_COPYDATA record kinds with their layouts. Window-free, so the simulator core can build the
// exact bytes. The hub's whole vocabulary includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The hub is found by this title.
constexpr char kZCDispatcherWindowTitle[] = "TavelonConnectorDispatcherWindow";

// Private messages (WM_USER + n).
// Posted once when the connection to the chat server stands and once when the service is granted.
constexpr uint32_t ZM_ENGINE_PROGRESS = 0x40A;
// Sent: wParam the paused flag, lParam the room name (narrow, valid during the send).
constexpr uint32_t ZM_ROOM_PAUSED = 0x429;

// WM_COPYDATA record kinds: the kind travels in wParam; dwData, cbData and lpData are the record.
// Every room record's data begins with the room name exactly as the hub joined it, then a NUL.
constexpr uint32_t ZCD_ROOM_JOINED = 20; // dwData: 0 the own user joined, else the user count
constexpr uint32_t ZCD_ROOM_DATA = 30;   // dwData: ZCD_ROOM_DATA_*; room, NUL, message bytes
constexpr uint32_t ZCD_USER_INFO = 40;   // dwData: ZCD_USER_INFO_*; a ZCUserInfoRecord
constexpr uint32_t ZCD_TRACE_USER_JOINED = 120;       // instance | exchange << 16; user, room
constexpr uint32_t ZCD_TRACE_USER_LEFT = 130;         // as 120
constexpr uint32_t ZCD_TRACE_GROUP_JOINED = 140;      // name, NUL
constexpr uint32_t ZCD_TRACE_GROUP_LEADER_QUIT = 150; // name, NUL
constexpr uint32_t ZCD_HOT_PLACES_SITES = 160;   // dwData: ZCHotPlacesWord; entries, u16 counts
constexpr uint32_t ZCD_USER_INTERESTS = 170;     // dwData: user id; see below
constexpr uint32_t ZCD_ENGINE_ERROR = 190;       // dwData: code | value << 16
constexpr uint32_t ZCD_HOT_PLACES_DOMAINS = 210; // as 160, with u32 counts

// dwData of ZCD_ROOM_DATA: the message bytes are a room envelope, or "\r" + the room the sender
// went to + NUL.
constexpr uint32_t ZCD_ROOM_DATA_PUBLIC = 1;
constexpr uint32_t ZCD_ROOM_DATA_TO_OWN_USER = 2;

// dwData of ZCD_USER_INFO. 1 and 2 name the sender of the next ZCD_ROOM_DATA of the room.
constexpr uint32_t ZCD_USER_INFO_UPDATE = 0;
constexpr uint32_t ZCD_USER_INFO_PUBLIC_SENDER = 1;
constexpr uint32_t ZCD_USER_INFO_PRIVATE_SENDER = 2;
constexpr uint32_t ZCD_USER_INFO_LEFT = 3;

// ZCD_ENGINE_ERROR value (high 16 bits of dwData) for a hot-places query without results; the
// data's first 4 bytes are the queried category less 100, as an i32.
constexpr uint32_t ZCD_ENGINE_ERROR_NO_HOT_PLACES = 38;
// ZCD_ENGINE_ERROR value of the engine stand-in: its connection to the service closed without
// the hub's Disconnect, after everything it had read was reported. No data.
constexpr uint32_t ZCD_ENGINE_ERROR_CONNECTION_CLOSED = 90;

// ZCD_HOT_PLACES_SITES / _DOMAINS: dwData = (uint16_t)(category - 100) | entries << 16. Each entry,
// packed: u16 0, the address NUL-terminated, u16 0, the user count (u16 sites, u32 domains).
inline uint32_t ZCHotPlacesWord(int32_t categoryLess100, uint32_t entries) {
    return (static_cast<uint32_t>(categoryLess100) & 0xFFFF) | (entries << 16);
}

// ZCD_USER_INTERESTS data: room, NUL, u16 n, n x {u16 index (category - 100), text, NUL}.

// A user as a room sees it. ANSI texts, each NUL-terminated within its field. The engine sends the
// interest categories raw (the list index, -1 empty); the hub adds 100 to those >= 0.
#pragma pack(push, 1)
struct ZCUserInfoInterest {
    int16_t category;
    char text[256];
};
struct ZCUserInfoRecord {
    char room[256]; // the room as the recipient joined it
    uint32_t id;    // the user's id in the room
    char nickname[128];
    char description[128];
    uint8_t anonymous; // 1 = no messaging number shown
    char number[16];   // the messaging number as decimal text, or empty
    uint8_t status;    // 0 Online .. 5 Offline
    uint8_t padding1[2];
    uint32_t extra;
    ZCUserInfoInterest interests[4];
    uint32_t presence;      // ZCUI_HAS_* bits
    uint16_t interestCount; // more than 4 counts as 4
    uint8_t padding2[2];
};
#pragma pack(pop)

static_assert(sizeof(ZCUserInfoRecord) == 1580, "user information record");
static_assert(offsetof(ZCUserInfoRecord, id) == 256, "id");
static_assert(offsetof(ZCUserInfoRecord, nickname) == 260, "nickname");
static_assert(offsetof(ZCUserInfoRecord, description) == 388, "description");
static_assert(offsetof(ZCUserInfoRecord, anonymous) == 516, "anonymous");
static_assert(offsetof(ZCUserInfoRecord, number) == 517, "number");
static_assert(offsetof(ZCUserInfoRecord, status) == 533, "status");
static_assert(offsetof(ZCUserInfoRecord, extra) == 536, "extra");
static_assert(offsetof(ZCUserInfoRecord, interests) == 540, "interests");
static_assert(offsetof(ZCUserInfoRecord, presence) == 1572, "presence");
static_assert(offsetof(ZCUserInfoRecord, interestCount) == 1576, "interest count");

// A record whose every text ends within its field. The hub and the frames refuse any other:
// a text cut at its field's end is not what the sender wrote. Checked on the record's bytes,
// wherever they lie.
inline bool ZCUserInfoTextsTerminated(const void* recordBytes) {
    const char* base = static_cast<const char*>(recordBytes);
    auto ends = [base](size_t offset, size_t size) {
        return std::memchr(base + offset, 0, size) != nullptr;
    };
    bool terminated =
        ends(offsetof(ZCUserInfoRecord, room), sizeof(ZCUserInfoRecord::room)) &&
        ends(offsetof(ZCUserInfoRecord, nickname), sizeof(ZCUserInfoRecord::nickname)) &&
        ends(offsetof(ZCUserInfoRecord, description), sizeof(ZCUserInfoRecord::description)) &&
        ends(offsetof(ZCUserInfoRecord, number), sizeof(ZCUserInfoRecord::number));
    for (size_t i = 0; i < 4; ++i)
        terminated = terminated &&
                     ends(offsetof(ZCUserInfoRecord, interests) + i * sizeof(ZCUserInfoInterest) +
                              offsetof(ZCUserInfoInterest, text),
                          sizeof(ZCUserInfoInterest::text));
    return terminated;
}
inline bool ZCUserInfoTextsTerminated(const ZCUserInfoRecord& record) {
    return ZCUserInfoTextsTerminated(static_cast<const void*>(&record));
}

// The first sizeof(ZCUserInfoRecord) bytes as a record: false (out unchanged) for fewer bytes
// or a text that does not end within its field.
inline bool ZCReadUserInfoRecord(const void* data, size_t size, ZCUserInfoRecord& out) {
    if (!data || size < sizeof(ZCUserInfoRecord) || !ZCUserInfoTextsTerminated(data))
        return false;
    std::memcpy(&out, data, sizeof out);
    return true;
}

// Presence flags: which fields of a ZCUserInfoRecord carry data.
constexpr uint32_t ZCUI_HAS_NICKNAME = 0x01;
constexpr uint32_t ZCUI_HAS_DESCRIPTION = 0x02;
constexpr uint32_t ZCUI_HAS_NUMBER = 0x08;
constexpr uint32_t ZCUI_HAS_STATUS = 0x10;
constexpr uint32_t ZCUI_HAS_EXTRA = 0x20;
constexpr uint32_t ZCUI_HAS_INTERESTS = 0x40; // all four categories and the count
