// The Preferences' Advanced page in the module's real window: the shortcuts' switches and keys
// as OK writes them and Cancel does not, what is registered after OK, and the idle minutes with
// their ranges. Typing combinations into a key field is in HotKeyCaptureTest.cpp.
#include "BoxWatch.h"
#include "PrefsTestSupport.h"
#include "ZCHotKeySettings.h"

namespace {

using namespace prefstest;
using dlgtest::BoxWatch;

constexpr int kAdvancedTab = 5;
constexpr int kLogoutSwitch = 1052;
constexpr int kLogoutTime = 1015;
constexpr int kLogoutSpin = 1024;
constexpr int kAwaySwitch = 1023;
constexpr int kAwayTime = 1027;
constexpr int kAwaySpin = 1022;

// By hot-key id from 1: each shortcut's switch and key field.
const struct {
    int box;
    int field;
} kShortcuts[ZC_HOT_KEY_COUNT] = {
    {1003, 1001}, {1006, 1034}, {1004, 1002}, {1013, 1008}, {1012, 1033}, {1005, 1010},
    {1011, 1014}, {1016, 1017}, {1018, 1019}, {1020, 1021}, {1025, 1026}, {1028, 1029},
};

constexpr int32_t Packed(UINT key, UINT modifiers) {
    return static_cast<int32_t>(PackHotKey(key, modifiers));
}

class AdvancedPage : public PrefsTest {
protected:
    void TearDown() override {
        ReleaseHotKeys();
        PrefsTest::TearDown();
    }
    // What an OK registered goes again.
    void ReleaseHotKeys() {
        for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id)
            UnregisterHotKey(host.NotifyWindow(), id);
    }
    HWND OpenPage() {
        EXPECT_NE(Open(kAdvancedTab), nullptr);
        return Page(kLogoutSwitch);
    }
    int32_t Key(int id) { return Setting(ZC_HOT_KEY_SETTINGS[id - 1].key)->GetInt(); }
    int32_t Switch(int id) { return Setting(ZC_HOT_KEY_SETTINGS[id - 1].enabled)->GetInt(); }
    bool Registered(int id) { return UnregisterHotKey(host.NotifyWindow(), id) != FALSE; }
};

TEST_F(AdvancedPage, EachKeyShowsAsItsCombinationAndOkWritesIt) {
    const struct {
        int32_t stored;
        const char* shown;
        int32_t saved;
    } keys[] = {
        {Packed('P', MOD_CONTROL | MOD_ALT), "Ctrl+Alt+P", Packed('P', MOD_CONTROL | MOD_ALT)},
        {0x00500000, "", 0}, // no modifier: no hot key
        {Packed(VK_F13, MOD_SHIFT), "Shift+F13", Packed(VK_F13, MOD_SHIFT)},
        {Packed(VK_LWIN, MOD_CONTROL | MOD_SHIFT), "Ctrl+Shift+Left Windows",
         Packed(VK_LWIN, MOD_CONTROL | MOD_SHIFT)},
        {Packed(VK_SHIFT, MOD_CONTROL), "", 0}, // no named key
        {0, "", 0},
    };
    for (const auto& k : keys) {
        Setting("HotKeyActivateDomain")->SetInt(k.stored);
        HWND page = OpenPage();
        EXPECT_EQ(Field(page, 1029), k.shown) << std::hex << k.stored;
        Ok();
        EXPECT_TRUE(Gone());
        EXPECT_EQ(Key(12), k.saved) << std::hex << k.stored;
        EXPECT_EQ(Key(11), Packed('P', MOD_CONTROL | MOD_ALT)) << "every key written";
        ReleaseHotKeys();
    }
}

TEST_F(AdvancedPage, EachSwitchDecidesItsFieldAndWhatIsRegistered) {
    for (int id = 1; id <= static_cast<int>(ZC_HOT_KEY_COUNT); ++id) {
        Setting(ZC_HOT_KEY_SETTINGS[id - 1].key)->SetInt(Packed(VK_F13 + id - 1, MOD_SHIFT));
        HWND page = OpenPage();
        EXPECT_TRUE(IsEnabled(page, kShortcuts[id - 1].field)) << id;
        Check(page, kShortcuts[id - 1].box, false);
        EXPECT_FALSE(IsEnabled(page, kShortcuts[id - 1].field)) << id;
        Cancel();
        EXPECT_TRUE(Gone()) << id;
        EXPECT_EQ(Switch(id), 1) << id << " after Cancel";

        page = OpenPage();
        Check(page, kShortcuts[id - 1].box, false);
        Ok();
        EXPECT_TRUE(Gone()) << id;
        EXPECT_EQ(Switch(id), 0) << id;
        EXPECT_EQ(Key(id), Packed(VK_F13 + id - 1, MOD_SHIFT)) << id << ": the key is kept";
        EXPECT_FALSE(Registered(id)) << id << " is off";
        EXPECT_TRUE(Registered(id == 1 ? 2 : 1)) << id << ": the others are on";
        ReleaseHotKeys();
        Setting(ZC_HOT_KEY_SETTINGS[id - 1].enabled)->SetBool(1);
    }
}

