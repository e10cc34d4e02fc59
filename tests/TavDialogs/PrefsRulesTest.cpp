// The Preferences pages' window-free rules: the names of keys and the combinations a key field
// takes, the number fields with their spins, and the folder the sound files are browsed in.
#include "ZCHotKeyText.h"
#include "ZCNumberText.h"
#include "ZCSoundFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t kCtrl = ZC_HOT_KEY_CONTROL;
constexpr uint32_t kAlt = ZC_HOT_KEY_ALT;
constexpr uint32_t kShift = ZC_HOT_KEY_SHIFT;

TEST(HotKeyText, EveryKeyHasItsNameAndTheOthersNone) {
    const struct {
        uint32_t code;
        const char* name;
    } cases[] = {
        {8, "Backspace"},
        {9, "Tab"},
        {12, "Clear"},
        {13, "Return"},
        {19, "Pause"},
        {20, "Capital"},
        {27, "Escape"},
        {32, "Space"},
        {33, "Prior"},
        {34, "Next"},
        {35, "End"},
        {36, "Home"},
        {37, "Left Arrow Key"},
        {38, "Up Arrow Key"},
        {39, "Right Arrow Key"},
        {40, "Down Arrow Key"},
        {41, "Select"},
        {42, "Print"},
        {43, "Execute"},
        {44, "Snapshot"},
        {45, "Insert"},
        {46, "Delete"},
        {47, "Help"},
        {'0', "0"},
        {'9', "9"},
        {'A', "A"},
        {'Z', "Z"},
        {91, "Left Windows"},
        {92, "Right Windows"},
        {93, "Application"},
        {96, "Num 0"},
        {105, "Num 9"},
        {106, "Multiply"},
        {107, "Add"},
        {108, "Separator"},
        {109, "Subtract"},
        {110, "Decimal"},
        {111, "Divide"},
        {112, "F1"},
        {116, "F5"},
        {128, "F17"},
        {135, "F24"},
        {144, "NumLock"},
        {145, "Scroll"},
        // No name: the modifiers themselves, gaps of the table, beyond F24.
        {16, ""},
        {17, ""},
        {18, ""},
        {0, ""},
        {58, ""},
        {64, ""},
        {95, ""},
        {136, ""},
        {255, ""},
        // Only the low 8 bits count.
        {0x100 | 'Q', "Q"},
        {0xFFFFFF00u | 112, "F1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyName(c.code), c.name) << c.code;
}

TEST(HotKeyText, AHotKeyNeedsAModifierAndANamedKey) {
    const struct {
        uint32_t value;
        const char* modifiers;
        const char* text;
    } cases[] = {
        {PackHotKey(116, kCtrl | kShift), "Ctrl+Shift+", "Ctrl+Shift+F5"},
        {PackHotKey('P', kCtrl | kAlt), "Ctrl+Alt+", "Ctrl+Alt+P"},
        {PackHotKey('P', kAlt | kShift | kCtrl), "Ctrl+Alt+Shift+", "Ctrl+Alt+Shift+P"},
        {PackHotKey(8, kShift), "Shift+", "Shift+Backspace"},
        {0x00500000, "", ""},                 // no modifier
        {PackHotKey(17, kCtrl), "Ctrl+", ""}, // no named key
        {kCtrl | 8, "Ctrl+", ""},             // bits other than the three are no modifier
        {0, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotKeyModifierText(c.value), c.modifiers) << std::hex << c.value;
        EXPECT_EQ(HotKeyText(c.value), c.text) << std::hex << c.value;
    }
}

TEST(HotKeyText, AFieldTakesWhatIsPressedWithTheModifiersHeld) {
    // What the user does, one key message after the other: the key and the modifiers then held.
    struct Press {
        uint32_t key;
        uint32_t held;
    };
    const struct {
        const char* what;
        std::vector<Press> presses;
        const char* text;
        uint32_t value;
        bool captured;
    } cases[] = {
        {"Ctrl+Shift+F5",
         {{17, kCtrl}, {16, kCtrl | kShift}, {116, kCtrl | kShift}},
         "Ctrl+Shift+F5",
         0x00740006,
         true},
        {"F5 alone", {{116, 0}}, "", 0, false},
        {"Ctrl+Alt+F17",
         {{17, kCtrl}, {18, kCtrl | kAlt}, {128, kCtrl | kAlt}},
         "Ctrl+Alt+F17",
         0x00800003,
         true},
        {"Ctrl+Scroll Lock", {{17, kCtrl}, {145, kCtrl}}, "Ctrl+Scroll", 0x00910002, true},
        {"Shift+Backspace", {{16, kShift}, {8, kShift}}, "Shift+Backspace", 0x00080004, true},
        {"Ctrl and Alt held", {{17, kCtrl}, {18, kCtrl | kAlt}}, "Ctrl+Alt+", 0x00500003, false},
        // Control let go (its key-up taken while nothing is captured): Alt is left.
        {"Ctrl, Alt, Ctrl up",
         {{17, kCtrl}, {18, kCtrl | kAlt}, {17, kAlt}},
         "Alt+",
         0x00500003,
         false},
        {"a modifier let go alone", {{17, kCtrl}, {17, 0}}, "", 0, false},
        // After a combination a key without modifiers empties the field; it stays captured.
        {"Ctrl+A, then B", {{'A', kCtrl}, {'B', 0}}, "", 0, true},
        {"Ctrl+A, then Ctrl+B", {{'A', kCtrl}, {'B', kCtrl}}, "Ctrl+B", 0x00420002, true},
    };
    for (const auto& c : cases) {
        ZCHotKeyField field;
        SetHotKeyValue(field, 0x00500003);
        field.captured = false; // as a field whose user has begun pressing keys
        for (const Press& press : c.presses)
            CaptureHotKey(field, press.key, press.held);
        EXPECT_EQ(field.text, c.text) << c.what;
        EXPECT_EQ(field.value, c.value) << c.what;
        EXPECT_EQ(field.captured, c.captured) << c.what;
    }
}

TEST(HotKeyText, AStoredValueIsShownOnlyWhenItMakesAHotKey) {
    const struct {
        uint32_t value;
        const char* text;
        uint32_t kept;
    } cases[] = {
        {0x00500003, "Ctrl+Alt+P", 0x00500003},
        {0x00500000, "", 0},
        {PackHotKey(136, kCtrl), "", 0},
        {0xFFFFFFFF, "Ctrl+Alt+Shift+", 0}, // key 0xFFFF has no name
    };
    for (const auto& c : cases) {
        ZCHotKeyField field;
        SetHotKeyValue(field, c.value);
        EXPECT_EQ(field.text, HotKeyText(c.value)) << std::hex << c.value;
        EXPECT_EQ(field.value, c.kept) << std::hex << c.value;
        EXPECT_EQ(field.captured, c.kept != 0) << std::hex << c.value;
    }
}

TEST(NumberText, OnlyDigitsWithinTheRange) {
    const struct {
        const char* text;
        bool valid;
        int32_t value;
    } cases[] = {
        {"1", true, 1},
        {"40", true, 40},
        {"007", true, 7},
        {"0", false, 0},
        {"41", false, 0},
        {"", false, 0},
        {"5x", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"-3", false, 0},
        {"+3", false, 0},
        {"99999999999999999999", false, 0},
        {"0000000000000000000000012", true, 12},
    };
    for (const auto& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(NumberInRange(c.text, 1, 40, &value), c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(NumberText, TheSpinStepsWithinTheRange) {
    // The up arrow's delta is -1, the down arrow's 1.
    const struct {
        const char* text;
        int32_t delta;
        bool stepped;
        int32_t value;
    } cases[] = {
        {"10", -1, true, 11}, {"10", 1, true, 9},    {"40", -1, true, 40}, {"1", 1, true, 1},
        {"39", -5, true, 40}, {"120", -1, false, 0}, {"x", -1, false, 0},  {"", 1, false, 0},
    };
    for (const auto& c : cases) {
        int32_t value = -1;
        EXPECT_EQ(SteppedNumber(c.text, c.delta, 1, 40, &value), c.stepped)
            << c.text << " " << c.delta;
        if (c.stepped) {
            EXPECT_EQ(value, c.value) << c.text << " " << c.delta;
        }
    }
}

TEST(SoundFolder, TheClientsFolderWithTheSoundsBelowIt) {
    const std::string longest(ZC_MAX_SOUND_FOLDER - 15, 'd');
    const struct {
        std::string bytes;
        std::string folder;
    } cases[] = {
        {std::string("C:\\Kiv\0", 7), "C:\\Kiv\\KivTolv\\Sounds"},
        // Read without its NUL, or with more after it.
        {"C:\\Kiv", "C:\\Kiv\\KivTolv\\Sounds"},
        {std::string("C:\\A\0junk", 9), "C:\\A\\KivTolv\\Sounds"},
        {std::string("\0", 1), ""},
        {"", ""},
        {longest, longest + "\\KivTolv\\Sounds"},
        {longest + "d", ""}, // would not fit
        {std::string(260, 'x'), ""},
    };
    for (const auto& c : cases) {
        const std::string folder = SoundFolderFromClientPath(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(folder, c.folder) << c.bytes.size();
        EXPECT_LE(folder.size(), ZC_MAX_SOUND_FOLDER);
    }
    EXPECT_EQ(SoundFolderFromClientPath(nullptr, 4), "");
}

} // namespace
