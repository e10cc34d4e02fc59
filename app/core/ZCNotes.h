// The warning notes and the settings that switch each of them off.
#pragma once

#include <cstdint>

// The Bool setting of the note with that string id, or null for an id that is no note.
const char* ZCNoteSetting(uint32_t stringId);
