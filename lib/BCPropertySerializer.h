// The byte form of property sets: version, record count, then one record (name, type code,
// value) per persistent value that differs from its default, in byte order of the names.
#pragma once

#include <cstdint>

class BCStream;
class BCPropertySet;
class BCPropertyValue;

class BCPropertySerializer {
public:
    static void WriteSet(BCPropertySet& set, BCStream& stream);
    // Clears the set, then takes every record the schema knows with the same type; others are
    // read in full and dropped. Malformed input throws BCException (1); a record is entered
    // only once it is read completely.
    static void ReadSet(BCPropertySet& set, BCStream& stream);

    // Nested sets deeper than this are refused: no settings form of this system comes close.
    static constexpr int kMaxNesting = 32;

private:
    static void WriteValue(const BCPropertyValue& value, BCStream& stream);
    static void ReadSet(BCPropertySet& set, BCStream& stream, int depth);
    // Reads one value of the given type into target, or consumes and drops it when target is
    // null. False when the value was dropped after all (a vector of another element type).
    static bool ReadValue(BCStream& stream, int32_t type, BCPropertyValue* target, int depth);
    static void ReadNestedSet(BCStream& stream, BCPropertyValue* target, int depth);
    static void ReadVector(BCStream& stream, BCPropertyValue* target, bool& kept, int depth);
};
