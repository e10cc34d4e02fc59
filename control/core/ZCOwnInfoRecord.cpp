#include "ZCOwnInfoRecord.h"

#include "BCMemoryStream.h"
#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"

namespace {

constexpr int32_t kInterestSlots = 4;

uint32_t Flag(BCPropertyValue* value) {
    return value->GetBool() ? 1 : 0;
}

} // namespace

void ZCOwnInfoRecord::Write(BCPropertyContainer& set, BCStream& stream) {
    stream.WriteUInt32(static_cast<uint32_t>(set.GetOwnProperty("StartStatus")->GetInt()));
    stream.WriteString(set.GetOwnProperty("Description")->GetString());
    stream.WriteUInt32(Flag(set.GetOwnProperty("LoginWithKivNumber")));
    stream.WriteString(set.GetOwnProperty("NickName")->GetString());
    BCPropertyValue* categories = set.GetOwnProperty("InterestCategory");
    BCPropertyValue* texts = set.GetOwnProperty("InterestText");
    for (int32_t i = 0; i < kInterestSlots; ++i) {
        stream.WriteUInt32(static_cast<uint32_t>(categories->GetElement(i)->GetInt()));
        stream.WriteString(texts->GetElement(i)->GetString());
    }
    stream.WriteUInt32(Flag(set.GetOwnProperty("DontShowWhereWent")));
}

bool ZCOwnInfoRecord::Build(BCPropertyContainer& set, std::vector<uint8_t>& bytes) {
    try {
        BCMemoryStream memory;
        Write(set, memory);
        const char* data = memory.GetBuffer();
        bytes.assign(data, data + memory.GetPosition());
        return true;
    } catch (const BCException&) {
        return false;
    }
}
