// The Preferences' Sound page in the module's real window: the first sound scheme it makes, what
// OK writes of each switch and Cancel does not, the files chosen with the system's file dialog
// and written at once, the previews played through the module's player, and the number of users
// with its range.
#include "BoxWatch.h"
#include "PrefsTestSupport.h"

#include <commdlg.h>
#include <dlgs.h>

#include <fstream>

namespace {

using namespace prefstest;
using dlgtest::BoxWatch;

constexpr int kSoundTab = 4;
constexpr int kEnableAll = 1053;
constexpr int kUsers = 1000;
constexpr int kUsersSpin = 1039;
constexpr int kSchemes = 1020;
constexpr char kClientKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Kiv.exe";

// The events: their member of a scheme, their switch and their controls.
const struct Event {
    const char* name;
    int check;
    int browse;
    int preview;
} kEvents[] = {
    {"ConnectSite", 1012, 1038, 1040},    {"EnteringSite", 1013, 1045, 1046},
    {"HotPlace", 1014, 1041, 1042},       {"Info", 1015, 1048, 1047},
    {"Minimize", 1016, 1043, 1044},       {"Maximize", 1031, 1032, 1033},
    {"SendChat", 1022, 1023, 1024},       {"GetChat", 1034, 1035, 1037},
    {"SendGetPrivate", 1025, 1026, 1027}, {"ChatBeep", 1028, 1029, 1030},
};
const Event& kGetChat = kEvents[7];

std::vector<std::string> g_played;
void __cdecl RecordPlayed(const char* file) {
    g_played.push_back(file ? file : "(null)");
}

std::string TempFolder() {
    char path[MAX_PATH] = "";
    GetTempPathA(sizeof path, path);
    std::string folder(path);
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

class SoundPage : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        g_played.clear();
        ASSERT_TRUE(host.SetSoundPreview(&RecordPlayed));
    }
    void TearDown() override {
        host.SetSoundPreview(nullptr);
        PrefsTest::TearDown();
    }
    HWND OpenPage() {
        EXPECT_NE(Open(kSoundTab), nullptr);
        return Page(kEnableAll);
    }
    // One scheme whose GetChat file is the one given.
    void OneScheme(const std::string& getChat) {
        Setting("Sound[0].SchemeName")->SetStdString("Kiv Tolv");
        Setting("Sound[0].GetChat")->SetStdString(getChat);
        Setting("SelectedSoundScheme")->SetInt(0);
    }
    int SchemeCount() { return Setting("Sound")->GetCount(); }
};

