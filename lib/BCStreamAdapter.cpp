#include "BCStreamAdapter.h"

ZIInputStream& BCInputStreamAdapter::Read(void* buffer, uint32_t count)
{
    m_stream->Read(buffer, count);
    return *this;
}

ZIInputStream& BCInputStreamAdapter::Read4(long* value)
{
    int32_t word;
    Read(&word, 4);
    *value = word;
    return *this;
}

ZIInputStream& BCInputStreamAdapter::Read4(unsigned long* value)
{
    uint32_t word;
    Read(&word, 4);
    *value = word;
    return *this;
}

ZIInputStream& BCInputStreamAdapter::Skip(uint32_t count)
{
    m_stream->Seek(m_stream->GetPosition() + count);
    return *this;
}

ZIOutputStream& BCOutputStreamAdapter::Write(const void* buffer, uint32_t count)
{
    m_stream->Write(buffer, count);
    return *this;
}

ZIOutputStream& BCOutputStreamAdapter::Write8(int64_t value)
{
    uint32_t words[2] = {static_cast<uint32_t>(value),
                         static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32)};
    return Write(words, 8);
}

ZIOutputStream& BCOutputStreamAdapter::Write16(const uint32_t words[4])
{
    for (int i = 0; i < 4; ++i)
        Write(&words[i], 4);
    return *this;
}
