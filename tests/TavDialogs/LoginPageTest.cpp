// The Preferences' Login page in the module's real window: what it shows of the settings and
// the registry, what OK writes, the nickname it refuses, and the presets written at once.
#include "BoxWatch.h"
#include "BCRegistry.h"
#include "PrefsTestSupport.h"

#include <functional>

namespace {

using namespace prefstest;
using dlgtest::BoxWatch;

// The page's controls.
constexpr int kNickname = 1000;
constexpr int kAutoLogin = 1001;
constexpr int kMessage = 1005;
constexpr int kEditPreset = 1011;
constexpr int kWithNumber = 1015;
constexpr int kAnonymous = 1016;
constexpr int kStartPage = 1017;
constexpr int kStatus = 1018;
constexpr int kPresets = 1019;
constexpr int kAutoLaunch = 1029;
// The preset dialog's fields.
constexpr int kPresetLabel = 1000;
constexpr int kPresetMessage = 1005;

constexpr char kPrefsKey[] = "Software\\Velmorane\\Kiv\\Tavelon\\Prefs";

std::string AutoLaunchValue() {
    char text[64] = "";
    return RegReadString(HKEY_CURRENT_USER, kPrefsKey, "", "AutoLaunch", text, sizeof text)
               ? text
               : "(none)";
}

void SetAutoLaunchValue(const char* text) {
    if (text) {
        RegWriteString(HKEY_CURRENT_USER, kPrefsKey, "", "AutoLaunch", text);
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPrefsKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, "AutoLaunch");
        RegCloseKey(key);
    }
}

std::string ComboText(HWND page, int id, int index) {
    char text[256] = "";
    SendDlgItemMessageA(page, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(text));
    return text;
}

class LoginPage : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        SetAutoLaunchValue("Yes");
        Setting("DescriptionPreset[3]")->SetStdString("I seek jazz fans");
        Setting("DescriptionPresetName[3]")->SetStdString("Jazz");
        Setting("NickName")->SetStdString("Sam");
    }
    HWND OpenPage() {
        EXPECT_NE(Open(), nullptr);
        return Page(kLoginPage);
    }
};

TEST_F(LoginPage, ShowsTheSettingsAndTheLaunchSwitch) {
    Setting("LoginWithKivNumber")->SetBool(0);
    Setting("ShowLoginDialog")->SetBool(0);
    Setting("StartStatus")->SetInt(2);
    Setting("DefaultSite")->SetStdString("http://start.test/");
    Setting("Description")->SetStdString("my own words");
    SetAutoLaunchValue("yes");
    HWND page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsWindowVisible(page)) << "the page of tab 0";
    EXPECT_FALSE(IsChecked(page, kWithNumber));
    EXPECT_TRUE(IsChecked(page, kAnonymous));
    EXPECT_EQ(Field(page, kNickname), "Sam");
    EXPECT_TRUE(IsChecked(page, kAutoLaunch)) << "\"yes\" counts, without regard to case";
    EXPECT_TRUE(IsChecked(page, kAutoLogin));
    EXPECT_EQ(SendDlgItemMessageA(page, kStatus, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(ComboText(page, kStatus, 4), "Free For Games");
    EXPECT_EQ(Field(page, kStartPage), "http://start.test/");
    // A message that no preset holds is the user's own, after the twenty presets.
    EXPECT_EQ(SendDlgItemMessageA(page, kPresets, CB_GETCOUNT, 0, 0), 21);
    EXPECT_EQ(SendDlgItemMessageA(page, kPresets, CB_GETCURSEL, 0, 0), 20);
    EXPECT_EQ(ComboText(page, kPresets, 20), "User Defined");
    EXPECT_EQ(ComboText(page, kPresets, 3), "Jazz");
    EXPECT_EQ(Field(page, kMessage), "my own words");

    // Choosing a preset shows its message; loading again adds no second "User Defined".
    Select(page, kPresets, 3);
    EXPECT_EQ(Field(page, kMessage), "I seek jazz fans");
    Press(dialog, 1007); // the copy of the room's information loads the page again
    EXPECT_EQ(SendDlgItemMessageA(page, kPresets, CB_GETCOUNT, 0, 0), 21);
    EXPECT_EQ(SendDlgItemMessageA(page, kPresets, CB_GETCURSEL, 0, 0), 20);
    EXPECT_EQ(Field(page, kMessage), "my own words");
}

TEST_F(LoginPage, AMessageThatIsAPresetSelectsIt) {
    Setting("Description")->SetStdString("I seek jazz fans");
    HWND page = OpenPage();
    EXPECT_EQ(SendDlgItemMessageA(page, kPresets, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessageA(page, kPresets, CB_GETCOUNT, 0, 0), 20);
    EXPECT_EQ(Field(page, kMessage), "I seek jazz fans");
}

TEST_F(LoginPage, TheLaunchSwitchComesFromTheRegistry) {
    SetAutoLaunchValue(nullptr);
    HWND page = OpenPage();
    EXPECT_FALSE(IsChecked(page, kAutoLaunch)) << "no value: off at the first load";
    DestroyWindow(dialog);

    SetAutoLaunchValue("Yes");
    page = OpenPage();
    // Each load reads the value again (the copy button loads the page); one that cannot be
    // read leaves the switch as it was.
    const struct {
        const char* value;
        bool checked;
    } loads[] = {{nullptr, true}, {"No", false}, {nullptr, false}, {"YES", true}};
    for (const auto& load : loads) {
        SetAutoLaunchValue(load.value);
        Press(dialog, 1007);
        EXPECT_EQ(IsChecked(page, kAutoLaunch), load.checked) << (load.value ? load.value : "none");
    }
    Setting("AutoLaunch")->SetInt(0);
    SetAutoLaunchValue(nullptr);
    Press(dialog, 1008);
    EXPECT_EQ(AutoLaunchValue(), "Yes") << "Set Defaults writes the default";
    EXPECT_TRUE(IsChecked(page, kAutoLaunch));
}

TEST_F(LoginPage, OkWritesTheNicknameFilteredWithItsAmpersandsDoubled) {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"MyKivNick", "MyNick"},
        {"Tom & Jerry", "Tom && Jerry"},
        {"Tom && Jerry", "Tom && Jerry"},
        {"a&&&b", "a&&&b"},
        {"  Ann  ", "Ann"},
        {"VelmoraneFan", "Fan"},
        {"x&", "x&&"},
    };
    for (const auto& c : cases) {
        HWND page = OpenPage();
        Type(page, kNickname, c.typed);
        Ok();
        EXPECT_TRUE(Gone()) << c.typed;
        EXPECT_EQ(Text("NickName"), c.saved) << c.typed;
    }
}

