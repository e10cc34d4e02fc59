// Whether memory that a message names by pointer may be read. Any process on the desktop can
// send a window a number that claims to be a pointer: what it points at is read only when it is
// committed, readable memory of this process.
#pragma once

#include <cstddef>

// Whether the address lies in readable memory; *regionEnd is where that memory ends.
bool BCReadableRegion(const void* address, const char** regionEnd);
// Whether all size bytes from the address are readable (null is not; 0 bytes anywhere else are).
bool BCReadableRange(const void* address, size_t size);
