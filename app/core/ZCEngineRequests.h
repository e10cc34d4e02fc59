// What the program asks of the chat engine, worked out without the engine: the arguments of
// its calls from the hub's messages and settings.
#pragma once

#include <cstdint>
#include <string>

// IChatEngine::SetEngineValue for ZM_SET_ENGINE_VALUE (type, value): the engine code and flag
// of the type, and the value as decimal text (empty and absent when the value is 0).
struct ZCEngineValueCall {
    uint16_t code = 0;
    uint8_t flag = 0;
    bool hasText = false;
    std::string text;
};
ZCEngineValueCall MakeEngineValueCall(uint32_t type, int32_t value);

// Whether a failed engine call (its negative HRESULT) says the connection to the service is gone:
// every failure but a refusal of the call's own arguments and a line held back (E_PENDING).
bool IsConnectionFailure(int32_t result);