TEST_F(LoginPage, ANicknameOfTheServicesNamesOnlyIsRefused) {
    for (const char* typed : {"kivkiv", "velKIVmorane", "   "}) {
        host.ClearLogs();
        HWND page = OpenPage();
        Choose(page, kWithNumber, kAnonymous, kAnonymous);
        Type(page, kStartPage, "http://not.saved/");
        Type(page, kNickname, typed);
        const std::string startPage = Text("DefaultSite");
        {
            BoxWatch watch(dialog);
            Ok();
            host.PumpUntil([&] { return watch.seen.shown; });
            EXPECT_TRUE(watch.seen.shown) << typed;
            EXPECT_EQ(watch.seen.caption, "Error") << typed;
            EXPECT_TRUE(dlgtest::HasText(watch.seen, "You must type a nickname")) << typed;
        }
        EXPECT_TRUE(IsWindow(dialog)) << typed << ": the dialog stays open";
        EXPECT_EQ(SelectedTab(), 0) << typed;
        EXPECT_EQ(GetFocus(), GetDlgItem(page, kNickname)) << typed;
        EXPECT_EQ(Text("NickName"), "Sam") << typed;
        EXPECT_EQ(Setting("LoginWithKivNumber")->GetInt(), 0) << typed << ": written before";
        EXPECT_EQ(Text("DefaultSite"), startPage) << typed << ": not after";
        EXPECT_TRUE(host.NotifyLog().empty()) << typed;
        EXPECT_TRUE(Notices(ZM_PREFS_CLOSED).empty()) << typed;
        DestroyWindow(dialog);
        Setting("LoginWithKivNumber")->SetBool(1);
    }
}

TEST_F(LoginPage, OkWritesEveryFieldAndCancelNothing) {
    struct Field {
        const char* what;
        std::function<void(HWND)> edit;
        std::function<bool(LoginPage&)> saved;
    };
    const Field fields[] = {
        {"anonymously", [](HWND p) { Choose(p, kWithNumber, kAnonymous, kAnonymous); },
         [](LoginPage& t) { return t.Setting("LoginWithKivNumber")->GetInt() == 0; }},
        {"status", [](HWND p) { Select(p, kStatus, 3); },
         [](LoginPage& t) { return t.Setting("StartStatus")->GetInt() == 3; }},
        {"start page", [](HWND p) { Type(p, kStartPage, "http://start.test/"); },
         [](LoginPage& t) { return t.Text("DefaultSite") == "http://start.test/"; }},
        {"auto-login", [](HWND p) { Check(p, kAutoLogin, true); },
         [](LoginPage& t) { return t.Setting("ShowLoginDialog")->GetInt() == 0; }},
        {"auto launch off", [](HWND p) { Check(p, kAutoLaunch, false); },
         [](LoginPage& t) {
             return AutoLaunchValue() == "No" && t.Setting("AutoLaunch")->GetInt() == 0;
         }},
        {"a preset", [](HWND p) { Select(p, kPresets, 3); },
         [](LoginPage& t) {
             return t.Text("Description") == "I seek jazz fans" &&
                    t.Setting("DescriptionPresetNum")->GetInt() == 3;
         }},
    };
    for (const Field& f : fields) {
        HWND page = OpenPage();
        f.edit(page);
        Cancel();
        EXPECT_TRUE(Gone()) << f.what;
        EXPECT_FALSE(f.saved(*this)) << f.what << " is not written on Cancel";
        EXPECT_EQ(AutoLaunchValue(), "Yes") << f.what;

        page = OpenPage();
        f.edit(page);
        Ok();
        EXPECT_TRUE(Gone()) << f.what;
        EXPECT_TRUE(f.saved(*this)) << f.what;
        EXPECT_EQ(Text("NickName"), "Sam") << f.what;
        host.Store().GetCollection().Clear();
        SetAutoLaunchValue("Yes");
        Setting("DescriptionPreset[3]")->SetStdString("I seek jazz fans");
        Setting("NickName")->SetStdString("Sam");
    }
}

