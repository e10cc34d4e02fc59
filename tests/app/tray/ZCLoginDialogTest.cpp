#include "StartFixture.h"

#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "KivTolvHarness.h"
#include "TrayTestSupport.h"
#include "ZCClientApi.h"
#include "ZCLoginDialog.h"
#include "ZCSettingsFile.h"
#include "kivtolv_res.h"

#include <gtest/gtest.h>

#include <ole2.h>

#include <string>
#include <vector>

namespace {

const char kInstallKey[] = "Software\\Velmorane\\Kiv\\Tavelon\\Prefs";
const char kPrompt[] = "Type your public message here: e.g. I seek car collectors";

std::string Text(BCPropertyContainer& settings, const char* path) {
    const char* text = FindPropertyByPath(settings, path)->GetString();
    return text ? text : "";
}

// What a user does to the dialog, from the driver's thread.
std::string FieldText(HWND dialog, int id) {
    char text[512] = "";
    SendMessageA(GetDlgItem(dialog, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}
void Focus(HWND dialog, int id) {
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}
// Into the field, and on to the next, as a user types and tabs.
void Type(HWND dialog, int id, const std::string& text) {
    Focus(dialog, id);
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Focus(dialog, IDC_LOGIN_START_PAGE == id ? IDC_LOGIN_NICKNAME : IDC_LOGIN_START_PAGE);
}
void Click(HWND dialog, int id) {
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}
void Command(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void WaitGone(HWND dialog) {
    const DWORD start = GetTickCount();
    while (IsWindow(dialog) && IsWindowVisible(dialog) && GetTickCount() - start < 10000)
        Sleep(10);
}
// Waits for a message box of this process; null when none came.
kivtest::ShownBox WaitBox() {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
        std::vector<kivtest::ShownBox> boxes = kivtest::MessageBoxesOf(GetCurrentProcessId());
        if (!boxes.empty())
            return boxes.front();
        Sleep(10);
    }
    return kivtest::ShownBox();
}

HWND FindLogin() {
    return kivtest::FindLoginDialogOf(GetCurrentProcessId());
}

class LoginDialog : public ::testing::Test {
protected:
    void SetUp() override {
        OleInitialize(nullptr);
        kivtest::DeleteRegistryValue(kInstallKey, "AutoLaunch");
        SetEnvironmentVariableA("KIVCHOOSER", nullptr);
        settings.GetOwnProperty("NickName")->SetString("alice");
        settings.GetOwnProperty("KivTolvPath")->SetStdString(setup.InstallFolder());
        ASSERT_TRUE(client.Load());
        context.store = &store;
        context.settingsPath = setup.SettingsFile();
        context.client = &client;
        context.openHelp = [this](const std::string& path) { helpOpened.push_back(path); };
    }
    void TearDown() override {
        kivtest::DeleteRegistryValue(kInstallKey, "AutoLaunch");
        SetEnvironmentVariableA("KIVCHOOSER", nullptr);
        OleUninitialize();
    }
    // Shows the dialog until the driver ends it (else it is cancelled); its result.
    INT_PTR Run(const std::function<void(HWND)>& driver) {
        ZCLoginDialog dialog(1001, false, nullptr, context);
        INT_PTR result = -2;
        EXPECT_TRUE(kivtest::DriveModal(
            &FindLogin, driver, [&] { result = dialog.DoModal(); },
            [](HWND window) { PostMessageA(window, WM_COMMAND, IDCANCEL, 0); }))
            << "the dialog showed";
        shown = dialog.State();
        return result;
    }
    bool SettingsFileSaved() const {
        return GetFileAttributesA(setup.SettingsFile().c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    kivtest::ProgramSetup setup;
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    ZCClientApi client;
    ZCLoginContext context;
    ZCLoginState shown;
    std::vector<std::string> helpOpened;
};

TEST_F(LoginDialog, ShowsTheSettings) {
    settings.GetOwnProperty("DefaultSite")->SetString("http://home.test/");
    settings.GetOwnProperty("StartStatus")->SetInt(2);
    settings.GetOwnProperty("ShowLoginDialog")->SetBool(0);
    kivtest::WriteRegistryString(kInstallKey, "AutoLaunch", "yES");
    struct Seen {
        std::string nickname, description, startPage, number;
        LRESULT status, autoLaunch, autoLogin, showUrl, withNumber;
        std::string caption;
    } seen;
    EXPECT_EQ(Run([&](HWND dialog) {
                  char caption[64] = "";
                  GetWindowTextA(dialog, caption, sizeof caption);
                  seen = {FieldText(dialog, IDC_LOGIN_NICKNAME),
                          FieldText(dialog, IDC_LOGIN_DESCRIPTION),
                          FieldText(dialog, IDC_LOGIN_START_PAGE),
                          FieldText(dialog, IDC_LOGIN_NUMBER),
                          SendDlgItemMessageA(dialog, IDC_LOGIN_STATUS, CB_GETCURSEL, 0, 0),
                          SendDlgItemMessageA(dialog, IDC_LOGIN_AUTO_LAUNCH, BM_GETCHECK, 0, 0),
                          SendDlgItemMessageA(dialog, IDC_LOGIN_AUTO_LOGIN, BM_GETCHECK, 0, 0),
                          SendDlgItemMessageA(dialog, IDC_LOGIN_SHOW_URL, BM_GETCHECK, 0, 0),
                          SendDlgItemMessageA(dialog, IDC_LOGIN_WITH_NUMBER, BM_GETCHECK, 0, 0),
                          caption};
                  Command(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(seen.caption, "Kiv Tolv Login");
    EXPECT_EQ(seen.nickname, "alice");
    EXPECT_EQ(seen.description, kPrompt);
    EXPECT_EQ(seen.startPage, "http://home.test/");
    EXPECT_EQ(seen.number, "1001");
    EXPECT_EQ(seen.status, 2);
    EXPECT_EQ(seen.autoLaunch, BST_CHECKED) << "\"AutoLaunch\" is yes, in any case";
    EXPECT_EQ(seen.autoLogin, BST_CHECKED);
    EXPECT_EQ(seen.showUrl, BST_CHECKED);
    EXPECT_EQ(seen.withNumber, BST_CHECKED);
}

TEST_F(LoginDialog, OKSavesWhatWasTyped) {
    EXPECT_EQ(Run([&](HWND dialog) {
                  Type(dialog, IDC_LOGIN_NICKNAME, "  kivbob&co  ");
                  Type(dialog, IDC_LOGIN_DESCRIPTION, "cars & more");
                  Type(dialog, IDC_LOGIN_START_PAGE, "http://start.test/");
                  Click(dialog, IDC_LOGIN_AUTO_LAUNCH);
                  Click(dialog, IDC_LOGIN_AUTO_LOGIN);
                  Click(dialog, IDC_LOGIN_SHOW_URL);
                  Click(dialog, IDC_LOGIN_ANONYMOUS);
                  SendDlgItemMessageA(dialog, IDC_LOGIN_STATUS, CB_SETCURSEL, 3, 0);
                  Command(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Text(settings, "NickName"), "bob&&co");
    EXPECT_EQ(Text(settings, "Description"), "cars && more");
    EXPECT_EQ(Text(settings, "DefaultSite"), "http://start.test/");
    EXPECT_EQ(settings.GetOwnProperty("StartStatus")->GetInt(), 3);
    EXPECT_EQ(settings.GetOwnProperty("LoginWithKivNumber")->GetBool(), 0);
    EXPECT_EQ(settings.GetOwnProperty("ShowLoginDialog")->GetBool(), 0);
    EXPECT_EQ(settings.GetOwnProperty("DontShowWhereWent")->GetBool(), 1);
    std::string autoLaunch;
    EXPECT_TRUE(kivtest::ReadRegistryString(kInstallKey, "AutoLaunch", autoLaunch));
    EXPECT_EQ(autoLaunch, "Yes");
    BCPreferenceStore saved;
    ASSERT_TRUE(LoadStore(saved, setup.SettingsFile())) << "the settings file was saved";
    EXPECT_EQ(Text(saved.GetCollection(), "NickName"), "bob&&co");
}

TEST_F(LoginDialog, TheLaunchSwitchIsWrittenOff) {
    kivtest::WriteRegistryString(kInstallKey, "AutoLaunch", "Yes");
    EXPECT_EQ(Run([&](HWND dialog) {
                  Click(dialog, IDC_LOGIN_AUTO_LAUNCH);
                  Command(dialog, IDOK);
              }),
              IDOK);
    std::string autoLaunch;
    EXPECT_TRUE(kivtest::ReadRegistryString(kInstallKey, "AutoLaunch", autoLaunch));
    EXPECT_EQ(autoLaunch, "No");
}

TEST_F(LoginDialog, ANicknameOfBlanksOrOnlyTheServicesNamesIsRefused) {
    for (const char* nickname : {"   ", "kivVELMORANEkiv"}) {
        std::string boxCaption, boxText;
        bool stayed = false;
        EXPECT_EQ(Run([&](HWND dialog) {
                      Type(dialog, IDC_LOGIN_NICKNAME, nickname);
                      Command(dialog, IDOK);
                      kivtest::ShownBox box = WaitBox();
                      boxCaption = box.caption;
                      boxText = box.text;
                      stayed = IsWindowVisible(dialog) != FALSE;
                      if (box.window)
                          kivtest::AnswerMessageBox(box);
                      WaitGone(box.window);
                      Type(dialog, IDC_LOGIN_NICKNAME, "ok");
                      Command(dialog, IDOK);
                  }),
                  IDOK)
            << nickname;
        EXPECT_EQ(boxCaption, "Kiv Tolv") << nickname;
        EXPECT_EQ(boxText, "You must type a nickname") << nickname;
        EXPECT_TRUE(stayed) << nickname;
        EXPECT_EQ(Text(settings, "NickName"), "ok") << nickname;
    }
}

TEST_F(LoginDialog, ThePromptIsNeverStored) {
    const struct {
        const char* name;
        const char* stored;
        std::function<void(HWND)> edit;
    } cases[] = {
        {"left alone", "", [](HWND) {}},
        {"'No Description' shows the prompt", "No Description", [](HWND) {}},
        {"emptied to blanks", "old",
         [](HWND dialog) { Type(dialog, IDC_LOGIN_DESCRIPTION, "  "); }},
    };
    for (const auto& c : cases) {
        settings.GetOwnProperty("Description")->SetString(c.stored);
        EXPECT_EQ(Run([&](HWND dialog) {
                      c.edit(dialog);
                      Command(dialog, IDOK);
                  }),
                  IDOK)
            << c.name;
        EXPECT_EQ(Text(settings, "Description"), "") << c.name;
    }
}

TEST_F(LoginDialog, EnterInThePublicMessageFieldKeepsWhatWasTyped) {
    std::string shownWhileTyping;
    EXPECT_EQ(Run([&](HWND dialog) {
                  Focus(dialog, IDC_LOGIN_DESCRIPTION);
                  shownWhileTyping = FieldText(dialog, IDC_LOGIN_DESCRIPTION);
                  SendDlgItemMessageA(dialog, IDC_LOGIN_DESCRIPTION, WM_SETTEXT, 0,
                                      reinterpret_cast<LPARAM>("typed, then Enter"));
                  // Enter: the default button's command, the focus stays in the field.
                  Command(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(shownWhileTyping, "") << "the prompt goes when the field takes the focus";
    EXPECT_EQ(Text(settings, "Description"), "typed, then Enter");
}

TEST_F(LoginDialog, ControlCharactersLeaveTheFieldsAtOnce) {
    std::string nickname, page;
    EXPECT_EQ(Run([&](HWND dialog) {
                  Type(dialog, IDC_LOGIN_NICKNAME,
                       "a\tb\x80"
                       "c");
                  Type(dialog, IDC_LOGIN_START_PAGE, "http://x\x01.test/");
                  nickname = FieldText(dialog, IDC_LOGIN_NICKNAME);
                  page = FieldText(dialog, IDC_LOGIN_START_PAGE);
                  Command(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(nickname, "abc");
    EXPECT_EQ(page, "http://x.test/");
}

TEST_F(LoginDialog, CancelWritesNothing) {
    EXPECT_EQ(Run([&](HWND dialog) {
                  Type(dialog, IDC_LOGIN_NICKNAME, "mallory");
                  Click(dialog, IDC_LOGIN_AUTO_LAUNCH);
                  Command(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Text(settings, "NickName"), "alice");
    EXPECT_FALSE(SettingsFileSaved());
    std::string autoLaunch;
    EXPECT_FALSE(kivtest::ReadRegistryString(kInstallKey, "AutoLaunch", autoLaunch));
}

TEST_F(LoginDialog, ADescriptionPresetFillsThePublicMessage) {
    FindPropertyByPath(settings, "DescriptionPreset[2]")->SetString("I like jazz");
    EXPECT_EQ(Run([&](HWND dialog) {
                  PostMessageA(dialog, WM_COMMAND, 2728 + 2, 0);
                  Command(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Text(settings, "Description"), "I like jazz");
}

TEST_F(LoginDialog, TheChooserEditsAnInterestRow) {
    SetEnvironmentVariableA("KIVCHOOSER", "105,soup");
    FindPropertyByPath(settings, "InterestCategory[3]")->SetShort(103);
    FindPropertyByPath(settings, "InterestText[3]")->SetString("vintage");
    EXPECT_EQ(Run([&](HWND dialog) {
                  HWND rows = GetDlgItem(dialog, IDC_LOGIN_INTERESTS);
                  RECT client = {};
                  GetClientRect(rows, &client);
                  const int rowHeight = client.bottom / 4;
                  SendMessageA(rows, WM_LBUTTONDBLCLK, 0,
                               MAKELPARAM(10, rowHeight + rowHeight / 2));
                  Command(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[1]")->GetShort(), 105);
    EXPECT_EQ(Text(settings, "InterestText[1]"), "soup");
    EXPECT_EQ(shown.interests[1].name, "Cooking") << "the list server's name";
    EXPECT_EQ(shown.interests[3].name, "Cars");
    EXPECT_EQ(Text(settings, "InterestText[3]"), "vintage");
}

TEST_F(LoginDialog, TheInterestsCanBeCopiedFromTheClient) {
    setup.client.interests = "Cat0=105\r\nText0=pasta\r\nCat1=0\r\n";
    setup.Apply();
    FindPropertyByPath(settings, "InterestCategory[0]")->SetShort(103);
    EXPECT_EQ(Run([&](HWND dialog) {
                  Command(dialog, IDC_LOGIN_COPY_INTERESTS);
                  Command(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[0]")->GetShort(), 105);
    EXPECT_EQ(Text(settings, "InterestText[0]"), "pasta");
    EXPECT_EQ(shown.interests[0].name, "Cooking");
}

TEST_F(LoginDialog, HelpOpensTheHelpFile) {
    EXPECT_EQ(Run([&](HWND dialog) {
                  Command(dialog, IDC_LOGIN_HELP);
                  Command(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(helpOpened, std::vector<std::string>{setup.InstallFolder() + "\\Help\\Tolv.hlp"});
}

TEST_F(LoginDialog, ThePreferencesSeeTheFieldsAndTheirChangesComeBack) {
    std::string nicknameAtPreferences;
    HWND parentAtPreferences = nullptr;
    context.openPreferences = [&](HWND parent) {
        parentAtPreferences = parent;
        nicknameAtPreferences = Text(settings, "NickName");
        settings.GetOwnProperty("NickName")->SetString("fromprefs");
        settings.SetModified(true);
        return IDOK;
    };
    std::string afterPreferences;
    HWND dialogSeen = nullptr;
    EXPECT_EQ(Run([&](HWND dialog) {
                  dialogSeen = dialog;
                  Type(dialog, IDC_LOGIN_NICKNAME, "typed");
                  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_PREFERENCES, BN_CLICKED),
                               0);
                  afterPreferences = FieldText(dialog, IDC_LOGIN_NICKNAME);
                  Command(dialog, IDOK);
              }),
              IDOK);
    EXPECT_EQ(parentAtPreferences, dialogSeen) << "modal over the dialog";
    EXPECT_EQ(nicknameAtPreferences, "typed") << "the fields are written first";
    EXPECT_EQ(afterPreferences, "fromprefs") << "the dialog reloads";
    EXPECT_EQ(Text(settings, "NickName"), "fromprefs");
    EXPECT_TRUE(SettingsFileSaved());
}

TEST_F(LoginDialog, SetDefaultsInThePreferencesTakesTheClientsIdentity) {
    setup.client.nickname = "fromclient";
    setup.client.interests = "Cat2=107\r\nText2=  bebop  \r\n";
    setup.Apply();
    LRESULT answer = 0;
    EXPECT_EQ(Run([&](HWND dialog) {
                  answer = SendMessageA(dialog, ZM_PREFS_OWNER_INFO, 0, 1);
                  Command(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Text(settings, "NickName"), "fromclient");
    EXPECT_EQ(Text(settings, "PrefsNickName"), "fromclient") << "the saved copy too";
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[2]")->GetShort(), 107);
    EXPECT_EQ(Text(settings, "InterestText[2]"), "bebop");
}

TEST_F(LoginDialog, SetDefaultsWithoutTheClientsAnswerSaysSo) {
    setup.client.failCodes = "1508";
    setup.Apply();
    std::string boxText;
    EXPECT_EQ(Run([&](HWND dialog) {
                  PostMessageA(dialog, ZM_PREFS_OWNER_INFO, 0, 1);
                  kivtest::ShownBox box = WaitBox();
                  boxText = box.text;
                  if (box.window)
                      kivtest::AnswerMessageBox(box);
                  WaitGone(box.window);
                  Command(dialog, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(boxText, "Failed to retrieve owner info");
    EXPECT_EQ(Text(settings, "NickName"), "alice");
}

// The module's Preferences window of this process once it shows; null when it did not come.
HWND WaitForPreferences() {
    HWND preferences = nullptr;
    kivtest::WaitUntil([&] {
        preferences = kivtest::FindWindowOf(GetCurrentProcessId(), [](HWND w) {
            char text[64] = "";
            GetWindowTextA(w, text, sizeof text);
            return IsWindowVisible(w) && std::string(text) == "Preferences";
        });
        return preferences != nullptr;
    });
    return preferences;
}

// The dialog as the start-up shows it.
class StartUpLogin : public StartFixture {
protected:
    void Prepare(ZCDispatcherWindow& made) override { made.SetLoginDialog(nullptr); }
    int StartAnswering(const std::function<void(HWND)>& driver) {
        int result = -2;
        EXPECT_TRUE(kivtest::DriveModal(
            &FindLogin, driver, [&] { result = StartHub(); },
            [](HWND window) { PostMessageA(window, WM_COMMAND, IDCANCEL, 0); }));
        return result;
    }
};

TEST_F(StartUpLogin, OKLogsInWithWhatTheDialogSaved) {
    EXPECT_EQ(StartAnswering([](HWND dialog) {
                  Type(dialog, IDC_LOGIN_NICKNAME, "carol");
                  Command(dialog, IDOK);
              }),
              0);
    EXPECT_TRUE(hub->Session().loggedIn);
    EXPECT_EQ(hub->Identity().nickname, "carol");
}

TEST_F(StartUpLogin, ThePreferencesButtonOpensTheModulesPreferencesOverIt) {
    HWND login = nullptr;
    HWND owner = nullptr;
    EXPECT_EQ(StartAnswering([&](HWND dialog) {
                  login = dialog;
                  Command(dialog, IDC_LOGIN_PREFERENCES);
                  HWND preferences = WaitForPreferences();
                  if (!preferences)
                      return;
                  owner = GetWindow(preferences, GW_OWNER);
                  PostMessageA(preferences, WM_COMMAND, IDOK, 0);
                  WaitGone(preferences);
                  Command(dialog, IDOK);
              }),
              0);
    EXPECT_NE(login, nullptr);
    EXPECT_EQ(owner, login) << "modal over the login dialog";
    EXPECT_NE(GetModuleHandleA("TavDialog.dll"), nullptr) << "loaded until the shutdown";
}

TEST_F(StartUpLogin, ThePreferencesOverItHaveNoRoomToCopyAndTellItOfTheirDefaults) {
    setup.client.nickname = "fromclient";
    setup.Apply();
    bool copyShown = true;
    std::string nicknameAfter;
    EXPECT_EQ(StartAnswering([&](HWND dialog) {
                  Type(dialog, IDC_LOGIN_NICKNAME, "typed");
                  Command(dialog, IDC_LOGIN_PREFERENCES);
                  HWND preferences = WaitForPreferences();
                  if (!preferences)
                      return;
                  copyShown = IsWindowVisible(GetDlgItem(preferences, 1007));
                  SendMessageA(preferences, WM_COMMAND, 1008, 0); // Set Defaults
                  PostMessageA(preferences, WM_COMMAND, IDOK, 0);
                  WaitGone(preferences);
                  nicknameAfter = FieldText(dialog, IDC_LOGIN_NICKNAME);
                  Command(dialog, IDOK);
              }),
              0);
    EXPECT_FALSE(copyShown);
    EXPECT_EQ(nicknameAfter, "fromclient") << "the login dialog took the client's identity";
    EXPECT_EQ(hub->Identity().nickname, "fromclient");
    // OK of the modal Preferences registered the hot keys for the thread; the hub holds them.
    EXPECT_TRUE(UnregisterHotKey(hub->Handle(), 11));
}

TEST_F(StartUpLogin, CancelEndsTheStart) {
    EXPECT_EQ(StartAnswering([](HWND dialog) { Command(dialog, IDCANCEL); }), -1);
    EXPECT_NE(GetFileAttributesA(setup.SettingsFile().c_str()), INVALID_FILE_ATTRIBUTES)
        << "the first run's settings are saved all the same";
}

} // namespace
