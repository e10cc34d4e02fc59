// Makes a chat message from its code: a process-wide list of the codes the module knows, filled
// when the module starts and only read afterwards.
#pragma once

#include "ZCChatMessage.h"

// Makes a new message object (reference count 0).
using ZCMessageFactoryFunction = ZCChatMessage* (*)();

class ZCMessageFactory {
public:
    // Adds the code at the head of the list. Call before any thread but the main one runs.
    static void RegisterMessageType(uint16_t code, ZCMessageFactoryFunction create);
    // A new message of the code; null when no factory has it.
    static BCRefPtr<ZCChatMessage> CreateMessage(uint16_t code);
    // A new message of that code with the text; null for an unknown code or one without text.
    static BCRefPtr<ZCChatMessage> CreateTextMessage(uint16_t code, std::string text);
    // Reads the code and the message's payload. Null for a code no factory has: its payload is
    // then left unread. Throws BCException when the stream ends inside the code or the payload.
    static BCRefPtr<ZCChatMessage> ReadMessage(ZIInputStream& stream);
};
