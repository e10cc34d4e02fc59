// Abstract typed binary streams. Each module compiles these declarations in; the runtime library
// exports only an earlier form of them that no module imports.
#pragma once

#include <cstdint>

class ZIStream {
public:
    virtual uint32_t GetPosition() = 0;
    virtual bool SetPosition(uint32_t position) = 0;
    // Origin 1 is relative to the current position; every other origin is absolute.
    virtual bool Seek(int32_t offset, int origin) = 0;
    virtual ~ZIStream() = 0;

protected:
    ZIStream() = default;
    ZIStream(const ZIStream&) = default;

public:
    ZIStream& operator=(const ZIStream&) { return *this; }
};

inline ZIStream::~ZIStream() = default;

// Typed reads copy exactly their width, little-endian, with no conversion. long and unsigned long
// are the 32-bit Windows types; a native test build widens their 4 bytes.
class ZIInputStream : public ZIStream {
public:
    virtual ZIInputStream& Read(void* buffer, uint32_t count) = 0;
    virtual ZIInputStream& Read4(float* value) = 0;
    virtual ZIInputStream& Read8(double* value) = 0;
    virtual ZIInputStream& Read8(int64_t* value) = 0;
    virtual ZIInputStream& Read4(int32_t* value) = 0;
    virtual ZIInputStream& Read4(uint32_t* value) = 0;
    virtual ZIInputStream& Read4(long* value) = 0;
    virtual ZIInputStream& Read4(unsigned long* value) = 0;
    virtual ZIInputStream& Read4(char32_t* value) = 0;
    virtual ZIInputStream& Read2(int16_t* value) = 0;
    virtual ZIInputStream& Read2(uint16_t* value) = 0;
    virtual ZIInputStream& Read1(char* value) = 0;
    virtual ZIInputStream& Read1(int8_t* value) = 0;
    virtual ZIInputStream& Read1(uint8_t* value) = 0;
    virtual ZIInputStream& Skip(uint32_t count) = 0;
    virtual ZIInputStream& Read16(void* guid16) = 0;
};

// Typed writes write the low bytes of the value, little-endian.
class ZIOutputStream : public ZIStream {
public:
    virtual ZIOutputStream& Write(const void* buffer, uint32_t count) = 0;
    virtual ZIOutputStream& Write4(float value) = 0;
    virtual ZIOutputStream& Write8(double value) = 0;
    virtual ZIOutputStream& Write8(int64_t value) = 0;
    virtual ZIOutputStream& Write4(int32_t value) = 0;
    virtual ZIOutputStream& Write4(uint32_t value) = 0;
    virtual ZIOutputStream& Write4(long value) = 0;
    virtual ZIOutputStream& Write4(unsigned long value) = 0;
    virtual ZIOutputStream& Write4(char32_t value) = 0;
    virtual ZIOutputStream& Write2(int16_t value) = 0;
    virtual ZIOutputStream& Write2(uint16_t value) = 0;
    virtual ZIOutputStream& Write1(char value) = 0;
    virtual ZIOutputStream& Write1(int8_t value) = 0;
    virtual ZIOutputStream& Write1(uint8_t value) = 0;
    virtual ZIOutputStream& Write16(const uint32_t words[4]) = 0;
};
