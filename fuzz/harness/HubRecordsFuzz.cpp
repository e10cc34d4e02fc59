// The WM_COPYDATA records the hub reads (the first byte picks the reader, dwData
// follows where the kind has one). A record is taken only whole and within its bounds: room
// names of at most 255 characters, room data of 1 to 1020 bytes, envelopes of 1 to 2048 bytes,
// at most 4 interests, a whole user information record with every text terminated. A refusal
// leaves the output as it was; what the hub writes for a frame reads back as it was read.
#include "FuzzCheck.h"
#include "ZCByteReader.h"
#include "ZCHubRecords.h"

#include <algorithm>
#include <cstring>

namespace {

const char kUntouched[] = "untouched";

bool Within(const ZCBytes& part, const uint8_t* data, size_t size) {
    return part.size == 0 || (part.data >= data && part.data + part.size <= data + size);
}

void RoomRecord(const uint8_t* data, size_t size, bool roomData) {
    ZCRoomRecord out;
    out.room = kUntouched;
    bool taken = roomData ? ReadRoomData(data, size, out) : ReadRoomRecord(data, size, out);
    if (!taken) {
        FUZZ_CHECK(out.room == kUntouched && out.rest.data == nullptr);
        return;
    }
    FUZZ_CHECK(out.room.size() <= ZC_MAX_ENGINE_TEXT);
    FUZZ_CHECK(out.room.find('\0') == std::string::npos);
    FUZZ_CHECK(Within(out.rest, data, size));
    FUZZ_CHECK(out.room.size() + 1 + out.rest.size == size);
    if (!roomData)
        return;
    FUZZ_CHECK(out.rest.size >= 1 && out.rest.size <= ZC_MAX_ENGINE_DATA);
    // The frame's block holds the whole message behind its length.
    std::vector<uint8_t> block = MakeFrameBlock(out.rest.data, out.rest.size);
    FUZZ_CHECK(block.size() == std::max<size_t>(ZX_DATA_BLOCK_SIZE, 4 + out.rest.size));
    ZCByteReader reader(block.data(), block.size());
    FUZZ_CHECK(reader.ReadUInt32() == out.rest.size);
    FUZZ_CHECK(std::memcmp(block.data() + 4, out.rest.data, out.rest.size) == 0);
}

void UserInfo(const uint8_t* data, size_t size) {
    ZCUserInfoRecord out;
    std::memset(&out, 0x5A, sizeof out);
    ZCUserInfoRecord before = out;
    if (!ReadUserInfo(data, size, out)) {
        FUZZ_CHECK(std::memcmp(&out, &before, sizeof out) == 0);
        return;
    }
    FUZZ_CHECK(size >= sizeof(ZCUserInfoRecord));
    FUZZ_CHECK(std::memchr(out.room, 0, sizeof out.room));
    FUZZ_CHECK(std::memchr(out.nickname, 0, sizeof out.nickname));
    FUZZ_CHECK(std::memchr(out.description, 0, sizeof out.description));
    FUZZ_CHECK(std::memchr(out.number, 0, sizeof out.number));
    const auto* stored = reinterpret_cast<const ZCUserInfoRecord*>(data);
    for (int i = 0; i < 4; ++i) {
        FUZZ_CHECK(std::memchr(out.interests[i].text, 0, sizeof out.interests[i].text));
        int16_t category;
        std::memcpy(&category, &stored->interests[i].category, sizeof category);
        FUZZ_CHECK(out.interests[i].category ==
                   (category >= 0 ? static_cast<int16_t>(category + 100) : category));
    }
}

void UserInterests(const uint8_t* data, size_t size, uint32_t userId) {
    std::string room = kUntouched;
    std::vector<uint8_t> encoded = {1, 2, 3};
    if (!ReadUserInterests(data, size, userId, room, encoded)) {
        FUZZ_CHECK(room == kUntouched && encoded == std::vector<uint8_t>({1, 2, 3}));
        return;
    }
    FUZZ_CHECK(room.size() <= ZC_MAX_ENGINE_TEXT);
    // The frame's form: user id, count, then each entry as the class library's counted text.
    ZCByteReader reader(encoded.data(), encoded.size());
    FUZZ_CHECK(reader.ReadUInt32() == userId);
    uint32_t count = reader.ReadUInt32();
    FUZZ_CHECK(count <= ZC_MAX_USER_INTERESTS);
    for (uint32_t i = 0; i < count; ++i) {
        FUZZ_CHECK(reader.ReadUInt32() >= 100);
        uint16_t length = reader.ReadUInt16();
        FUZZ_CHECK(length >= 1 && length <= 0x7FFF);
        const uint8_t* text = reader.Take(length);
        FUZZ_CHECK(text && text[length - 1] == 0);
        FUZZ_CHECK(std::memchr(text, 0, length) == text + length - 1);
    }
    FUZZ_CHECK(reader.Ok() && reader.Remaining() == 0);
}

void FrameUrl(const uint8_t* data, size_t size) {
    std::string address = kUntouched;
    bool typed = true;
    if (!ReadFrameUrl(data, size, address, typed)) {
        FUZZ_CHECK(address == kUntouched && typed);
        return;
    }
    FUZZ_CHECK(address.size() <= ZC_MAX_ADDRESS);
    std::vector<uint8_t> record = MakeFrameUrlRecord(address, typed);
    std::string again;
    bool typedAgain = !typed;
    FUZZ_CHECK(ReadFrameUrl(record.data(), record.size(), again, typedAgain));
    FUZZ_CHECK(again == address && typedAgain == typed);
}

void Messages(const uint8_t* data, size_t size, bool user) {
    if (!user) {
        ZCBytes message;
        if (ReadRoomMessage(data, size, message)) {
            FUZZ_CHECK(message.size >= 1 && message.size <= ZC_MAX_ENGINE_DATA);
            FUZZ_CHECK(Within(message, data, size));
        } else {
            FUZZ_CHECK(message.data == nullptr);
        }
        return;
    }
    ZCUserMessage out;
    out.peer = 7;
    if (!ReadUserMessage(data, size, out)) {
        FUZZ_CHECK(out.peer == 7 && out.message.data == nullptr);
        return;
    }
    FUZZ_CHECK(out.message.size >= 1 && out.message.size <= ZC_MAX_ENGINE_DATA);
    FUZZ_CHECK(out.message.size + 8 == size && Within(out.message, data, size));
}

bool SameOwnInfo(const ZCOwnInfo& a, const ZCOwnInfo& b) {
    if (a.startStatus != b.startStatus || a.description != b.description ||
        a.loginWithNumber != b.loginWithNumber || a.nickname != b.nickname ||
        a.dontShowWhereWent != b.dontShowWhereWent)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (a.categories[i] != b.categories[i] || a.texts[i] != b.texts[i])
            return false;
    }
    return true;
}

