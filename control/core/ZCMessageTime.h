// The time an envelope carries: the current UTC clock time read back as if it were local time
// (mktime of gmtime), which is what the other clients of the chat service send and expect.
#pragma once

#include <cstdint>

uint32_t ZCMessageTimeNow();

// Tests fix the clock, so that envelope bytes are exact; null restores the real one.
using ZCMessageClock = uint32_t (*)();
void ZCSetMessageClock(ZCMessageClock clock);
