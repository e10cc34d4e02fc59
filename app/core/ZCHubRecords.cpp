#include "ZCHubRecords.h"

#include "ZCByteReader.h"
#include "ZCByteWriter.h"

#include <algorithm>
#include <cstring>

namespace {

// Counted texts of 0x8000 bytes or more are not the class library's.
constexpr uint16_t kMaxCountedText = 0x7FFF;

bool ReadBoundedCountedText(ZCByteReader& reader, std::string& text) {
    ZCByteReader peek = reader;
    if (peek.ReadUInt16() > kMaxCountedText)
        return false;
    text = reader.ReadCountedText();
    return reader.Ok();
}

} // namespace

bool ReadRecordText(const void* data, size_t size, size_t maxChars, std::string& text) {
    ZCByteReader reader(data, size);
    std::string value = reader.ReadCString();
    if (!reader.Ok() || value.size() > maxChars)
        return false;
    text = std::move(value);
    return true;
}

bool ReadRoomRecord(const void* data, size_t size, ZCRoomRecord& out) {
    ZCByteReader reader(data, size);
    std::string room = reader.ReadCString();
    if (!reader.Ok() || room.size() > ZC_MAX_ENGINE_TEXT)
        return false;
    size_t rest = reader.Remaining();
    out.room = std::move(room);
    out.rest.data = rest ? reader.Take(rest) : nullptr;
    out.rest.size = rest;
    return true;
}

bool ReadRoomData(const void* data, size_t size, ZCRoomRecord& out) {
    ZCRoomRecord record;
    if (!ReadRoomRecord(data, size, record) || record.rest.size == 0 ||
        record.rest.size > ZC_MAX_ENGINE_DATA)
        return false;
    out = std::move(record);
    return true;
}

std::vector<uint8_t> MakeFrameBlock(const uint8_t* message, size_t size) {
    if (size > ZC_MAX_ENGINE_DATA || (size && !message))
        return {};
    // Messages that fit keep the frames' usual block size, which older frames rely on.
    const size_t blockSize = std::max<size_t>(ZX_DATA_BLOCK_SIZE, 4 + size);
    std::vector<uint8_t> block;
    block.reserve(blockSize);
    ZCByteWriter(block).WriteUInt32(static_cast<uint32_t>(size)).WriteBytes(message, size);
    block.resize(blockSize, 0);
    return block;
}

bool ReadUserInfo(const void* data, size_t size, ZCUserInfoRecord& out) {
    if (!ZCReadUserInfoRecord(data, size, out))
        return false;
    // The engine counts categories from 0; the frames know them by their codes.
    for (ZCUserInfoInterest& interest : out.interests) {
        if (interest.category >= 0)
            interest.category = static_cast<int16_t>(interest.category + 100);
    }
    return true;
}

bool ReadUserInterests(const void* data, size_t size, uint32_t userId, std::string& room,
                       std::vector<uint8_t>& encoded) {
    ZCByteReader reader(data, size);
    std::string name = reader.ReadCString();
    uint16_t count = reader.ReadUInt16();
    if (!reader.Ok() || name.size() > ZC_MAX_ENGINE_TEXT || count > ZC_MAX_USER_INTERESTS)
        return false;
    std::vector<uint8_t> bytes;
    ZCByteWriter writer(bytes);
    writer.WriteUInt32(userId).WriteUInt32(count);
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t index = reader.ReadUInt16();
        std::string text = reader.ReadCString();
        if (!reader.Ok() || text.size() >= kMaxCountedText)
            return false;
        // The class library's string form.
        writer.WriteUInt32(static_cast<uint32_t>(index) + 100).WriteCountedText(text);
    }
    room = std::move(name);
    encoded = std::move(bytes);
    return true;
}

bool ReadFrameUrl(const void* data, size_t size, std::string& address, bool& typed) {
    ZCByteReader reader(data, size);
    std::string text = reader.ReadCString();
    uint8_t flag = reader.ReadUInt8();
    if (!reader.Ok() || text.size() > ZC_MAX_ADDRESS)
        return false;
    address = std::move(text);
    typed = flag == 1;
    return true;
}

std::vector<uint8_t> MakeFrameUrlRecord(const std::string& address, bool typed) {
    std::string text = address.substr(0, std::min(address.find('\0'), ZC_MAX_ADDRESS));
    std::vector<uint8_t> record(text.begin(), text.end());
    record.push_back(0);
    record.push_back(typed ? 1 : 0);
    return record;
}

bool ReadRoomMessage(const void* data, size_t size, ZCBytes& message) {
    if (!data || size == 0 || size > ZC_MAX_ENGINE_DATA)
        return false;
    message.data = static_cast<const uint8_t*>(data);
    message.size = size;
    return true;
}

bool ReadUserMessage(const void* data, size_t size, ZCUserMessage& out) {
    ZCByteReader reader(data, size);
    uint32_t peer = reader.ReadUInt32();
    uint32_t selector = reader.ReadUInt32();
    size_t rest = reader.Remaining();
    if (!reader.Ok() || rest == 0 || rest > ZC_MAX_ENGINE_DATA)
        return false;
    out.peer = peer;
    out.selector = selector;
    out.message.data = reader.Take(rest);
    out.message.size = rest;
    return true;
}

bool ReadOwnInfo(const void* data, size_t size, ZCOwnInfo& out) {
    ZCByteReader reader(data, size);
    ZCOwnInfo info;
    info.startStatus = reader.ReadUInt32();
    if (!ReadBoundedCountedText(reader, info.description))
        return false;
    info.loginWithNumber = reader.ReadUInt32() != 0;
    if (!ReadBoundedCountedText(reader, info.nickname))
        return false;
    for (int i = 0; i < 4; ++i) {
        info.categories[i] = reader.ReadUInt32();
        if (!ReadBoundedCountedText(reader, info.texts[i]))
            return false;
    }
    info.dontShowWhereWent = reader.ReadUInt32() != 0;
    if (!reader.Ok())
        return false;
    out = std::move(info);
    return true;
}

std::vector<uint8_t> WriteOwnInfo(const ZCOwnInfo& info) {
    std::vector<uint8_t> bytes;
    ZCByteWriter writer(bytes);
    writer.WriteUInt32(info.startStatus)
        .WriteCountedText(info.description)
        .WriteUInt32(info.loginWithNumber ? 1 : 0)
        .WriteCountedText(info.nickname);
    for (int i = 0; i < 4; ++i)
        writer.WriteUInt32(info.categories[i]).WriteCountedText(info.texts[i]);
    writer.WriteUInt32(info.dontShowWhereWent ? 1 : 0);
    return bytes;
}

bool CheckHotPlaces(uint32_t dwData, const void* data, size_t size, bool domains) {
    ZCByteReader reader(data, size);
    uint32_t entries = dwData >> 16;
    for (uint32_t i = 0; i < entries; ++i) {
        reader.ReadUInt16();
        reader.ReadCString();
        reader.ReadUInt16();
        if (domains)
            reader.ReadUInt32();
        else
            reader.ReadUInt16();
        if (!reader.Ok())
            return false;
    }
    return true;
}

bool ReadEngineError(uint32_t dwData, const void* data, size_t size, ZCEngineError& out) {
    ZCEngineError error;
    error.code = static_cast<uint16_t>(dwData & 0xFFFF);
    error.value = static_cast<uint16_t>(dwData >> 16);
    if (error.value == ZCD_ENGINE_ERROR_NO_HOT_PLACES) {
        ZCByteReader reader(data, size);
        error.category = reader.ReadUInt32();
        if (!reader.Ok())
            return false;
    }
    out = error;
    return true;
}
