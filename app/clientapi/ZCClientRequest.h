// The input bytes of the generic calls that carry data to the messaging client.
#pragma once

#include "KivMapi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// ZAPI_SEND_SERVICE_PACKET: the header, then the payload when the whole packet stays within
// ZAPI_MAX_SERVICE_PACKET bytes. A payload that does not fit is left off, and the header still
// says that one was meant to follow.
std::vector<uint8_t> BuildServicePacket(uint32_t kind, const void* payload, size_t payloadLength);

// ZAPI_OPEN_URL. Empty when the address is null or too long for its 16-bit length.
std::vector<uint8_t> BuildOpenUrlInput(const char* address);

// ZAPI_IS_IN_CONTACTS, ZAPI_ADD_CONTACT and ZAPI_SHOW_USER_INFO.
std::vector<uint8_t> BuildNumberInput(uint32_t number);
