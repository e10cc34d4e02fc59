#include "LaunchRules.h"

#include "LaunchHookNames.h"

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text contains word (lower case), comparing without regard to ASCII case.
bool ContainsNoCase(const char* text, const char* word) {
    for (const char* start = text; *start; ++start) {
        const char* t = start;
        const char* w = word;
        while (*w && LowerAscii(*t) == *w) {
            ++t;
            ++w;
        }
        if (!*w)
            return true;
    }
    return false;
}

bool EqualsNoCase(const char* text, const char* word) {
    while (*text && *word && LowerAscii(*text) == LowerAscii(*word)) {
        ++text;
        ++word;
    }
    return *text == '\0' && *word == '\0';
}

} // namespace

ProcessMode ModeFromImageName(const char* imageName) {
    if (!imageName)
        return ProcessMode::None;
    if (ContainsNoCase(imageName, tolvhook::kNetscapeImage))
        return ProcessMode::Netscape;
    if (ContainsNoCase(imageName, tolvhook::kExplorerImage) ||
        ContainsNoCase(imageName, tolvhook::kShellImage))
        return ProcessMode::Explorer;
    return ProcessMode::None;
}

bool IsAutoLaunchOn(const char* value) {
    return value && EqualsNoCase(value, tolvhook::kAutoLaunchOn);
}

bool TerminateRegistryText(char* buffer, size_t bufferSize, size_t bytesRead) {
    if (!buffer || bufferSize == 0 || bytesRead > bufferSize)
        return false;
    for (size_t i = 0; i < bytesRead; ++i) {
        if (buffer[i] == '\0')
            return true;
    }
    // Stored without its end: there must be room to add one.
    if (bytesRead == bufferSize)
        return false;
    buffer[bytesRead] = '\0';
    return true;
}

bool FormatProgramPath(const char* folder, char* out, size_t outSize) {
    if (!out || outSize == 0)
        return false;
    out[0] = '\0';
    if (!folder)
        return false;
    const char* const parts[] = {folder, "\\", tolvhook::kProgramFile};
    size_t length = 0;
    for (const char* part : parts) {
        for (const char* c = part; *c; ++c) {
            if (length + 1 >= outSize) {
                out[0] = '\0';
                return false;
            }
            out[length++] = *c;
        }
    }
    out[length] = '\0';
    return true;
}
