#include "BCFileStream.h"

#include "BCTextUtil.h"

#include <cstring>
#include <memory>
#include <new>

BCFileStream::~BCFileStream() { Close(); }

void BCFileStream::Open(const char* path, uint32_t mode)
{
    Close();
    const char* how = "r+b";
    if (mode == BCSM_READ)
        how = "rb";
    else if (mode == BCSM_WRITE)
        how = "wb";
    else if (mode == BCSM_APPEND)
        how = "ab";
    m_file = path ? std::fopen(path, how) : nullptr;
    if (!m_file)
        throw BCException(BCE_STREAM);
    m_path = StrDupOrNull(path);
}

void BCFileStream::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    delete[] m_path;
    m_path = nullptr;
}

bool BCFileStream::IsEOF() { return m_file && std::feof(m_file); }

void BCFileStream::Read(void* buffer, uint32_t count)
{
    if (!m_file || std::fread(buffer, 1, count, m_file) != count)
        throw BCException(BCE_STREAM);
}

char* BCFileStream::ReadStringBlock(int32_t* lengthOut)
{
    int32_t length = ReadStringLength();
    *lengthOut = length;
    if (length == 0)
        return nullptr;
    std::unique_ptr<char[]> block(new (std::nothrow) char[length + 1]);
    if (!block)
        throw BCException(BCE_STREAM);
    Read(block.get(), static_cast<uint32_t>(length));
    block[length] = '\0';
    return block.release();
}

void BCFileStream::ReadStdString(std::string& out)
{
    int32_t length;
    std::unique_ptr<char[]> block(ReadStringBlock(&length));
    if (block)
        out.assign(block.get()); // the text up to its first NUL
    else
        out.clear();
}

char* BCFileStream::ReadStringToBuffer(char* buffer, size_t bufferSize)
{
    uint32_t start = GetPosition();
    int32_t length;
    std::unique_ptr<char[]> block(ReadStringBlock(&length));
    // Judged by the stored length, as the memory stream judges it: a text stored longer than
    // the buffer is refused even when a NUL inside it would make it fit.
    size_t textLength = 0;
    if (block)
        textLength = block[length - 1] == '\0' ? length - 1 : length;
    if (textLength + 1 > bufferSize) {
        Seek(start);
        throw BCException(BCE_STREAM);
    }
    if (textLength)
        std::memcpy(buffer, block.get(), textLength);
    buffer[textLength] = '\0';
    return buffer;
}

char* BCFileStream::ReadString()
{
    int32_t length;
    return ReadStringBlock(&length);
}

uint32_t BCFileStream::GetSize()
{
    if (!m_file)
        return 0;
    long here = std::ftell(m_file);
    if (here < 0 || std::fseek(m_file, 0, SEEK_END) != 0)
        return 0;
    long size = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return size < 0 ? 0 : static_cast<uint32_t>(size);
}

void BCFileStream::Write(const void* buffer, uint32_t count)
{
    if (count == 0)
        return;
    if (!m_file || std::fwrite(buffer, 1, count, m_file) != count)
        throw BCException(BCE_STREAM);
}

bool BCFileStream::Seek(uint32_t position)
{
    return m_file && std::fseek(m_file, static_cast<long>(position), SEEK_SET) == 0;
}

uint32_t BCFileStream::GetPosition()
{
    long here = m_file ? std::ftell(m_file) : 0;
    return here < 0 ? 0 : static_cast<uint32_t>(here);
}
