// Abstract byte stream with little-endian typed operations and 16-bit-length strings.
#pragma once

#include "BCException.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Stream modes: four-character codes, first character in the high byte.
enum : uint32_t {
    BCSM_READ = 0x52454144,   // 'READ'
    BCSM_WRITE = 0x57524954,  // 'WRIT'
    BCSM_APPEND = 0x4150504E, // 'APPN'
};

// Longest length field a stored string may have: it counts the terminating NUL.
constexpr int32_t BC_MAX_STRING_LENGTH = 32767;

class BCStream {
public:
    virtual ~BCStream() = default;
    virtual void OpenStd(const std::string& name, uint32_t mode) { Open(name.c_str(), mode); }
    virtual void Open(const char* name, uint32_t mode) = 0;
    virtual void Close() = 0;
    virtual bool IsEOF() = 0;
    virtual uint32_t ReadUInt32() { return ReadValue<uint32_t>(); }
    virtual float ReadFloat() { return ReadValue<float>(); }
    virtual int32_t ReadInt32() { return ReadValue<int32_t>(); }
    virtual void ReadStdString(std::string& out) = 0;
    // Copies the stored text, always terminated, into a buffer of bufferSize bytes; a text that
    // does not fit is refused.
    virtual char* ReadStringToBuffer(char* buffer, size_t bufferSize) = 0;
    // A new[] block the caller frees with delete[], always terminated; null for length 0.
    virtual char* ReadString() = 0;
    virtual int32_t ReservedStatus() { return 0; }
    virtual uint16_t ReadUInt16() { return ReadValue<uint16_t>(); }
    virtual uint8_t ReadUInt8() { return ReadValue<uint8_t>(); }
    virtual void Read(void* buffer, uint32_t count) = 0;
    virtual uint32_t GetSize() = 0;
    virtual int32_t UnsupportedQuery() { return -1; }
    virtual void WriteUInt8(uint8_t value) { Write(&value, 1); }
    virtual void Write(const void* buffer, uint32_t count) = 0;
    virtual void WriteInt8(int8_t value) { Write(&value, 1); }
    virtual void WriteUInt32(uint32_t value) { Write(&value, 4); }
    virtual void WriteInt32(int32_t value) { Write(&value, 4); }
    virtual void WriteFloat(float value) { Write(&value, 4); }
    virtual void WriteStdString(const std::string& text);
    virtual void WriteString(const char* text);
    virtual void ReservedOperationA() {}
    virtual void WriteUInt16(uint16_t value) { Write(&value, 2); }
    virtual void ReservedOperationB() {}
    virtual bool IsOpen() = 0;
    virtual bool Seek(uint32_t position) = 0;
    virtual uint32_t GetPosition() = 0;

protected:
    // Typed reads go through Read, which refuses a read past the data without moving.
    template <class T> T ReadValue()
    {
        T value;
        Read(&value, sizeof value);
        return value;
    }
    // Reads a stored string length and refuses one that no writer produces (0x8000 or more).
    int32_t ReadStringLength();
    void WriteLengthAndBytes(const char* text, size_t length);
};
