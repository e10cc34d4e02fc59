#include "ZCOwnerInfo.h"

#include "ZCByteReader.h"

#include <utility>

bool ParseOwnerInfo(const void* data, size_t length, ZCOwnerInfo& out) {
    ZCByteReader reader(data, length);
    ZCOwnerInfo info;
    info.number = reader.ReadUInt32();
    info.secondId = reader.ReadUInt32();
    info.nickname = reader.ReadCString();
    // The fields after the nickname are not used, so a client that leaves them off still works.
    if (!reader.Ok())
        return false;
    // A client without a nickname of the owner's choosing reports the number instead.
    if (info.nickname == std::to_string(info.number))
        info.nickname.clear();
    out = std::move(info);
    return true;
}

bool ParseOwnerInterests(const void* data, size_t length, ZCOwnerInterests& out) {
    ZCByteReader reader(data, length);
    ZCOwnerInterests interests;
    for (ZCOwnerInterest& slot : interests.slots) {
        slot.category = reader.ReadUInt16();
        slot.text = reader.ReadCountedText();
        reader.ReadCountedText(); // a second text, not used
        if (slot.category == 0)
            slot.text.clear();
    }
    if (!reader.Ok())
        return false;
    out = std::move(interests);
    return true;
}
