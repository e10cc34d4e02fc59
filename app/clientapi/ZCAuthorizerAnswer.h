// What the program takes from a ZCAuthorizerReply (notification ZAPI_NOTIFY_SERVICE_REPLY).
#pragma once

#include "KivMapi.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The failure text of a reply that does not hold what its kind needs.
extern const char* const ZAUTH_UNKNOWN_ERROR_TEXT; // "Unknown Network Error!"

enum class ZCAuthorizerAnswerKind {
    None,    // length 0: nothing to do
    Failure, // failureText says why
    Success, // address, port and ticket
};

// Holds the ticket, a credential: not copyable, and wiped when destroyed.
class ZCAuthorizerAnswer {
public:
    ZCAuthorizerAnswer() = default;
    ~ZCAuthorizerAnswer();
    ZCAuthorizerAnswer(const ZCAuthorizerAnswer&) = delete;
    ZCAuthorizerAnswer& operator=(const ZCAuthorizerAnswer&) = delete;

    // Replaces what this holds with the reading of the reply's bytes.
    void Parse(const void* data, size_t length);

    ZCAuthorizerAnswerKind kind = ZCAuthorizerAnswerKind::None;
    std::string failureText;
    uint32_t address = 0; // first number of the dotted form in the most significant byte
    uint16_t port = 0;
    uint8_t ticket[ZAUTH_TICKET_SIZE] = {};

private:
    void Clear();
    void Fail(std::string text);
};
