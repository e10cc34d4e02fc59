#include "ZCHotKeyTable.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"

namespace {

constexpr uint32_t kModifierBits = ZC_HOT_KEY_ALT | ZC_HOT_KEY_CONTROL | ZC_HOT_KEY_SHIFT;

} // namespace

ZCHotKeyChord UnpackHotKey(uint32_t id, uint32_t packed) {
    ZCHotKeyChord chord;
    chord.id = id;
    chord.virtualKey = packed >> 16;
    chord.modifiers = packed & kModifierBits;
    return chord;
}

std::vector<ZCHotKeyChord> HotKeysToRegister(BCPropertyContainer& settings) {
    std::vector<ZCHotKeyChord> chords;
    for (uint32_t id = 1; id <= ZC_HOT_KEY_COUNT; ++id) {
        const ZCHotKeySetting& setting = ZC_HOT_KEY_SETTINGS[id - 1];
        const uint32_t packed =
            static_cast<uint32_t>(settings.GetOwnProperty(setting.key)->GetInt());
        if (settings.GetOwnProperty(setting.enabled)->GetBool() && packed != 0)
            chords.push_back(UnpackHotKey(id, packed));
    }
    return chords;
}
