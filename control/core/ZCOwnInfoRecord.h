// The own-information record (ZCD_OWN_INFO): the user's identity for a room, written from a
// room's own-information set with the class library's typed writes. Integers are u32; a string
// is a u16 count of the bytes that follow including the NUL, then those bytes (an unset string
// is the count 0 alone):
//   "StartStatus", "Description", "LoginWithKivNumber" (1/0), "NickName",
//   4 x {"InterestCategory"[i], "InterestText"[i]}, "DontShowWhereWent" (1/0).
#pragma once

#include <cstdint>
#include <vector>

class BCPropertyContainer;
class BCStream;

class ZCOwnInfoRecord {
public:
    // Writes the record; throws BCException for a string of 32767 bytes or more.
    static void Write(BCPropertyContainer& set, BCStream& stream);
    // The record's bytes; false (and bytes untouched) when it cannot be written.
    static bool Build(BCPropertyContainer& set, std::vector<uint8_t>& bytes);
};
