#include "BCFieldUtil.h"

#include "BCTextUtil.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kFileNameCharacters[] = "\\/:*?\"<>|";

int Lower(char c) {
    return std::tolower(static_cast<unsigned char>(c));
}

bool IsFileNameCharacter(char c) {
    return c == '\r' || c == '\n' || c == '\t' || std::strchr(kFileNameCharacters, c);
}

// Copies the source with each character passed through the filter (which may drop it);
// false, with an empty destination, when the copy does not fit.
template <class Filter>
bool FilteredCopy(const char* source, char* destination, size_t size, Filter filter) {
    if (!destination || size == 0)
        return false;
    size_t written = 0;
    for (const char* p = source ? source : ""; *p; ++p) {
        char c = *p;
        if (!filter(c))
            continue;
        if (written + 1 >= size) {
            destination[0] = '\0';
            return false;
        }
        destination[written++] = c;
    }
    destination[written] = '\0';
    return true;
}

bool Pack(uint8_t* buffer, size_t size, const void* bytes, size_t count, size_t* offset) {
    if (!buffer || !offset || *offset > size || size - *offset < count)
        return false;
    std::memcpy(buffer + *offset, bytes, count);
    *offset += count;
    return true;
}

} // namespace

char* IntToNewText(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return StrDupOrNull(text);
}

char* StrDupUnlessNA(const char* text) {
    if (!text || std::strcmp(text, "N\\A") == 0)
        return nullptr;
    return StrDupOrNull(text);
}

int StrCmpPlain(const char* a, const char* b) {
    return std::strcmp(a ? a : "", b ? b : "");
}

int StrICmpNullSafe(const char* a, const char* b) {
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    for (;; ++a, ++b) {
        int difference = Lower(*a) - Lower(*b);
        if (difference != 0 || !*a)
            return difference;
    }
}

size_t CopyUntilChar(const char* source, char* destination, char delimiter, size_t size) {
    const char* text = source ? source : "";
    const char* found = std::strchr(text, delimiter);
    size_t length = (found && delimiter) ? static_cast<size_t>(found - text) : std::strlen(text);
    if (destination && size > 0) {
        size_t copied = length < size - 1 ? length : size - 1;
        std::memcpy(destination, text, copied);
        destination[copied] = '\0';
    }
    return length;
}

bool ReplaceFirst(const char* text, const char* pattern, const char* replacement, char* destination,
                  size_t size) {
    if (!destination || size == 0)
        return false;
    std::string source = text ? text : "";
    std::string with = replacement ? replacement : "";
    size_t at = source.find(pattern ? pattern : "");
    std::string result =
        at == std::string::npos
            ? source + " " + with
            : source.substr(0, at) + with + source.substr(at + std::strlen(pattern ? pattern : ""));
    if (result.size() >= size) {
        destination[0] = '\0';
        return false;
    }
    std::memcpy(destination, result.c_str(), result.size() + 1);
    return true;
}

int TextAfterPattern(const char* text, const char* pattern, char* destination, size_t size) {
    const char* found = (text && pattern) ? std::strstr(text, pattern) : nullptr;
    const char* rest = found ? found + std::strlen(pattern) : "";
    if (destination && size > 0) {
        size_t length = std::strlen(rest);
        size_t copied = length < size - 1 ? length : size - 1;
        std::memcpy(destination, rest, copied);
        destination[copied] = '\0';
    }
    return found ? 1 : 0;
}

bool PackInt32(uint8_t* buffer, size_t size, int32_t value, size_t* offset) {
    // Little-endian whatever the host, as every layout of the system.
    uint32_t bits = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                        static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    return Pack(buffer, size, bytes, sizeof bytes, offset);
}

bool PackByte(uint8_t* buffer, size_t size, uint8_t value, size_t* offset) {
    return Pack(buffer, size, &value, 1, offset);
}

bool PackText(uint8_t* buffer, size_t size, const char* text, size_t* offset) {
    const char* source = text ? text : "";
    return Pack(buffer, size, source, std::strlen(source) + 1, offset);
}

bool StripHyphens(const char* source, char* destination, size_t size) {
    return FilteredCopy(source, destination, size, [](char& c) { return c != '-'; });
}

bool SanitizeFileName(const char* source, char* destination, size_t size) {
    return FilteredCopy(source, destination, size, [](char& c) {
        if (IsFileNameCharacter(c))
            c = '_';
        return true;
    });
}

BCFieldProblem FileNameProblem(const char* text) {
    if (!text || !*text || *text == ' ')
        return BCFieldProblem::NoFileName;
    for (const char* p = text; *p; ++p) {
        if (IsFileNameCharacter(*p))
            return BCFieldProblem::FileNameCharacter;
    }
    return BCFieldProblem::None;
}

BCFieldProblem FieldCharsProblem(const char* text, bool refuseApostrophe) {
    if (!text)
        return BCFieldProblem::None;
    if (std::strchr(text, '\xFE'))
        return BCFieldProblem::EscapeChar;
    if (refuseApostrophe && std::strchr(text, '\''))
        return BCFieldProblem::Apostrophe;
    return BCFieldProblem::None;
}

BCFieldProblem PhoneProblem(const char* text, char extra, int kind) {
    if (!text)
        return BCFieldProblem::None;
    size_t length = std::strlen(text);
    if ((kind == 0 && length > 15) || (kind == 1 && length > 5))
        return BCFieldProblem::TooLong;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        bool allowed = std::strchr(" #*,-", c) || (c >= '0' && c <= '9') || (extra && c == extra);
        if (!allowed)
            return BCFieldProblem::NotPhoneNumber;
    }
    return BCFieldProblem::None;
}

std::string FieldProblemText(BCFieldProblem problem, const char* fieldName) {
    const char* name = fieldName ? fieldName : "";
    switch (problem) {
    case BCFieldProblem::None:
        return std::string();
    case BCFieldProblem::NoFileName:
        return "You must type a filename";
    case BCFieldProblem::FileNameCharacter:
        return std::string("A filename cannot contain any of the following characters: ") +
               kFileNameCharacters;
    case BCFieldProblem::EscapeChar:
        return std::string("The field '") + name + "' can't contain escape chars";
    case BCFieldProblem::Apostrophe:
        return std::string("The field '") + name + "' can't contain the char \"'\" ";
    case BCFieldProblem::TooLong:
        return std::string("The field ") + name + " is too long";
    case BCFieldProblem::NotPhoneNumber:
        return std::string("The field ") + name + " is not a valid phone number";
    }
    return std::string();
}

int LooksLikeMailAddress(const char* text) {
    if (!text || std::strchr(text, ' '))
        return 0;
    size_t length = std::strlen(text);
    const char* at = std::strchr(text, '@');
    if (!at || at == text || at == text + length - 1)
        return 0;
    size_t from = static_cast<size_t>(at - text) + 2;
    if (from >= length)
        return 0;
    const char* dot = std::strchr(text + from, '.');
    return dot && dot != text + length - 1 ? 1 : 0;
}

int ImageWidthForCount(int stripWidth, int count) {
    if (count <= 0 || stripWidth % count != 0)
        return stripWidth;
    return stripWidth / count;
}

std::string FormatLogEntry(const char* dateTime24, const char* text) {
    std::string stamp(dateTime24 ? dateTime24 : "");
    stamp.resize(24, ' ');
    // Ended by a line feed too, so that the next entry's date starts a line of its own.
    return stamp + "\n - " + (text ? text : "") + "\n";
}
