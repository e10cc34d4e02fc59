// The module's Preferences window as a whole: its six pages, OK with the hot keys it registers
// and the notices in their order, a page that refuses its value, "Set Defaults", the copy of the
// room's information, the modal and the modeless dialog, its place behind the active browser,
// and pages that cannot be built.
#include "BoxWatch.h"
#include "BCRegistry.h"
#include "PrefsTestSupport.h"

#include <functional>

namespace {

using namespace prefstest;
using dlgtest::BoxWatch;
using Log = std::vector<std::string>;

constexpr int kCopyOwnInfo = 1007;
constexpr int kSetDefaults = 1008;
constexpr int kNickname = 1000;
constexpr char kPrefsKey[] = "Software\\Velmorane\\Kiv\\Tavelon\\Prefs";

// Chords no other test of this prefix takes: Control, Alt and Shift with a function key.
constexpr uint32_t kAllModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT;
constexpr int32_t Chord(UINT key) {
    return static_cast<int32_t>(key << 16 | kAllModifiers);
}

// Whether anyone holds the chord, asked as another program would.
bool ChordTaken(int32_t chord, DWORD& error) {
    if (RegisterHotKey(nullptr, 0x7000, chord & 0xFFFF, static_cast<UINT>(chord) >> 16)) {
        UnregisterHotKey(nullptr, 0x7000);
        error = 0;
        return false;
    }
    error = GetLastError();
    return true;
}

std::string TabText(HWND dialog, int index) {
    char text[64] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendDlgItemMessageA(dialog, kTabStrip, TCM_GETITEMA, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&item));
    return text;
}

