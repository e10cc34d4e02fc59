// The WM_COPYDATA records the hub reads and the blocks it hands to the frames.
// Every record comes from another module or process: each reader checks every length, count
// and text against the bytes present and answers false for a record that does not hold its
// whole layout, leaving its output as it was. Bytes after what a layout uses are ignored.
#pragma once

#include "ZCDispatcherProtocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Bytes of a record, borrowed: valid while the record is.
struct ZCBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// A text that ends at its first NUL, which must lie within the record, and holds at most
// maxChars characters. Kinds ZCD_TYPED_ADDRESS, ZCD_ROOM_KEEPALIVE and ZCD_MAIL_TO.
bool ReadRecordText(const void* data, size_t size, size_t maxChars, std::string& text);

// Engine records that begin with a room name: the room (at most ZC_MAX_ENGINE_TEXT characters)
// and the bytes after its NUL.
struct ZCRoomRecord {
    std::string room;
    ZCBytes rest;
};
bool ReadRoomRecord(const void* data, size_t size, ZCRoomRecord& out);

// ZCD_ROOM_DATA: a room record whose message is 1 to ZC_MAX_ENGINE_DATA bytes, what the engine
// carries. A longer message is refused whole: a cut envelope would be a corrupt one.
bool ReadRoomData(const void* data, size_t size, ZCRoomRecord& out);

// The block of a message for a frame: u32 length, the bytes, zeros up to ZX_DATA_BLOCK_SIZE; a
// message longer than ZX_MAX_BLOCK_MESSAGE gets a block just long enough. Empty for a message
// over ZC_MAX_ENGINE_DATA bytes.
std::vector<uint8_t> MakeFrameBlock(const uint8_t* message, size_t size);

// ZCD_USER_INFO: the first sizeof(ZCUserInfoRecord) bytes, each text field NUL-terminated
// within its field, with 100 added to each interest category that is not negative.
bool ReadUserInfo(const void* data, size_t size, ZCUserInfoRecord& out);

// ZCD_USER_INTERESTS for the user: its room and the frame's form of the interests,
// [u32 user id][u32 count][count x {u32 index + 100, u16 length with the NUL, text, NUL}].
// At most ZC_MAX_USER_INTERESTS entries.
constexpr uint16_t ZC_MAX_USER_INTERESTS = 4;
bool ReadUserInterests(const void* data, size_t size, uint32_t userId, std::string& room,
                       std::vector<uint8_t>& encoded);

// ZCD_FRAME_URL: the address (at most ZC_MAX_ADDRESS characters), its NUL and the typed flag.
constexpr size_t ZC_MAX_ADDRESS = 255;
bool ReadFrameUrl(const void* data, size_t size, std::string& address, bool& typed);
std::vector<uint8_t> MakeFrameUrlRecord(const std::string& address, bool typed);

// ZCD_SEND_ROOM_MESSAGE: the envelope, 1 to ZC_MAX_ENGINE_DATA bytes.
bool ReadRoomMessage(const void* data, size_t size, ZCBytes& message);

// ZCD_SEND_USER_MESSAGE: the addressee, the room selector and the envelope (1 to
// ZC_MAX_ENGINE_DATA bytes).
struct ZCUserMessage {
    uint32_t peer = 0;
    uint32_t selector = 0;
    ZCBytes message;
};
bool ReadUserMessage(const void* data, size_t size, ZCUserMessage& out);

// ZCD_OWN_INFO: the identity a frame hands over. Strings are u16 counts that include the NUL,
// then the bytes; a count of 0 is an unset string.
struct ZCOwnInfo {
    uint32_t startStatus = 0;
    std::string description;
    bool loginWithNumber = false;
    std::string nickname;
    uint32_t categories[4] = {};
    std::string texts[4];
    bool dontShowWhereWent = false;
};
bool ReadOwnInfo(const void* data, size_t size, ZCOwnInfo& out);
std::vector<uint8_t> WriteOwnInfo(const ZCOwnInfo& info);

// ZCD_HOT_PLACES_SITES (16-bit counts) and ZCD_HOT_PLACES_DOMAINS (32-bit counts): true when
// every entry that dwData counts lies within the data.
bool CheckHotPlaces(uint32_t dwData, const void* data, size_t size, bool domains);

// ZCD_ENGINE_ERROR: the value (high word of dwData) and, for ZCD_ENGINE_ERROR_NO_HOT_PLACES,
// the queried category less 100 from the first four data bytes.
struct ZCEngineError {
    uint16_t code = 0;
    uint16_t value = 0;
    uint32_t category = 0;
};
bool ReadEngineError(uint32_t dwData, const void* data, size_t size, ZCEngineError& out);
