// The bytes of the WM_COPYDATA records that the frames send to the hub, apart
// from the sending: ZCD_SEND_ROOM_MESSAGE (a room envelope), ZCD_SEND_USER_MESSAGE (u32
// addressee's room id, u32 room selector, room envelope), ZCD_ROOM_KEEPALIVE (room name, NUL)
// and ZCD_MAIL_TO (address, NUL). The own information is ZCOwnInfoRecord. Each maker answers
// an empty vector when the record cannot be made.
#pragma once

#include "ZCMessageEnvelope.h"

#include <string>

std::vector<uint8_t> ZCRoomMessageRecord(const ZCMessageEnvelope& envelope);
std::vector<uint8_t> ZCUserMessageRecord(uint32_t addresseeId, uint32_t selector,
                                         const ZCMessageEnvelope& envelope);
// A text record: the text up to its first NUL, and one NUL.
std::vector<uint8_t> ZCTextRecord(const std::string& text);
