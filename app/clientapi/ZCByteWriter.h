// Appends little-endian integers, bytes and counted texts to a byte vector: the layouts that
// ZCByteReader reads, written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ZCByteWriter {
public:
    explicit ZCByteWriter(std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    ZCByteWriter& WriteUInt8(uint8_t value);
    ZCByteWriter& WriteUInt16(uint16_t value);
    ZCByteWriter& WriteUInt32(uint32_t value);
    ZCByteWriter& WriteBytes(const void* data, size_t count);
    // A u16 count of bytes that includes the NUL, the text, the NUL. The caller keeps the text
    // below 65,535 bytes.
    ZCByteWriter& WriteCountedText(const std::string& text);

private:
    std::vector<uint8_t>& m_bytes;
};
