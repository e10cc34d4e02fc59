#include "ZCEngineRequests.h"

ZCEngineValueCall MakeEngineValueCall(uint32_t type, int32_t value) {
    // The engine's codes for the five value types; any other type is code 0.
    static const uint16_t kCodes[] = {13, 12, 12, 15, 17};
    ZCEngineValueCall call;
    call.code = type < sizeof kCodes / sizeof kCodes[0] ? kCodes[type] : 0;
    call.flag = type == 1 ? 1 : 0;
    if (value != 0) {
        call.hasText = true;
        call.text = std::to_string(value);
    }
    return call;
}
