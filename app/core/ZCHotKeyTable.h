// The twelve hot keys: which setting switches each on, which holds its key, and how a key is
// packed (the virtual key in the high 16 bits, the modifiers 1 Alt, 2 Control, 4 Shift in the
// low 16 bits).
#pragma once

#include "ZCHotKeySettings.h"

#include <cstdint>
#include <vector>

class BCPropertyContainer;

struct ZCHotKeyChord {
    uint32_t id = 0;
    uint32_t virtualKey = 0;
    uint32_t modifiers = 0;
};

ZCHotKeyChord UnpackHotKey(uint32_t id, uint32_t packed);

// The hot keys to register, by id: each whose switch is on and whose key is not 0.
std::vector<ZCHotKeyChord> HotKeysToRegister(BCPropertyContainer& settings);
