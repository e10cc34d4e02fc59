#include "ZCHotKeys.h"

#include "ZCHotKeyTable.h"

// The settings' modifier bits are the system's.
static_assert(ZC_HOT_KEY_ALT == MOD_ALT && ZC_HOT_KEY_CONTROL == MOD_CONTROL &&
                  ZC_HOT_KEY_SHIFT == MOD_SHIFT,
              "packed modifiers are RegisterHotKey's");

void RegisterHotKeys(HWND window, BCPropertyContainer& settings) {
    // The Preferences run modal from the login dialog register their chords for the thread,
    // with no window: those would keep the chords from the window, and their presses would
    // reach no window at all.
    UnregisterHotKeys(nullptr);
    for (const ZCHotKeyChord& chord : HotKeysToRegister(settings))
        RegisterHotKey(window, static_cast<int>(chord.id), chord.modifiers, chord.virtualKey);
}

void UnregisterHotKeys(HWND window) {
    for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
        UnregisterHotKey(window, id);
}
