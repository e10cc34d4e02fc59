// Every code of a chat message the chat frame control knows, for the harnesses that make or
// check messages of each.
#pragma once

#include "ZCMessageCodes.h"

#include <cstddef>

inline constexpr uint16_t kFuzzMessageCodes[] = {ZMSG_CHAT,
                                                 ZMSG_BEEP,
                                                 ZMSG_WHISPER,
                                                 ZMSG_CHAT_OPEN,
                                                 ZMSG_CHAT_CLOSED,
                                                 ZMSG_NUMBER_REQUEST,
                                                 ZMSG_NUMBER_DATA_REQUEST,
                                                 ZMSG_NUMBER_SENT,
                                                 ZMSG_NUMBER_DECLINED,
                                                 ZMSG_NUMBER_ACCEPTED};
inline constexpr size_t kFuzzMessageCodeCount =
    sizeof kFuzzMessageCodes / sizeof kFuzzMessageCodes[0];
