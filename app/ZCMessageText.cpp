#include "ZCMessageText.h"

#include "BCReadableMemory.h"

#include <cstring>

bool ReadMessageText(const void* pointer, size_t maxChars, std::string& text) {
    const char* cursor = static_cast<const char*>(pointer);
    if (!cursor)
        return false;
    std::string value;
    // A text may run over several regions of memory; each is checked before it is read.
    while (value.size() <= maxChars) {
        const char* regionEnd = nullptr;
        if (!BCReadableRegion(cursor, &regionEnd))
            return false;
        size_t available = static_cast<size_t>(regionEnd - cursor);
        size_t wanted = maxChars + 1 - value.size();
        size_t chunk = available < wanted ? available : wanted;
        const void* nul = std::memchr(cursor, 0, chunk);
        if (nul) {
            value.append(cursor, static_cast<const char*>(nul) - cursor);
            text = std::move(value);
            return true;
        }
        value.append(cursor, chunk);
        cursor += chunk;
    }
    return false;
}

bool IsOwnThreadSend() {
    return InSendMessageEx(nullptr) == ISMEX_NOSEND;
}