int TabImage(HWND dialog, int index) {
    TCITEMA item = {};
    item.mask = TCIF_IMAGE;
    SendDlgItemMessageA(dialog, kTabStrip, TCM_GETITEMA, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

class PreferencesDialog : public PrefsTest {};

TEST_F(PreferencesDialog, SixPagesEachOfItsTemplateOnItsTab) {
    // Each page by a control only its template holds.
    const struct {
        const char* tab;
        int control;
    } pages[] = {{"Login", 1069},   {"Interests", 1068}, {"General", 1058},
                 {"Privacy", 1054}, {"Sound", 1036},     {"Advanced", 1052}};
    for (int tab = 0; tab < 6; ++tab) {
        ASSERT_NE(Open(tab), nullptr) << tab;
        EXPECT_EQ(SendDlgItemMessageA(dialog, kTabStrip, TCM_GETITEMCOUNT, 0, 0), 6);
        EXPECT_EQ(SelectedTab(), tab);
        for (int i = 0; i < 6; ++i) {
            HWND page = Page(pages[i].control);
            ASSERT_NE(page, nullptr) << pages[i].tab;
            EXPECT_EQ(TabText(dialog, i), pages[i].tab);
            EXPECT_EQ(TabImage(dialog, i), i);
            EXPECT_EQ(IsWindowVisible(page) != FALSE, i == tab) << pages[i].tab << " on " << tab;
        }
        auto images = reinterpret_cast<HIMAGELIST>(
            SendDlgItemMessageA(dialog, kTabStrip, TCM_GETIMAGELIST, 0, 0));
        EXPECT_EQ(ImageList_GetImageCount(images), 6);
        EXPECT_NE(SendMessageA(dialog, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_TRUE(GetWindowLongA(dialog, GWL_STYLE) & WS_MINIMIZEBOX) << "modeless";
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kCopyOwnInfo))) << "modeless";
        DestroyWindow(dialog);
    }
}

TEST_F(PreferencesDialog, OkRegistersTheHotKeysAndTellsTheMainProgramAfterCancelBefore) {
    Setting("ActiveShortcutPrefs")->SetBool(1);
    Setting("HotKeyActivatePrefs")->SetInt(Chord(VK_F13));
    Setting("ActiveShortcutShowHotPlaces")->SetBool(0);
    Setting("HotKeyActivateShowHotPlaces")->SetInt(Chord(VK_F14));
    Setting("ActiveShortcutDomain")->SetBool(1);
    Setting("HotKeyActivateDomain")->SetInt(0);
    // What the notification window knew when the dialog's end reached it.
    Log knownAtNotice;
    bool windowAtNotice = false;
    host.onMessage = [&](const TavDialogHost::Message& m, LRESULT&) {
        if (m.message == ZM_PREFS_CLOSED) {
            knownAtNotice = host.NotifyLog();
            windowAtNotice = IsWindow(dialog);
        }
        return false;
    };

    ASSERT_NE(Open(4), nullptr);
    // A chord held from before goes: each id is registered anew.
    ASSERT_TRUE(RegisterHotKey(host.NotifyWindow(), 7, kAllModifiers, VK_F15));
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(host.NotifyLog(), (Log{"1 PrefsClosed 1", "1 deleted"}));
    EXPECT_EQ(Notices(ZM_PREFS_CLOSED), std::vector<LPARAM>{1});
    EXPECT_EQ(knownAtNotice, (Log{"1 PrefsClosed 1", "1 deleted"})) << "told the object first";
    EXPECT_FALSE(windowAtNotice) << "the window is gone when the message comes";
    EXPECT_EQ(Setting("lastActivatedPrefsTab")->GetInt(), 4);

    DWORD error = 0;
    EXPECT_TRUE(ChordTaken(Chord(VK_F13), error));
    EXPECT_EQ(error, 1409u) << "ERROR_HOTKEY_ALREADY_REGISTERED";
    EXPECT_TRUE(UnregisterHotKey(host.NotifyWindow(), 11)) << "on the notification window";
    EXPECT_FALSE(ChordTaken(Chord(VK_F14), error)) << "switched off";
    EXPECT_FALSE(ChordTaken(Chord(VK_F15), error)) << "the old chord of id 7";
    EXPECT_FALSE(UnregisterHotKey(host.NotifyWindow(), 12)) << "switched on, but no key";

    host.ClearLogs();
    ASSERT_NE(Open(), nullptr);
    Cancel();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(host.NotifyLog(), (Log{"1 PrefsClosed 2", "1 deleted"}));
    EXPECT_TRUE(knownAtNotice.empty()) << "the message before the object";
    EXPECT_TRUE(windowAtNotice);
    EXPECT_EQ(Setting("lastActivatedPrefsTab")->GetInt(), 4) << "only OK remembers the tab";
}

TEST_F(PreferencesDialog, APageThatRefusesItsValueKeepsTheDialogOpenOnIt) {
    Setting("ActiveShortcutPrefs")->SetBool(1);
    Setting("HotKeyActivatePrefs")->SetInt(Chord(VK_F13));
    SetEnvironmentVariableA("KIVCHOOSER", "107,boats");
    ASSERT_NE(Open(1), nullptr);
    HWND interests = Page(kInterestsPage);
    Check(interests, 1014, true); // row 2 gets an interest
    Type(Page(kLoginPage), kNickname, "kiv");
    {
        BoxWatch watch(dialog);
        Ok();
        host.PumpUntil([&] { return watch.seen.shown; });
        EXPECT_TRUE(dlgtest::HasText(watch.seen, "You must type a nickname"));
    }
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(SelectedTab(), 0) << "the page that refused";
    EXPECT_TRUE(IsWindowVisible(Page(kLoginPage)));
    EXPECT_EQ(Setting("InterestCategory[2]")->GetShort(), 0) << "the pages after it wait";
    EXPECT_TRUE(host.NotifyLog().empty());
    EXPECT_TRUE(Notices(ZM_PREFS_CLOSED).empty());
    EXPECT_FALSE(UnregisterHotKey(host.NotifyWindow(), 11)) << "no hot keys yet";

    Type(Page(kLoginPage), kNickname, "kim");
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Text("NickName"), "kim");
    EXPECT_EQ(Setting("InterestCategory[2]")->GetShort(), 107);
    EXPECT_EQ(Setting("lastActivatedPrefsTab")->GetInt(), 0);
    SetEnvironmentVariableA("KIVCHOOSER", nullptr);
}

