// The settings of the twelve hot keys, which the main program registers at its start and the
// Preferences again after OK: by id from 1, the switch that turns each on and its packed key (the
// virtual key in the high 16 bits, the modifiers 1 Alt, 2 Control, 4 Shift in the low 16 bits).
#pragma once

#include "ZCDispatcherProtocol.h"

#include <cstdint>

// The modifier bits of a packed key (the same bits RegisterHotKey takes).
enum : uint32_t {
    ZC_HOT_KEY_ALT = 1,
    ZC_HOT_KEY_CONTROL = 2,
    ZC_HOT_KEY_SHIFT = 4,
};

constexpr uint32_t PackHotKey(uint32_t virtualKey, uint32_t modifiers) {
    return (virtualKey & 0xFFFF) << 16 |
           (modifiers & (ZC_HOT_KEY_ALT | ZC_HOT_KEY_CONTROL | ZC_HOT_KEY_SHIFT));
}

struct ZCHotKeySetting {
    const char* enabled; // on/off
    const char* key;     // the packed key, 0 for none
};

inline constexpr ZCHotKeySetting ZC_HOT_KEY_SETTINGS[ZC_HOT_KEY_COUNT] = {
    {"ActiveShortcutOpenCloseList", "HotKeyActivateOpenCloseList"},
    {"ActiveShortcutOpenCloseChat", "HotKeyActivateOpenCloseChat"},
    {"ActiveShortcutMinMaxList", "HotKeyActivateMinMaxList"},
    {"ActiveShortcutMinMaxChat", "HotKeyActivateMinMaxChat"},
    {"ActiveShortcutSwitchList", "HotKeyActivateSwitchList"},
    {"ActiveShortcutSwitchChat", "HotKeyActivateSwitchChat"},
    {"ActiveShortcutShowHotPlaces", "HotKeyActivateShowHotPlaces"},
    {"ActiveShortcutMainMenu", "HotKeyActivateMainMenu"},
    {"ActiveShortcutOwnerInfo", "HotKeyActivateOwnerInfo"},
    {"ActiveShortcutFloatTolv", "HotKeyActivateFloatTolv"},
    {"ActiveShortcutPrefs", "HotKeyActivatePrefs"},
    {"ActiveShortcutDomain", "HotKeyActivateDomain"},
};