TEST_F(SoundPage, WithoutASchemeTheFirstIsMadeAtOnce) {
    Setting("SoundEnableConnectSite")->SetBool(0);
    ASSERT_EQ(SchemeCount(), 0);
    HWND page = OpenPage();
    EXPECT_EQ(SendDlgItemMessageA(page, kSchemes, CB_GETCOUNT, 0, 0), 0) << "shown next time";
    Cancel();
    EXPECT_TRUE(Gone());
    ASSERT_EQ(SchemeCount(), 1);
    EXPECT_EQ(Text("Sound[0].SchemeName"), "Kiv Tolv");
    EXPECT_EQ(Setting("SoundEnableConnectSite")->GetInt(), 1);

    page = OpenPage();
    EXPECT_EQ(SendDlgItemMessageA(page, kSchemes, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendDlgItemMessageA(page, kSchemes, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Field(page, kSchemes), "Kiv Tolv");
    EXPECT_FALSE(IsEnabled(page, kSchemes)) << "it only shows the scheme in use";
    EXPECT_EQ(SchemeCount(), 1);
}

TEST_F(SoundPage, OkWritesEachSwitchAndCancelNothing) {
    std::vector<std::pair<int, std::string>> boxes = {{kEnableAll, "EnableAllSounds"}};
    for (const Event& event : kEvents)
        boxes.push_back({event.check, std::string("SoundEnable") + event.name});
    std::vector<PageEdit> edits;
    for (const auto& box : boxes) {
        edits.push_back({box.second, [box](HWND p) { Check(p, box.first, false); },
                         [this, box] { return Setting(box.second.c_str())->GetInt() == 0; }});
    }
    edits.push_back({"users", [](HWND p) { Type(p, kUsers, "33"); },
                     [this] { return Setting("SoundEnteringSiteNumber")->GetInt() == 33; }});
    ExpectWrittenOnOkOnly(edits, kSoundTab, kEnableAll);
}

TEST_F(SoundPage, PreviewWantsAFileAndPlaysItThroughThePlayer) {
    OneScheme("");
    Setting("Sound[0].Info")->SetStdString("C:\\sounds\\info.wav");
    HWND page = OpenPage();
    EXPECT_TRUE(IsEnabled(page, kGetChat.browse));
    EXPECT_FALSE(IsEnabled(page, kGetChat.preview)) << "no file";
    EXPECT_TRUE(IsEnabled(page, 1047)) << "Info has one";
    Press(page, 1047);
    EXPECT_EQ(g_played, std::vector<std::string>{"C:\\sounds\\info.wav"});

    Check(page, 1015, false);
    EXPECT_FALSE(IsEnabled(page, 1048));
    EXPECT_FALSE(IsEnabled(page, 1047));
    Check(page, 1015, true);
    EXPECT_TRUE(IsEnabled(page, 1047));
    // The entering sound's switch goes with the number of users.
    Check(page, 1013, false);
    EXPECT_FALSE(IsEnabled(page, kUsers));
    EXPECT_FALSE(IsEnabled(page, kUsersSpin));
}

TEST_F(SoundPage, AMissingSchemeHasNoFilesNoBrowseAndThePreferencesStillOpen) {
    OneScheme("C:\\sounds\\chat.wav");
    Setting("SelectedSoundScheme")->SetInt(3);
    HWND page = OpenPage();
    ASSERT_NE(page, nullptr);
    // A file chosen there would have no scheme to go into.
    for (const Event& event : kEvents) {
        EXPECT_FALSE(IsEnabled(page, event.browse)) << event.name;
        EXPECT_FALSE(IsEnabled(page, event.preview)) << event.name;
    }
    Check(page, kGetChat.check, false);
    Check(page, kGetChat.check, true);
    EXPECT_FALSE(IsEnabled(page, kGetChat.browse)) << "nor after its switch";
    Press(page, kGetChat.preview);
    EXPECT_EQ(g_played, std::vector<std::string>{""}) << "a file of no scheme is none";
}

TEST_F(SoundPage, BrowseWritesTheChosenFileAtOnce) {
    OneScheme("");
    // Where the messaging client is, as its installer registers it, with its sounds below.
    const std::string client = TempFolder() + "\\kivclient";
    const std::string sounds = client + "\\KivTolv\\Sounds";
    CreateDirectoryA(client.c_str(), nullptr);
    CreateDirectoryA((client + "\\KivTolv").c_str(), nullptr);
    CreateDirectoryA(sounds.c_str(), nullptr);
    const std::string wave = sounds + "\\chat.wav";
    std::ofstream(wave, std::ios::binary) << "RIFF";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kClientKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(client.c_str()),
                   static_cast<DWORD>(client.size() + 1));
    RegCloseKey(key);

    HWND page = OpenPage();
    std::string folder;
    std::string filter;
    bool readOnlyShown = true;
    DuringModals({InDialog("Open",
                           [&](HWND open) {
                               char path[MAX_PATH] = "";
                               SendMessageA(open, CDM_GETFOLDERPATH, sizeof path,
                                            reinterpret_cast<LPARAM>(path));
                               folder = path;
                               filter = WindowText(GetDlgItem(open, cmb1));
                               readOnlyShown = IsWindowVisible(GetDlgItem(open, chx1));
                               HWND name = GetDlgItem(open, edt1);
                               if (!name)
                                   name = GetDlgItem(open, cmb13);
                               SetWindowTextA(name, wave.c_str());
                               PostMessageA(open, WM_COMMAND, IDOK, 0);
                           })},
                 [&] { Press(page, kGetChat.browse); });
    EXPECT_EQ(folder, sounds);
    EXPECT_EQ(filter, "Sounds (*.wav)");
    EXPECT_FALSE(readOnlyShown);
    EXPECT_EQ(Text("Sound[0].GetChat"), wave);
    EXPECT_TRUE(IsEnabled(page, kGetChat.preview));
    Press(page, kGetChat.preview);
    EXPECT_EQ(g_played, std::vector<std::string>{wave});
    Cancel();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Text("Sound[0].GetChat"), wave) << "kept whatever the Preferences' end";

    // Cancelled, the file dialog changes nothing.
    Setting("Sound[0].ConnectSite")->SetStdString("C:\\start.wav");
    page = OpenPage();
    DuringModals({InDialog("Open", [](HWND open) { PostMessageA(open, WM_COMMAND, IDCANCEL, 0); })},
                 [&] { Press(page, kEvents[0].browse); });
    EXPECT_EQ(Text("Sound[0].ConnectSite"), "C:\\start.wav");
    EXPECT_EQ(Text("Sound[0].GetChat"), wave);

    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kClientKey);
    DeleteFileA(wave.c_str());
}

TEST_F(SoundPage, TheNumberOfUsersIsCheckedOnlyWhileItsSoundIsOn) {
    OneScheme("");
    Setting("SoundEnteringSiteNumber")->SetInt(8);
    HWND page = OpenPage();
    EXPECT_EQ(Field(page, kUsers), "8");
    ClickSpin(page, kUsersSpin, true);
    EXPECT_EQ(Field(page, kUsers), "9");
    Type(page, kUsers, "0");
    {
        BoxWatch watch(dialog);
        Ok();
        host.PumpUntil([&] { return watch.seen.shown; });
        EXPECT_EQ(watch.seen.caption, "Error");
        EXPECT_TRUE(dlgtest::HasText(watch.seen, "This field is out of range (1 - 40)"));
    }
    EXPECT_EQ(SelectedTab(), kSoundTab);
    EXPECT_EQ(Setting("SoundEnteringSiteNumber")->GetInt(), 8);
    Check(page, 1013, false);
    {
        BoxWatch watch(dialog);
        Ok();
        EXPECT_TRUE(Gone());
        EXPECT_FALSE(watch.seen.shown);
    }
    EXPECT_EQ(Setting("SoundEnteringSiteNumber")->GetInt(), 1);
}

} // namespace
