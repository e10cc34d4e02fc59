#include "ZCEngineRequests.h"

#include <gtest/gtest.h>

namespace {

struct ValueCase {
    uint32_t type;
    int32_t value;
    uint16_t code;
    uint8_t flag;
    bool hasText;
    const char* text;
};

TEST(ZCEngineRequests, EngineValueCodeFlagAndText) {
    const ValueCase cases[] = {
        {0, 1, 13, 0, true, "1"}, {1, 5, 12, 1, true, "5"},   {2, 5, 12, 0, true, "5"},
        {3, 7, 15, 0, true, "7"}, {4, -3, 17, 0, true, "-3"}, {5, 9, 0, 0, true, "9"},
        {99, 0, 0, 0, false, ""}, {3, 0, 15, 0, false, ""},
    };
    for (const ValueCase& c : cases) {
        ZCEngineValueCall call = MakeEngineValueCall(c.type, c.value);
        EXPECT_EQ(call.code, c.code) << "type " << c.type;
        EXPECT_EQ(call.flag, c.flag) << "type " << c.type;
        EXPECT_EQ(call.hasText, c.hasText) << "type " << c.type << " value " << c.value;
        EXPECT_EQ(call.text, c.text) << "type " << c.type << " value " << c.value;
    }
}

// A failure of the connection starts the program's reconnect; a call refused for its own
// arguments, or a line held back while the engine catches up, does not.
TEST(ZCEngineRequests, WhichFailuresSayTheConnectionIsGone) {
    struct Case {
        uint32_t result;
        bool lost;
    } cases[] = {
        {0x00000000u, false}, // S_OK
        {0x00000001u, false}, // S_FALSE
        {0x80004005u, true},  // E_FAIL: not connected
        {0x8000FFFFu, true},  // E_UNEXPECTED
        {0x8001010Eu, true},  // RPC_E_WRONG_THREAD
        {0x80070057u, false}, // E_INVALIDARG
        {0x80004003u, false}, // E_POINTER
        {0x8000000Au, false}, // E_PENDING: the engine is behind what the service sent
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsConnectionFailure(static_cast<int32_t>(c.result)), c.lost)
            << std::hex << c.result;
}

} // namespace
