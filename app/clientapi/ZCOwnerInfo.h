// The owner's identity and interests as the messaging client gives them (generic codes
// ZAPI_GET_OWNER_INFO and ZAPI_GET_OWNER_INTERESTS).
#pragma once

#include "KivMapi.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct ZCOwnerInfo {
    uint32_t number = 0;
    uint32_t secondId = 0;
    std::string nickname; // empty when the client gave the number's decimal text
};

struct ZCOwnerInterest {
    uint16_t category = 0; // 0 = none
    std::string text;      // empty when the category is 0
};

struct ZCOwnerInterests {
    ZCOwnerInterest slots[ZAPI_OWNER_INTEREST_COUNT];
};

// Each fills out and answers true only when the output holds its whole layout; otherwise out is
// left as it was.
bool ParseOwnerInfo(const void* data, size_t length, ZCOwnerInfo& out);
bool ParseOwnerInterests(const void* data, size_t length, ZCOwnerInterests& out);