TEST_F(AdvancedPage, OkWritesTheIdleTimesAndCancelNothing) {
    const auto is = [this](const char* setting, int32_t value) {
        return [this, setting, value] { return Setting(setting)->GetInt() == value; };
    };
    ExpectWrittenOnOkOnly(
        {
            {"logout switch", [](HWND p) { Check(p, kLogoutSwitch, false); },
             is("UseAutoLogoutTime", 0)},
            {"away switch", [](HWND p) { Check(p, kAwaySwitch, false); }, is("UseAutoAwayTime", 0)},
            {"logout time", [](HWND p) { Type(p, kLogoutTime, "100"); }, is("AutoLogoutTime", 100)},
            {"away time", [](HWND p) { Type(p, kAwayTime, "1"); }, is("AutoAwayTime", 1)},
        },
        kAdvancedTab, kLogoutSwitch);
    ReleaseHotKeys();
}

TEST_F(AdvancedPage, AnIdleTimeOutOfRangeIsRefusedAfterTheShortcutsAreWritten) {
    const struct {
        int box;
        int field;
        const char* setting;
    } fields[] = {{kLogoutSwitch, kLogoutTime, "AutoLogoutTime"},
                  {kAwaySwitch, kAwayTime, "AutoAwayTime"}};
    for (const auto& f : fields) {
        HWND page = OpenPage();
        const int32_t before = Setting(f.setting)->GetInt();
        Check(page, kShortcuts[10].box, false);
        Type(page, f.field, "101");
        {
            BoxWatch watch(dialog);
            Ok();
            host.PumpUntil([&] { return watch.seen.shown; });
            EXPECT_EQ(watch.seen.caption, "Error") << f.setting;
            EXPECT_TRUE(dlgtest::HasText(watch.seen, "This field is out of range (1 - 100)"))
                << f.setting;
        }
        EXPECT_EQ(SelectedTab(), kAdvancedTab);
        EXPECT_EQ(Switch(11), 0) << f.setting << ": the shortcuts are written already";
        EXPECT_EQ(Setting(f.setting)->GetInt(), before) << f.setting;
        EXPECT_FALSE(Registered(1)) << "nothing registered";
        // Off, the number is saved as 1.
        Check(page, f.box, false);
        Ok();
        EXPECT_TRUE(Gone()) << f.setting;
        EXPECT_EQ(Setting(f.setting)->GetInt(), 1) << f.setting;
        ReleaseHotKeys();
        host.Store().GetCollection().Clear();
    }
}

TEST_F(AdvancedPage, TheSpinsStepTheMinutesWithinOneToAHundred) {
    HWND page = OpenPage();
    const struct {
        int field;
        int spin;
        const char* text;
        bool up;
        const char* after;
    } clicks[] = {
        {kLogoutTime, kLogoutSpin, "30", true, "31"},
        {kLogoutTime, kLogoutSpin, "100", true, "100"},
        {kAwayTime, kAwaySpin, "1", false, "1"},
        {kAwayTime, kAwaySpin, "101", false, "1"},
        {kAwayTime, kAwaySpin, "50", false, "49"},
    };
    for (const auto& c : clicks) {
        Type(page, c.field, c.text);
        ClickSpin(page, c.spin, c.up);
        EXPECT_EQ(Field(page, c.field), c.after) << c.field << " " << c.text;
    }
    // A switch off disables its field and spin.
    Check(page, kAwaySwitch, false);
    EXPECT_FALSE(IsEnabled(page, kAwayTime));
    EXPECT_FALSE(IsEnabled(page, kAwaySpin));
    EXPECT_TRUE(IsEnabled(page, kLogoutTime));
}

} // namespace
