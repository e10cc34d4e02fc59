#include "HubFixture.h"
#include "StartFixture.h"

#include "BCPropertyValue.h"
#include "KivTolvHarness.h"
#include "ZCHotKeyTable.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Another program trying the chord: false when someone holds it.
bool ChordFree(const ZCHotKeyChord& chord, DWORD* error = nullptr) {
    const int probeId = 0x7000 + static_cast<int>(chord.id);
    if (!RegisterHotKey(nullptr, probeId, chord.modifiers, chord.virtualKey)) {
        if (error)
            *error = GetLastError();
        return false;
    }
    UnregisterHotKey(nullptr, probeId);
    return true;
}

class HotKeysDispatched : public HubFixture {};

TEST_F(HotKeysDispatched, EachHotKeyGoesToTheActiveFrameByItsId) {
    HWND frame = CreateWindowExA(0, "STATIC", "browser", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr);
    hub->SetActiveFrame(frame);
    control.ClearCalls();
    for (WPARAM id = 1; id <= ZC_HOT_KEY_COUNT; ++id)
        EXPECT_EQ(Send(WM_HOTKEY, id, 0), 1) << "hot key " << id;
    std::vector<RecordingFrameControl::Call> calls = control.Executed(ZX_HOT_KEY);
    ASSERT_EQ(calls.size(), ZC_HOT_KEY_COUNT);
    for (uint32_t i = 0; i < ZC_HOT_KEY_COUNT; ++i) {
        EXPECT_EQ(calls[i].browser, frame) << "hot key " << i + 1;
        EXPECT_EQ(calls[i].parameter, static_cast<int32_t>(i + 1));
    }
    hub->SetActiveFrame(nullptr);
    DestroyWindow(frame);
}

TEST_F(HotKeysDispatched, AHotKeyWithoutAnActiveFrameDoesNothing) {
    control.ClearCalls();
    EXPECT_EQ(Send(WM_HOTKEY, 3, 0), 1);
    EXPECT_TRUE(control.Calls().empty());
}

class HotKeysRegistered : public StartFixture {
protected:
    // The settings file the start-up loads: the login dialog off, and what the test changes.
    void SaveSettings(void (*change)(BCPropertyContainer&)) {
        BCPreferenceStore saved;
        saved.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
        change(saved.GetCollection());
        ASSERT_TRUE(SaveStore(saved, setup.SettingsFile()));
    }
};

TEST_F(HotKeysRegistered, EachSwitchedOnKeyIsHeldFromTheStartToTheEnd) {
    SaveSettings([](BCPropertyContainer& settings) {
        settings.GetOwnProperty("ActiveShortcutMinMaxList")->SetBool(0);
        settings.GetOwnProperty("HotKeyActivatePrefs")->SetInt(0);
        // Another chord for the domain room: Shift+F2.
        settings.GetOwnProperty("HotKeyActivateDomain")
            ->SetInt(static_cast<int32_t>(PackHotKey(VK_F2, ZC_HOT_KEY_SHIFT)));
    });
    BCPreferenceStore defaults;
    std::vector<ZCHotKeyChord> chords = HotKeysToRegister(defaults.GetCollection());
    ASSERT_EQ(chords.size(), ZC_HOT_KEY_COUNT);
    chords[11] = UnpackHotKey(12, PackHotKey(VK_F2, ZC_HOT_KEY_SHIFT));

    ASSERT_EQ(StartHub(), 0);
    for (const ZCHotKeyChord& chord : chords) {
        const bool held = chord.id != 3 && chord.id != 11;
        DWORD error = 0;
        EXPECT_EQ(!ChordFree(chord, &error), held) << "hot key " << chord.id;
        if (held) {
            EXPECT_EQ(error, static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED))
                << "hot key " << chord.id;
        }
    }
    SendMessageA(hub->Handle(), ZM_QUIT, 0, 0);
    for (const ZCHotKeyChord& chord : chords)
        EXPECT_TRUE(ChordFree(chord)) << "hot key " << chord.id << " given back";
}

TEST_F(HotKeysRegistered, AKeyThatAnotherProgramHoldsIsLeftOut) {
    const ZCHotKeyChord prefs = UnpackHotKey(11, 0x500003);
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7100, prefs.modifiers, prefs.virtualKey));
    EXPECT_EQ(StartHub(), 0) << "the start goes on";
    const ZCHotKeyChord list = UnpackHotKey(1, 0x4C0003);
    EXPECT_FALSE(ChordFree(list)) << "the others are held";
    UnregisterHotKey(nullptr, 0x7100);
}

TEST_F(HotKeysRegistered, ChordsTheThreadHeldGoToTheHubWindow) {
    // As the Preferences that the login dialog runs modal leave them: for the thread.
    const ZCHotKeyChord prefs = UnpackHotKey(11, 0x500003);
    ASSERT_TRUE(RegisterHotKey(nullptr, 11, prefs.modifiers, prefs.virtualKey));
    ASSERT_EQ(StartHub(), 0);
    EXPECT_FALSE(UnregisterHotKey(nullptr, 11)) << "no longer the thread's";
    EXPECT_TRUE(UnregisterHotKey(hub->Handle(), 11)) << "the hub's, whose presses it handles";
}

TEST_F(HotKeysRegistered, PressingTheChordActsOnTheActiveFrame) {
    ASSERT_EQ(StartHub(), 0);
    HWND frame = CreateWindowExA(0, "STATIC", "browser", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr);
    hub->SetActiveFrame(frame);
    // Control, Alt and O: "MinMaxList", hot key 3.
    INPUT keys[6] = {};
    const WORD order[3] = {VK_CONTROL, VK_MENU, 'O'};
    for (int i = 0; i < 3; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = order[i];
        keys[5 - i].type = INPUT_KEYBOARD;
        keys[5 - i].ki.wVk = order[i];
        keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ASSERT_EQ(SendInput(6, keys, sizeof(INPUT)), 6u);
    char handle[16];
    snprintf(handle, sizeof handle, "0x%08lX",
             static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(frame)));
    const std::string line = std::string("Execute ") + handle + " 1100 3 ";
    EXPECT_TRUE(kivtest::WaitUntil([&] {
        for (const std::string& logged : setup.ControlLog()) {
            if (logged.compare(0, line.size(), line) == 0)
                return true;
        }
        return false;
    })) << line;
    hub->SetActiveFrame(nullptr);
    DestroyWindow(frame);
}

} // namespace
