// Key combinations pressed into a key field of the Preferences' Advanced page: real key input
// (SendInput), since the field reads the modifiers from the keyboard's state; what it shows,
// what OK writes and registers. The field needs the keyboard focus: a desktop test.
#include "PrefsTestSupport.h"
#include "ZCHotKeySettings.h"

namespace {

using namespace prefstest;

constexpr int kAdvancedTab = 5;
constexpr int kPrefsField = 1026; // "Show Preferences:", hot key 11
constexpr int kPrefsBox = 1025;

// The keys pressed in order and let go in the opposite order.
void PressKeys(const std::vector<WORD>& keys) {
    std::vector<INPUT> input;
    for (WORD key : keys) {
        INPUT down = {};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        input.push_back(down);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT up = {};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        input.push_back(up);
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
}

bool AllUp(const std::vector<WORD>& keys) {
    for (WORD key : keys) {
        if (GetKeyState(key) < 0)
            return false;
    }
    return true;
}

class HotKeyCapture : public PrefsTest {
protected:
    void TearDown() override {
        for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
            UnregisterHotKey(host.NotifyWindow(), id);
        PrefsTest::TearDown();
    }
    // The Advanced page shown, with the focus in the field.
    HWND FocusField(int id) {
        EXPECT_NE(Open(kAdvancedTab), nullptr);
        HWND field = GetDlgItem(Page(kPrefsBox), id);
        SetForegroundWindow(dialog);
        SetFocus(field);
        host.PumpUntil([&] { return GetFocus() == field; });
        EXPECT_EQ(GetFocus(), field);
        return field;
    }
    // Another program's try at the chord.
    static bool ChordTaken(uint32_t packed) {
        if (RegisterHotKey(nullptr, 0x7000, packed & 0xFFFF, packed >> 16)) {
            UnregisterHotKey(nullptr, 0x7000);
            return false;
        }
        return true;
    }
};

TEST_F(HotKeyCapture, ACombinationShowsItsKeysAndIsStoredPacked) {
    const uint32_t kStored = PackHotKey('P', ZC_HOT_KEY_CONTROL | ZC_HOT_KEY_ALT);
    const struct {
        const char* what;
        std::vector<WORD> keys;
        const char* text;
        uint32_t value;
    } cases[] = {
        {"Ctrl+Shift+F5", {VK_CONTROL, VK_SHIFT, VK_F5}, "Ctrl+Shift+F5", 0x00740006},
        {"F5", {VK_F5}, "", 0},
        {"Ctrl+Alt+F17", {VK_CONTROL, VK_MENU, VK_F17}, "Ctrl+Alt+F17", 0x00800003},
        {"Ctrl+Scroll Lock", {VK_CONTROL, VK_SCROLL}, "Ctrl+Scroll", 0x00910002},
        {"Backspace", {VK_BACK}, "", 0},
        {"Shift+Backspace", {VK_SHIFT, VK_BACK}, "Shift+Backspace", 0x00080004},
        {"Alt+Escape", {VK_MENU, VK_ESCAPE}, "Alt+Escape", 0x001B0001},
        // Modifiers alone show what is held; the stored key stays.
        {"Ctrl and Alt alone", {VK_CONTROL, VK_MENU}, "Ctrl+Alt+", kStored},
    };
    for (const auto& c : cases) {
        Setting("HotKeyActivatePrefs")->SetInt(static_cast<int32_t>(kStored));
        HWND field = FocusField(kPrefsField);
        EXPECT_EQ(WindowText(field), "Ctrl+Alt+P") << c.what;
        PressKeys(c.keys);
        EXPECT_TRUE(host.PumpUntil([&] { return WindowText(field) == c.text && AllUp(c.keys); }))
            << c.what << ": " << WindowText(field);
        EXPECT_TRUE(IsWindow(dialog)) << c.what << ": the keys are the field's, not the dialog's";
        Ok();
        EXPECT_TRUE(Gone()) << c.what;
        EXPECT_EQ(static_cast<uint32_t>(Setting("HotKeyActivatePrefs")->GetInt()), c.value)
            << c.what;
        // Registered again after OK, for the notification window.
        if (c.value != 0) {
            EXPECT_TRUE(ChordTaken(c.value)) << c.what;
            EXPECT_TRUE(UnregisterHotKey(host.NotifyWindow(), 11)) << c.what;
        } else {
            EXPECT_FALSE(UnregisterHotKey(host.NotifyWindow(), 11)) << c.what;
        }
        for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
            UnregisterHotKey(host.NotifyWindow(), id);
    }
}

TEST_F(HotKeyCapture, TabAloneMovesOnAndShiftTabIsTaken) {
    HWND field = FocusField(kPrefsField);
    PressKeys({VK_TAB});
    EXPECT_TRUE(host.PumpUntil([&] { return GetFocus() != field && AllUp({VK_TAB}); }));
    EXPECT_EQ(WindowText(field), "Ctrl+Alt+P");

    SetFocus(field);
    PressKeys({VK_SHIFT, VK_TAB});
    EXPECT_TRUE(host.PumpUntil([&] {
        return WindowText(field) == "Shift+Tab" && AllUp({VK_SHIFT, VK_TAB});
    }));
    EXPECT_EQ(GetFocus(), field);
    // Typed letters never reach the field as text.
    PressKeys({'Q'});
    EXPECT_TRUE(host.PumpUntil([&] { return WindowText(field).empty() && AllUp({'Q'}); }));
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("HotKeyActivatePrefs")->GetInt(), 0);
}

} // namespace
