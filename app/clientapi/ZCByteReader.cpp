#include "ZCByteReader.h"

#include <cstring>

ZCByteReader::ZCByteReader(const void* data, size_t length)
    : m_data(static_cast<const uint8_t*>(data)), m_length(data ? length : 0) {}

const uint8_t* ZCByteReader::Take(size_t count) {
    if (m_failed || count > Remaining()) {
        m_failed = true;
        return nullptr;
    }
    const uint8_t* start = m_data + m_position;
    m_position += count;
    return start;
}

void ZCByteReader::ReadLittleEndian(uint8_t* out, size_t size) {
    const uint8_t* bytes = Take(size);
    for (size_t i = 0; i < size; ++i)
        out[i] = bytes ? bytes[i] : 0;
}

uint8_t ZCByteReader::ReadUInt8() {
    uint8_t b[1];
    ReadLittleEndian(b, 1);
    return b[0];
}

uint16_t ZCByteReader::ReadUInt16() {
    uint8_t b[2];
    ReadLittleEndian(b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t ZCByteReader::ReadUInt32() {
    uint8_t b[4];
    ReadLittleEndian(b, 4);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

std::string ZCByteReader::ReadCString() {
    if (m_failed)
        return {};
    const uint8_t* start = m_data + m_position;
    const void* nul = Remaining() ? std::memchr(start, 0, Remaining()) : nullptr;
    if (!nul) {
        m_failed = true;
        return {};
    }
    size_t length = static_cast<const uint8_t*>(nul) - start;
    m_position += length + 1;
    return std::string(reinterpret_cast<const char*>(start), length);
}

std::string ZCByteReader::ReadCountedText() {
    uint16_t count = ReadUInt16();
    const uint8_t* bytes = Take(count);
    if (!bytes || count == 0)
        return {};
    const void* nul = std::memchr(bytes, 0, count);
    if (!nul) {
        m_failed = true;
        return {};
    }
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<const uint8_t*>(nul) - bytes);
}
