#include "BCMemoryStream.h"

#include <algorithm>
#include <cstring>
#include <new>

BCMemoryStream::BCMemoryStream(int32_t growStep) : m_growStep(growStep) {}

BCMemoryStream::BCMemoryStream(const void* bytes, uint32_t length, int32_t growStep)
    : m_growStep(growStep)
{
    Write(bytes, length);
    Seek(0);
}

BCMemoryStream::~BCMemoryStream() { delete[] m_buffer; }

void BCMemoryStream::Close()
{
    delete[] m_buffer;
    m_buffer = nullptr;
    m_position = m_capacity = m_highWater = 0;
}

void BCMemoryStream::CheckReadable(uint32_t count) const
{
    if (count > static_cast<uint32_t>(m_capacity - m_position))
        throw BCException(BCE_STREAM);
}

void BCMemoryStream::Read(void* buffer, uint32_t count)
{
    CheckReadable(count);
    if (count)
        std::memcpy(buffer, m_buffer + m_position, count);
    m_position += static_cast<int32_t>(count);
}

void BCMemoryStream::ReadStdString(std::string& out)
{
    out.clear();
    int32_t start = m_position;
    int32_t length = ReadStringLength();
    if (length == 0)
        return;
    if (static_cast<uint32_t>(length) > static_cast<uint32_t>(m_capacity - m_position)) {
        m_position = start;
        throw BCException(BCE_STREAM);
    }
    const char* text = m_buffer + m_position;
    out.assign(text, text[length - 1] == '\0' ? length - 1 : length);
    m_position += length;
}

char* BCMemoryStream::ReadStringToBuffer(char* buffer, size_t bufferSize)
{
    int32_t start = m_position;
    int32_t length = ReadStringLength();
    if (length == 0) {
        if (bufferSize == 0) {
            m_position = start;
            throw BCException(BCE_STREAM);
        }
        buffer[0] = '\0';
        return buffer;
    }
    const char* text = m_buffer + m_position;
    bool fits = static_cast<uint32_t>(length) <= static_cast<uint32_t>(m_capacity - m_position);
    size_t textLength = fits ? (text[length - 1] == '\0' ? length - 1 : length) : 0;
    if (!fits || textLength + 1 > bufferSize) {
        m_position = start;
        throw BCException(BCE_STREAM);
    }
    std::memcpy(buffer, text, textLength);
    buffer[textLength] = '\0';
    m_position += length;
    return buffer;
}

char* BCMemoryStream::ReadString()
{
    int32_t start = m_position;
    int32_t length = ReadStringLength();
    if (length == 0)
        return nullptr;
    if (static_cast<uint32_t>(length) > static_cast<uint32_t>(m_capacity - m_position)) {
        m_position = start;
        throw BCException(BCE_STREAM);
    }
    char* block = new (std::nothrow) char[length + 1];
    if (!block) {
        m_position = start;
        throw BCException(BCE_STREAM);
    }
    std::memcpy(block, m_buffer + m_position, length);
    block[length] = '\0';
    m_position += length;
    return block;
}

uint32_t BCMemoryStream::CStringLength() const
{
    const char* begin = m_buffer + m_position;
    const char* end = m_buffer + m_capacity;
    const char* nul = m_buffer ? static_cast<const char*>(std::memchr(begin, 0, end - begin))
                               : nullptr;
    if (!nul)
        throw BCException(BCE_STREAM);
    return static_cast<uint32_t>(nul - begin);
}

void BCMemoryStream::ReadStdCString(std::string& out)
{
    uint32_t length = CStringLength();
    if (length == 0)
        out.clear();
    else
        out.assign(m_buffer + m_position, length + 1); // keeps the NUL character, as stored
    m_position += static_cast<int32_t>(length + 1);
}

char* BCMemoryStream::ReadCString()
{
    uint32_t length = CStringLength();
    char* block = nullptr;
    if (length != 0) {
        block = new (std::nothrow) char[length + 1];
        if (!block)
            throw BCException(BCE_STREAM);
        std::memcpy(block, m_buffer + m_position, length + 1);
    }
    m_position += static_cast<int32_t>(length + 1);
    return block;
}

char* BCMemoryStream::ReadCStringToBuffer(char* buffer, size_t bufferSize)
{
    uint32_t length = CStringLength();
    if (length + 1 > bufferSize)
        throw BCException(BCE_STREAM);
    std::memcpy(buffer, m_buffer + m_position, length + 1);
    m_position += static_cast<int32_t>(length + 1);
    return buffer;
}

void BCMemoryStream::WriteStdCString(const std::string& text)
{
    // Up to the first NUL, as a C text would be.
    WriteCString(text.c_str());
}

void BCMemoryStream::WriteCString(const char* text)
{
    if (!text) {
        WriteUInt8(0);
        return;
    }
    Write(text, static_cast<uint32_t>(std::strlen(text) + 1));
}

void BCMemoryStream::Grow(uint32_t needed)
{
    int64_t step = m_growStep;
    if (step == 0)
        step = std::clamp<int32_t>(m_position / 8, 4, 1024);
    if (needed > step)
        step = needed;
    int64_t capacity = m_capacity + step;
    if (capacity > INT32_MAX)
        throw BCException(BCE_STREAM);
    // Zero-filled: reads may reach past the high-water mark up to the capacity.
    char* block = new (std::nothrow) char[static_cast<size_t>(capacity)]();
    if (!block)
        throw BCException(BCE_STREAM);
    if (m_capacity)
        std::memcpy(block, m_buffer, m_capacity);
    delete[] m_buffer;
    m_buffer = block;
    m_capacity = static_cast<int32_t>(capacity);
}

void BCMemoryStream::Write(const void* buffer, uint32_t count)
{
    if (count == 0)
        return;
    if (static_cast<int64_t>(m_position) + count >= m_capacity)
        Grow(count);
    std::memcpy(m_buffer + m_position, buffer, count);
    m_position += static_cast<int32_t>(count);
    m_highWater = std::max(m_highWater, m_position);
}

bool BCMemoryStream::Seek(uint32_t position)
{
    if (position > static_cast<uint32_t>(m_capacity))
        return false;
    m_position = static_cast<int32_t>(position);
    return true;
}

bool BCMemoryStream::Skip(uint32_t count)
{
    if (count > static_cast<uint32_t>(m_capacity - m_position))
        return false;
    m_position += static_cast<int32_t>(count);
    return true;
}

char* BCMemoryStream::CopyData()
{
    char* block = new (std::nothrow) char[m_position > 0 ? m_position : 1];
    if (!block)
        throw BCException(BCE_STREAM);
    if (m_position > 0)
        std::memcpy(block, m_buffer, m_position);
    return block;
}
