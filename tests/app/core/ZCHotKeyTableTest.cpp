#include "ZCHotKeyTable.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZCHotKeyTable, AKeyHoldsTheVirtualKeyHighAndTheModifiersLow) {
    const struct {
        uint32_t packed;
        uint32_t virtualKey, modifiers;
    } cases[] = {
        {0x500003, 'P', ZC_HOT_KEY_ALT | ZC_HOT_KEY_CONTROL},
        {0x4C0004, 'L', ZC_HOT_KEY_SHIFT},
        {0x700000, 0x70, 0},             // F1 alone
        {0x41FFF1, 'A', ZC_HOT_KEY_ALT}, // bits other than the three are no modifiers
    };
    for (const auto& c : cases) {
        ZCHotKeyChord chord = UnpackHotKey(3, c.packed);
        EXPECT_EQ(chord.id, 3u) << std::hex << c.packed;
        EXPECT_EQ(chord.virtualKey, c.virtualKey) << std::hex << c.packed;
        EXPECT_EQ(chord.modifiers, c.modifiers) << std::hex << c.packed;
    }
    EXPECT_EQ(PackHotKey('P', ZC_HOT_KEY_ALT | ZC_HOT_KEY_CONTROL), 0x500003u);
}

TEST(ZCHotKeyTable, EveryKeyThatIsSwitchedOnAndSetIsRegisteredByItsId) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    std::vector<ZCHotKeyChord> chords = HotKeysToRegister(settings);
    ASSERT_EQ(chords.size(), 12u) << "all twelve by default";
    const uint32_t defaults[12] = {'L', 'C', 'O', 'M', 'S', 'T', 'H', 'A', 'I', 'F', 'P', 'D'};
    for (uint32_t i = 0; i < 12; ++i) {
        EXPECT_EQ(chords[i].id, i + 1);
        EXPECT_EQ(chords[i].virtualKey, defaults[i]) << ZC_HOT_KEY_SETTINGS[i].key;
        EXPECT_EQ(chords[i].modifiers, ZC_HOT_KEY_ALT | ZC_HOT_KEY_CONTROL);
    }
    settings.GetOwnProperty("ActiveShortcutMinMaxList")->SetBool(0);
    settings.GetOwnProperty("HotKeyActivatePrefs")->SetInt(0);
    chords = HotKeysToRegister(settings);
    ASSERT_EQ(chords.size(), 10u);
    for (const ZCHotKeyChord& chord : chords) {
        EXPECT_NE(chord.id, 3u) << "switched off";
        EXPECT_NE(chord.id, 11u) << "no key";
    }
}

} // namespace
