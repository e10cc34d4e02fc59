#include "ZCNotes.h"

namespace {

struct Note {
    uint32_t stringId;
    const char* setting;
};

const Note kNotes[] = {
    {5008, "ShowURLGoNotification"}, {5010, "ShowReconnectWarning"},
    {5011, "ShowKivMsgWarning"},     {5012, "ShowIdentityWarning"},
    {5013, "ShowStatusWarning"},     {5014, "ShowHotWarning"},
    {5015, "ShowUserInfoChanged"},   {5029, "ShowDomainIdentityWarning"},
};

} // namespace

const char* ZCNoteSetting(uint32_t stringId) {
    for (const Note& note : kNotes) {
        if (note.stringId == stringId)
            return note.setting;
    }
    return nullptr;
}
