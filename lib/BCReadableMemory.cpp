#include "BCReadableMemory.h"

#include <windows.h>

bool BCReadableRegion(const void* address, const char** regionEnd) {
    MEMORY_BASIC_INFORMATION info;
    if (!address || VirtualQuery(address, &info, sizeof info) != sizeof info)
        return false;
    if (info.State != MEM_COMMIT || (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)))
        return false;
    if (!(info.Protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                          PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)))
        return false;
    *regionEnd = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
    return true;
}

bool BCReadableRange(const void* address, size_t size) {
    const char* cursor = static_cast<const char*>(address);
    if (!cursor)
        return false;
    // The range may run over several regions; each is checked.
    for (;;) {
        const char* regionEnd = nullptr;
        if (!BCReadableRegion(cursor, &regionEnd))
            return false;
        const size_t available = static_cast<size_t>(regionEnd - cursor);
        if (available >= size)
            return true;
        size -= available;
        cursor = regionEnd;
    }
}
