#include "ZCHotKeys.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "ZCDispatcherProtocol.h"

namespace {

struct HotKey {
    const char* enabled; // the switch
    const char* key;     // virtual key << 16 | modifiers (1 Alt, 2 Control, 4 Shift)
};

// By id, from 1.
const HotKey kHotKeys[ZC_HOT_KEY_COUNT] = {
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

} // namespace

void RegisterHotKeys(HWND window, BCPropertyContainer& settings) {
    for (UINT id = 1; id <= ZC_HOT_KEY_COUNT; ++id) {
        const HotKey& hotKey = kHotKeys[id - 1];
        uint32_t value = static_cast<uint32_t>(settings.GetOwnProperty(hotKey.key)->GetInt());
        if (!settings.GetOwnProperty(hotKey.enabled)->GetBool() || value == 0)
            continue;
        // The settings' modifier bits are the system's MOD_ALT, MOD_CONTROL and MOD_SHIFT.
        UINT modifiers = value & (MOD_ALT | MOD_CONTROL | MOD_SHIFT);
        RegisterHotKey(window, static_cast<int>(id), modifiers, value >> 16);
    }
}

void UnregisterHotKeys(HWND window) {
    for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
        UnregisterHotKey(window, id);
}