TEST_F(PreferencesDialog, SetDefaultsKeepsTheNoticesTurnedOffAndTellsWhoOpenedIt) {
    const auto changeSettings = [this] {
        Setting("ShowBeepNote")->SetBool(0);
        Setting("ShowDomainIdentityWarning")->SetBool(0);
        Setting("NickName")->SetStdString("Bob");
        Setting("SoundEnteringSiteNumber")->SetInt(7);
        Setting("AutoLaunch")->SetBool(0);
        RegWriteString(HKEY_CURRENT_USER, kPrefsKey, "", "AutoLaunch", "No");
    };
    const auto expectDefaults = [this](const char* how) {
        EXPECT_EQ(Setting("ShowBeepNote")->GetInt(), 0) << how;
        EXPECT_EQ(Setting("ShowDomainIdentityWarning")->GetInt(), 0) << how;
        EXPECT_EQ(Setting("ShowLockNote")->GetInt(), 1) << how;
        EXPECT_EQ(Text("NickName"), "") << how;
        EXPECT_EQ(Setting("SoundEnteringSiteNumber")->GetInt(), 10) << how << ": also off the page";
        EXPECT_EQ(Setting("AutoLaunch")->GetInt(), 1) << how;
        char value[16] = "";
        RegReadString(HKEY_CURRENT_USER, kPrefsKey, "", "AutoLaunch", value, sizeof value);
        EXPECT_STREQ(value, "Yes") << how;
    };

    // Modeless: the notification window hears of it; the pages show the defaults.
    changeSettings();
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Field(Page(kLoginPage), kNickname), "Bob");
    Press(dialog, kSetDefaults);
    expectDefaults("modeless");
    EXPECT_EQ(Notices(ZM_PREFS_OWNER_INFO), std::vector<LPARAM>{1});
    EXPECT_EQ(Field(Page(kLoginPage), kNickname), "");
    DestroyWindow(dialog);

    // Modal: the parent hears of it; there is no room's information to copy.
    changeSettings();
    host.ClearLogs();
    IPropertySet* settings = host.NewSettings();
    bool copyShown = true;
    int32_t result = 7;
    DuringModal(
        [&] {
            HWND modal = TavDialogHost::FindDialog("Preferences");
            if (!modal)
                return false;
            copyShown = IsWindowVisible(GetDlgItem(modal, kCopyOwnInfo));
            EXPECT_FALSE(GetWindowLongA(modal, GWL_STYLE) & WS_MINIMIZEBOX);
            SendMessageA(modal, WM_COMMAND, kSetDefaults, 0);
            PostMessageA(modal, WM_COMMAND, IDCANCEL, 0);
            return true;
        },
        [&] { result = host.Module().DoModalPreferences(host.NotifyWindow(), settings, 0); });
    settings->Release();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(copyShown);
    expectDefaults("modal");
    EXPECT_EQ(Notices(ZM_PREFS_OWNER_INFO), std::vector<LPARAM>{1}) << "to the parent";
    EXPECT_TRUE(Notices(ZM_PREFS_CLOSED).empty());
}

TEST_F(PreferencesDialog, TheCopyOfTheRoomsInformationReloadsLoginAndInterests) {
    host.onMessage = [&](const TavDialogHost::Message& m, LRESULT&) {
        if (m.message == ZM_PREFS_OWNER_INFO && m.lParam == 0) {
            // What the main program copies from the last active chat room.
            Setting("NickName")->SetStdString("fromroom");
            Setting("InterestCategory[1]")->SetShort(102);
            Setting("InterestText[1]")->SetStdString("golf");
        }
        return false;
    };
    ASSERT_NE(Open(), nullptr);
    Press(dialog, kCopyOwnInfo);
    EXPECT_EQ(Notices(ZM_PREFS_OWNER_INFO), std::vector<LPARAM>{0});
    EXPECT_EQ(Field(Page(kLoginPage), kNickname), "fromroom");
    EXPECT_TRUE(IsChecked(Page(kInterestsPage), 1013));
    EXPECT_NE(Field(Page(kInterestsPage), 1017).find(" - golf"), std::string::npos);
}