TEST_F(LoginPage, OkWithoutAnEditWritesNothingOfThePage) {
    HWND page = OpenPage();
    ASSERT_NE(page, nullptr);
    Press(dialog, 1008); // Set Defaults
    // What the page shows is not what it would write.
    Setting("DefaultSite")->SetStdString("http://probe.test/");
    Setting("NickName")->SetStdString("probe");
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Text("DefaultSite"), "http://probe.test/");
    EXPECT_EQ(Text("NickName"), "probe");
}

TEST_F(LoginPage, ControlCharactersAreTakenOutAsTheyAreTyped) {
    HWND page = OpenPage();
    HWND nickname = GetDlgItem(page, kNickname);
    Type(page, kNickname, "abcd");
    SendMessageA(nickname, EM_SETSEL, 2, 2);
    SendMessageA(nickname, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\x01\x9D"));
    EXPECT_EQ(Field(page, kNickname), "ab\x9D"
                                      "cd")
        << "0x9D is no control character";
    DWORD start = 0, end = 0;
    SendMessageA(nickname, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u) << "the caret stays before what followed it";
    EXPECT_EQ(end, 3u);
    Type(page, kStartPage, "http://a.test/\tx\n");
    EXPECT_EQ(Field(page, kStartPage), "http://a.test/x");
    Ok();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Text("NickName"), "ab\x9D"
                                "cd");
    EXPECT_EQ(Text("DefaultSite"), "http://a.test/x");
}

TEST_F(LoginPage, AnEditedPresetIsWrittenAtOnce) {
    const struct {
        int index;
        bool labelEnabled;
    } cases[] = {{3, true}, {20, false}};
    for (const auto& c : cases) {
        Setting("Description")->SetStdString("my own words");
        HWND page = OpenPage();
        Select(page, kPresets, c.index);
        bool labelEnabled = !c.labelEnabled;
        std::string shownMessage, shownLabel;
        // The preset dialog runs modal over the page.
        DuringModal(
            [&] {
                HWND preset = TavDialogHost::FindDialog("Public Message Preset");
                if (!preset)
                    return false;
                labelEnabled = IsWindowEnabled(GetDlgItem(preset, kPresetLabel));
                shownMessage = Field(preset, kPresetMessage);
                shownLabel = Field(preset, kPresetLabel);
                SetDlgItemTextA(preset, kPresetMessage, "new words");
                if (labelEnabled)
                    SetDlgItemTextA(preset, kPresetLabel, "New");
                PostMessageA(preset, WM_COMMAND, IDOK, 0);
                return true;
            },
            [&] { Press(page, kEditPreset); });

        EXPECT_EQ(labelEnabled, c.labelEnabled) << c.index;
        EXPECT_EQ(shownMessage, c.index == 3 ? "I seek jazz fans" : "my own words") << c.index;
        EXPECT_EQ(shownLabel, c.index == 3 ? "Jazz" : "User Defined") << c.index;
        EXPECT_EQ(Field(page, kMessage), "new words") << c.index;
        EXPECT_EQ(SendDlgItemMessageA(page, kPresets, CB_GETCURSEL, 0, 0), c.index);
        EXPECT_EQ(ComboText(page, kPresets, c.index), c.index == 3 ? "New" : "User Defined")
            << c.index;
        Cancel();
        EXPECT_TRUE(Gone());
        if (c.index == 3) {
            EXPECT_EQ(Text("DescriptionPreset[3]"), "new words") << "kept after Cancel";
            EXPECT_EQ(Text("DescriptionPresetName[3]"), "New");
        }
        EXPECT_EQ(Text("Description"), "my own words") << "the message waits for OK";
    }
}

} // namespace
