// A cursor over bytes from outside. Every read is checked against the bytes present; the first
// read that does not fit sets a failure that sticks, and later reads give zeros and empty texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ZCByteReader {
public:
    ZCByteReader(const void* data, size_t length);

    uint8_t ReadUInt8();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    // The next count bytes, or null when fewer are left.
    const uint8_t* Take(size_t count);
    // Text up to the next NUL, which must lie within the bytes left; the NUL is consumed.
    std::string ReadCString();
    // A u16 count of bytes that includes the NUL, then those bytes. The text ends at its first
    // NUL, which must lie within the counted bytes; a count of 0 is an empty text.
    std::string ReadCountedText();

    bool Ok() const { return !m_failed; }
    size_t Remaining() const { return m_length - m_position; }

private:
    void ReadLittleEndian(uint8_t* out, size_t size);

    const uint8_t* m_data;
    size_t m_length;
    size_t m_position = 0;
    bool m_failed = false;
};
