#include "BCStream.h"

#include <cstring>

int32_t BCStream::ReadStringLength()
{
    uint32_t start = GetPosition();
    int16_t length = static_cast<int16_t>(ReadUInt16());
    if (length < 0) {
        Seek(start);
        throw BCException(BCE_STREAM);
    }
    return length;
}

void BCStream::WriteLengthAndBytes(const char* text, size_t length)
{
    if (length + 1 > static_cast<size_t>(BC_MAX_STRING_LENGTH))
        throw BCException(BCE_STREAM);
    WriteUInt16(static_cast<uint16_t>(length + 1));
    Write(text, static_cast<uint32_t>(length));
    WriteUInt8(0);
}

void BCStream::WriteStdString(const std::string& text)
{
    if (text.empty()) {
        WriteUInt16(0);
        return;
    }
    WriteLengthAndBytes(text.data(), text.size());
}

void BCStream::WriteString(const char* text)
{
    if (!text) {
        WriteUInt16(0);
        return;
    }
    WriteLengthAndBytes(text, std::strlen(text));
}
