#include "ZCMessageText.h"

#include <cstring>

namespace {

bool Readable(const MEMORY_BASIC_INFORMATION& info) {
    if (info.State != MEM_COMMIT || (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)))
        return false;
    return (info.Protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)) != 0;
}

} // namespace

bool ReadMessageText(const void* pointer, size_t maxChars, std::string& text) {
    const char* cursor = static_cast<const char*>(pointer);
    if (!cursor)
        return false;
    std::string value;
    // A text may run over several regions of memory; each is checked before it is read.
    while (value.size() <= maxChars) {
        MEMORY_BASIC_INFORMATION info;
        if (VirtualQuery(cursor, &info, sizeof info) != sizeof info || !Readable(info))
            return false;
        const char* regionEnd = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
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
