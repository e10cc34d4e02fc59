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

bool IsConnectionFailure(int32_t result) {
    // E_INVALIDARG and E_POINTER: the call was wrong, not the connection. E_PENDING: the engine
    // holds a line back while it is behind what the service sent; the connection stands.
    constexpr uint32_t kInvalidArgument = 0x80070057u;
    constexpr uint32_t kBadPointer = 0x80004003u;
    constexpr uint32_t kPending = 0x8000000Au;
    const uint32_t code = static_cast<uint32_t>(result);
    return result < 0 && code != kInvalidArgument && code != kBadPointer && code != kPending;
}