void OwnInfo(const uint8_t* data, size_t size) {
    ZCOwnInfo out;
    out.nickname = kUntouched;
    if (!ReadOwnInfo(data, size, out)) {
        ZCOwnInfo untouched;
        untouched.nickname = kUntouched;
        FUZZ_CHECK(SameOwnInfo(out, untouched));
        return;
    }
    // Texts of the class library's form: shorter than 0x8000 with their NUL.
    FUZZ_CHECK(out.description.size() < 0x7FFF && out.nickname.size() < 0x7FFF);
    std::vector<uint8_t> written = WriteOwnInfo(out);
    ZCOwnInfo again;
    FUZZ_CHECK(ReadOwnInfo(written.data(), written.size(), again));
    FUZZ_CHECK(SameOwnInfo(out, again));
    FUZZ_CHECK(WriteOwnInfo(again) == written);
}

void HotPlaces(uint32_t dwData, const uint8_t* data, size_t size, bool domains) {
    if (!CheckHotPlaces(dwData, data, size, domains))
        return;
    // Every counted entry lies within the data: read them again, one field at a time.
    ZCByteReader reader(data, size);
    for (uint32_t i = 0; i < dwData >> 16; ++i) {
        reader.ReadUInt16();
        reader.ReadCString();
        reader.ReadUInt16();
        domains ? reader.ReadUInt32() : reader.ReadUInt16();
    }
    FUZZ_CHECK(reader.Ok());
}

void EngineError(uint32_t dwData, const uint8_t* data, size_t size) {
    ZCEngineError out;
    out.code = 0xABCD;
    if (!ReadEngineError(dwData, data, size, out)) {
        FUZZ_CHECK(out.code == 0xABCD);
        FUZZ_CHECK((dwData >> 16) == ZCD_ENGINE_ERROR_NO_HOT_PLACES && size < 4);
        return;
    }
    FUZZ_CHECK(out.code == (dwData & 0xFFFF) && out.value == dwData >> 16);
}

void Text(const uint8_t* data, size_t size, size_t maxChars) {
    std::string text = kUntouched;
    if (!ReadRecordText(data, size, maxChars, text)) {
        FUZZ_CHECK(text == kUntouched);
        return;
    }
    FUZZ_CHECK(text.size() <= maxChars && text.size() < size);
    FUZZ_CHECK(data[text.size()] == 0 && std::memchr(data, 0, text.size()) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    uint8_t kind = input.U8();
    uint32_t dwData = input.U32();
    // The record lies alone in a buffer of its own size, as the message's copy does, so a read
    // past it shows.
    std::vector<uint8_t> record = input.Rest();
    const uint8_t* bytes = record.empty() ? nullptr : record.data();
    size_t length = record.size();
    switch (kind % 13) {
    case 0:
        RoomRecord(bytes, length, false);
        break;
    case 1:
        RoomRecord(bytes, length, true);
        break;
    case 2:
        UserInfo(bytes, length);
        break;
    case 3:
        UserInterests(bytes, length, dwData);
        break;
    case 4:
        FrameUrl(bytes, length);
        break;
    case 5:
        Messages(bytes, length, false);
        break;
    case 6:
        Messages(bytes, length, true);
        break;
    case 7:
        OwnInfo(bytes, length);
        break;
    case 8:
        HotPlaces(dwData, bytes, length, false);
        break;
    case 9:
        HotPlaces(dwData, bytes, length, true);
        break;
    case 10:
        EngineError(dwData, bytes, length);
        break;
    case 11:
        Text(bytes, length, dwData % 600);
        break;
    default: {
        std::vector<uint8_t> block = MakeFrameBlock(bytes, length);
        FUZZ_CHECK(block.empty() == (length > ZC_MAX_ENGINE_DATA));
        break;
    }
    }
    return 0;
}