TEST_F(PreferencesDialog, DeactivatedItFallsBehindTheActiveBrowser) {
    HWND browser = CreateWindowExA(0, "STATIC", "browser", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(Open(), nullptr);
    const struct {
        LRESULT answer;
        bool behindBrowser;
    } cases[] = {{reinterpret_cast<LRESULT>(browser), true}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        host.ClearLogs();
        host.activeFrameAnswer = c.answer;
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageA(dialog, WM_ACTIVATE, WA_INACTIVE, 0);
        EXPECT_EQ(Notices(ZM_GET_ACTIVE_FRAME).size(), 1u) << c.answer;
        EXPECT_FALSE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) << c.answer;
        if (c.behindBrowser) {
            EXPECT_EQ(GetWindow(browser, GW_HWNDNEXT), dialog);
        }
    }
    // Activated, it asks nothing.
    host.ClearLogs();
    SendMessageA(dialog, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(host.NotifyMessages().empty());
    DestroyWindow(browser);
}

TEST_F(PreferencesDialog, PagesThatCannotBeBuiltEndTheDialog) {
    // Settings without the interests: the Interests page cannot be made.
    ZCPropertyAccessFilter filter;
    filter.Set("InterestCategory", 0);
    IPropertySet* settings = host.NewSettings(&filter);
    EXPECT_EQ(host.Module().DoModalPreferences(host.NotifyWindow(), settings, 0), 3);
    ZIPrefsNotify* notify = host.NewNotify(5);
    EXPECT_EQ(host.Module().CreatePreferences(host.NotifyWindow(), settings, notify, 0), nullptr);
    EXPECT_TRUE(host.NotifyLog().empty()) << "the notification object stays the caller's";
    EXPECT_TRUE(host.NotifyMessages().empty());
    EXPECT_EQ(host.CanUnload(), 1);
    EXPECT_EQ(TavDialogHost::FindDialog("Preferences"), nullptr);
    notify->DeletingDestructor(ZC_DELETE_MEMORY);
    settings->Release();
}

// A page whose settings cannot be read ends the dialog as one that cannot be built; one whose
// settings become unreadable later writes nothing of what it could not show.
TEST_F(PreferencesDialog, APageThatCannotLoadEndsTheDialogAndSavesNothing) {
    constexpr int32_t kChord = Chord(VK_F14);
    Setting("HotKeyActivatePrefs")->SetInt(kChord);
    Setting("UseAutoLogoutTime")->SetBool(0);
    ZCPropertyAccessFilter filter;
    filter.Set("AutoLogoutTime", ZCPropertyAccessFilter::kWritable);
    IPropertySet* settings = host.NewSettings(&filter);
    int32_t result = 0;
    // A dialog that opens all the same is cancelled, so that the case ends.
    DuringModal(
        [] {
            HWND opened = TavDialogHost::FindDialog("Preferences");
            if (opened)
                PostMessageA(opened, WM_COMMAND, IDCANCEL, 0);
            return opened != nullptr;
        },
        [&] { result = host.Module().DoModalPreferences(host.NotifyWindow(), settings, 5); });
    EXPECT_EQ(result, 3);
    ZIPrefsNotify* notify = host.NewNotify(5);
    dialog = host.Module().CreatePreferences(host.NotifyWindow(), settings, notify, 5);
    EXPECT_EQ(dialog, nullptr);
    if (dialog)
        DestroyWindow(dialog);
    else
        notify->DeletingDestructor(ZC_DELETE_MEMORY);
    EXPECT_EQ(TavDialogHost::FindDialog("Preferences"), nullptr);
    EXPECT_EQ(host.CanUnload(), 1);
    EXPECT_EQ(Setting("HotKeyActivatePrefs")->GetInt(), kChord);

    // Readable at the start; unreadable when "Set Defaults" loads the pages again.
    filter.Set("AutoLogoutTime",
               ZCPropertyAccessFilter::kReadable | ZCPropertyAccessFilter::kWritable);
    notify = host.NewNotify(6);
    dialog = host.Module().CreatePreferences(host.NotifyWindow(), settings, notify, 5);
    ASSERT_NE(dialog, nullptr);
    filter.Set("AutoLogoutTime", ZCPropertyAccessFilter::kWritable);
    Press(dialog, kSetDefaults);
    const int32_t reset = Setting("HotKeyActivatePrefs")->GetInt();
    ASSERT_NE(reset, kChord);
    ASSERT_EQ(Setting("UseAutoLogoutTime")->GetInt(), 1);
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Setting("HotKeyActivatePrefs")->GetInt(), reset) << "not the field's old key";
    EXPECT_EQ(Setting("UseAutoLogoutTime")->GetInt(), 1);
    settings->Release();
}

} // namespace
