#include "BCTextUtil.h"

#include <cstring>

char* StrDupOrNull(const char* text)
{
    if (!text)
        return nullptr;
    size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

int StrCmpNullSafe(const char* a, const char* b)
{
    if (!a)
        return b ? 1 : 0;
    if (!b)
        return -1;
    return std::strcmp(a, b);
}

char* TrimLeadingBlanks(char* text)
{
    if (!text)
        return text;
    size_t blanks = std::strspn(text, " ");
    if (blanks)
        std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
    return text;
}

char* TrimTrailingWhitespace(char* text)
{
    if (!text)
        return text;
    size_t length = std::strlen(text);
    while (length && std::strchr(" \r\n", text[length - 1]))
        text[--length] = '\0';
    return text;
}
