// The abstract typed streams over a BCStream, built on the stack for one read or write.
#pragma once

#include "BCStream.h"
#include "ZIStream.h"

// Positioning shared by both adapters.
template <class Interface> class BCStreamAdapterBase : public Interface {
public:
    explicit BCStreamAdapterBase(BCStream* stream) : m_stream(stream) {}
    uint32_t GetPosition() override { return m_stream->GetPosition(); }
    bool SetPosition(uint32_t position) override { return m_stream->Seek(position); }
    bool Seek(int32_t offset, int origin) override
    {
        uint32_t target = static_cast<uint32_t>(offset);
        if (origin == 1)
            target += m_stream->GetPosition();
        return m_stream->Seek(target);
    }

protected:
    BCStream* m_stream;
};

class BCInputStreamAdapter : public BCStreamAdapterBase<ZIInputStream> {
public:
    explicit BCInputStreamAdapter(BCStream* stream) : BCStreamAdapterBase(stream) {}
    ZIInputStream& Read(void* buffer, uint32_t count) override;
    ZIInputStream& Read4(float* value) override { return Read(value, 4); }
    ZIInputStream& Read8(double* value) override { return Read(value, 8); }
    ZIInputStream& Read8(int64_t* value) override { return Read(value, 8); }
    ZIInputStream& Read4(int32_t* value) override { return Read(value, 4); }
    ZIInputStream& Read4(uint32_t* value) override { return Read(value, 4); }
    ZIInputStream& Read4(long* value) override;
    ZIInputStream& Read4(unsigned long* value) override;
    ZIInputStream& Read4(char32_t* value) override { return Read(value, 4); }
    ZIInputStream& Read2(int16_t* value) override { return Read(value, 2); }
    ZIInputStream& Read2(uint16_t* value) override { return Read(value, 2); }
    ZIInputStream& Read1(char* value) override { return Read(value, 1); }
    ZIInputStream& Read1(int8_t* value) override { return Read(value, 1); }
    ZIInputStream& Read1(uint8_t* value) override { return Read(value, 1); }
    // Moves forward; a move past the end is ignored.
    ZIInputStream& Skip(uint32_t count) override;
    ZIInputStream& Read16(void* guid16) override { return Read(guid16, 16); }
};

class BCOutputStreamAdapter : public BCStreamAdapterBase<ZIOutputStream> {
public:
    explicit BCOutputStreamAdapter(BCStream* stream) : BCStreamAdapterBase(stream) {}
    ZIOutputStream& Write(const void* buffer, uint32_t count) override;
    ZIOutputStream& Write4(float value) override { return Write(&value, 4); }
    ZIOutputStream& Write8(double value) override { return Write(&value, 8); }
    ZIOutputStream& Write8(int64_t value) override;
    ZIOutputStream& Write4(int32_t value) override { return Write(&value, 4); }
    ZIOutputStream& Write4(uint32_t value) override { return Write(&value, 4); }
    ZIOutputStream& Write4(long value) override { return Write4(static_cast<int32_t>(value)); }
    ZIOutputStream& Write4(unsigned long value) override
    {
        return Write4(static_cast<uint32_t>(value));
    }
    ZIOutputStream& Write4(char32_t value) override { return Write(&value, 4); }
    ZIOutputStream& Write2(int16_t value) override { return Write(&value, 2); }
    ZIOutputStream& Write2(uint16_t value) override { return Write(&value, 2); }
    ZIOutputStream& Write1(char value) override { return Write(&value, 1); }
    ZIOutputStream& Write1(int8_t value) override { return Write(&value, 1); }
    ZIOutputStream& Write1(uint8_t value) override { return Write(&value, 1); }
    ZIOutputStream& Write16(const uint32_t words[4]) override;
};
