// What a key field of the Advanced page shows and keeps: the names of keys and modifiers, and the
// combination a key press makes with the modifiers held. A hot-key value is packed as the main
// program registers it: the virtual key in the high word, the modifier bits in the low word.
#pragma once

#include "ZCHotKeySettings.h"

#include <cstdint>
#include <string>

// The name of the key of the code's low 8 bits; empty for a key without one (the modifiers
// among them).
std::string VirtualKeyName(uint32_t code);
// "Ctrl+", "Alt+", "Shift+" for the value's modifier bits, in this order.
std::string HotKeyModifierText(uint32_t value);
// The modifiers and the key's name; empty unless the value has a modifier and a named key.
std::string HotKeyText(uint32_t value);

// A key field: its text, its value and whether a whole combination has been taken.
struct ZCHotKeyField {
    std::string text;
    uint32_t value = 0;
    bool captured = false;
};

// The field shows the value when it makes a hot key; otherwise it is emptied.
void SetHotKeyValue(ZCHotKeyField& field, uint32_t value);
// A key pressed (or a modifier let go) with those modifiers held: without a modifier the field
// is emptied; with one it shows the modifiers and the key's name, and a named key completes the
// combination.
void CaptureHotKey(ZCHotKeyField& field, uint32_t key, uint32_t modifiers);
