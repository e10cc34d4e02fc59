#include "ZCAuthorizerAnswer.h"

#include "ZCByteReader.h"

#include <cstring>
#include <utility>

const char* const ZAUTH_UNKNOWN_ERROR_TEXT = "Unknown Network Error!";

namespace {

// Not folded away as a dead store: the ticket must not linger in freed memory.
void Wipe(uint8_t* bytes, size_t count) {
    volatile uint8_t* p = bytes;
    while (count--)
        *p++ = 0;
}

} // namespace

ZCAuthorizerAnswer::~ZCAuthorizerAnswer() {
    Wipe(ticket, sizeof ticket);
}

void ZCAuthorizerAnswer::Clear() {
    kind = ZCAuthorizerAnswerKind::None;
    failureText.clear();
    address = 0;
    port = 0;
    Wipe(ticket, sizeof ticket);
}

void ZCAuthorizerAnswer::Fail(std::string text) {
    Clear();
    kind = ZCAuthorizerAnswerKind::Failure;
    failureText = std::move(text);
}

void ZCAuthorizerAnswer::Parse(const void* data, size_t length) {
    Clear();
    if (!data || length == 0)
        return;
    ZCByteReader reader(data, length);
    reader.ReadUInt16();
    uint8_t replyKind = reader.ReadUInt8();
    if (!reader.Ok()) {
        Fail(ZAUTH_UNKNOWN_ERROR_TEXT);
        return;
    }
    if (replyKind == ZAUTH_KIND_FAILURE) {
        // The text is taken as long as it claims to be, up to a NUL inside it; the reply's own
        // NUL after it is not needed.
        uint16_t textLength = reader.ReadUInt16();
        const uint8_t* text = reader.Take(textLength);
        if (!reader.Ok()) {
            Fail(ZAUTH_UNKNOWN_ERROR_TEXT);
            return;
        }
        const void* nul = textLength ? std::memchr(text, 0, textLength) : nullptr;
        size_t used = nul ? static_cast<const uint8_t*>(nul) - text : textLength;
        Fail(std::string(reinterpret_cast<const char*>(text), used));
        return;
    }
    if (replyKind == ZAUTH_KIND_SUCCESS) {
        uint32_t serverAddress = reader.ReadUInt32();
        uint16_t serverPort = reader.ReadUInt16();
        const uint8_t* serverTicket = reader.Take(ZAUTH_TICKET_SIZE);
        // Address 0 names no server: such a reply cannot be used.
        if (!reader.Ok() || serverAddress == 0) {
            Fail(ZAUTH_UNKNOWN_ERROR_TEXT);
            return;
        }
        kind = ZCAuthorizerAnswerKind::Success;
        address = serverAddress;
        port = serverPort;
        std::memcpy(ticket, serverTicket, ZAUTH_TICKET_SIZE);
        return;
    }
    Fail(ZAUTH_UNKNOWN_ERROR_TEXT);
}
