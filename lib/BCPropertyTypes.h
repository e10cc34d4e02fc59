// The vocabulary of typed settings: type codes (one byte in the settings file), change kinds,
// and the cast rule every typed access goes through.
#pragma once

#include <cstdint>
#include <string>

enum : int32_t {
    BCPT_CHAR = 100,
    BCPT_UCHAR = 101, // also every boolean setting (0/1)
    BCPT_SHORT = 102,
    BCPT_USHORT = 103,
    BCPT_INT = 104,
    BCPT_UINT = 105, // colours, packed sizes and positions
    BCPT_DOUBLE = 106,
    BCPT_STRING = 107,
    BCPT_PTR = 108, // owned block: u32 count n, then n bytes
    BCPT_VECTOR = 109,
    BCPT_PROPERTYSET = 110,
    BCPT_GUID = 111,
    BCPT_IUNKNOWN = 112,
};

// Type codes of older settings files: the reader rewrites them, the writer never produces them.
enum : int32_t {
    BCPT_LEGACY_UCHAR0 = 0,
    BCPT_LEGACY_UCHAR1 = 1,
    BCPT_LEGACY_CHAR = 2,
    BCPT_LEGACY_SHORT = 3,
    BCPT_LEGACY_USHORT = 4,
    BCPT_LEGACY_UINT5 = 5,
    BCPT_LEGACY_INT = 6,
    BCPT_LEGACY_UINT7 = 7,
    BCPT_LEGACY_STRING = 8,
    BCPT_LEGACY_PTR = 9,
};

// What a change notification announces.
enum : int32_t {
    BCPN_SAME = 0,    // the value stored equals the old one
    BCPN_CHANGED = 1, // the value changed
    BCPN_REFRESH = 2, // an announcement that is not a change
};

// "Char" ... "IUnknown"; any other code gives "Unknown <code>".
std::string GetPropertyTypeName(int32_t type);

bool IsIntegerPropertyType(int32_t type);

// The current code for an old one; every other code unchanged.
int32_t RewriteLegacyPropertyType(int32_t type);

// Throws BCExceptionPropertyTypeMismatch unless a value of type from may be used as type to.
void CheckPropertyCast(int32_t from, int32_t to, const char* name);
