// The hub and the dialogs module: the module loaded by name from the program's folder, the
// Preferences and Vuv Irevud windows it opens, the identity settings those windows commit or
// restore, and the module's calls back into the program.
#include "HubFixture.h"
#include "StartFixture.h"

#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "KivTolvHarness.h"
#include "ZCLibrary.h"
#include "ZCRegistryNames.h"
#include "ZCSettingsFile.h"
#include "ZCSoundPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char kPreferences[] = "Preferences";
constexpr char kHotPlaces[] = "Kiv Tolv Most Popular Sites";

std::string Text(BCPropertyContainer& settings, const char* path) {
    const char* text = FindPropertyByPath(settings, path)->GetString();
    return text ? text : "";
}

struct TitleSearch {
    const char* title;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTitled(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TitleSearch*>(param);
    char text[128] = "";
    GetWindowTextA(window, text, sizeof text);
    if (IsWindowVisible(window) && std::string(text) == search->title)
        search->found.push_back(window);
    return TRUE;
}

// The visible top-level windows of this thread with that title.
std::vector<HWND> WindowsTitled(const char* title) {
    TitleSearch search{title, {}};
    EnumThreadWindows(GetCurrentThreadId(), &CollectTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ModuleLoaded() {
    return GetModuleHandleA(kZCDialogModuleFile) != nullptr;
}

class RecordingSoundPlayer : public ZISoundPlayer {
public:
    void Play(const std::string& file) override { played.push_back(file); }
    std::vector<std::string> played;
};

class DialogsOfTheHub : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        hub->SetSoundPlayer(&sound);
    }
    HWND ShowPreferences(HWND frame = nullptr, LPARAM tab = -1) {
        EXPECT_EQ(Send(ZM_SHOW_PREFERENCES, reinterpret_cast<WPARAM>(frame), tab), 1);
        return hub->PreferencesWindow();
    }
    bool Gone(HWND window) {
        return kivtest::WaitUntil([&] { return !IsWindow(window); }, 5000);
    }
    BCPropertyContainer& Settings() { return hub->Settings(); }
    void SetNick(const char* working, const char* saved) {
        Settings().GetOwnProperty("NickName")->SetString(working);
        Settings().GetOwnProperty("PrefsNickName")->SetString(saved);
    }

    RecordingSoundPlayer sound;
};

TEST_F(DialogsOfTheHub, TheModuleIsLoadedByItsFullPathAndFreedAgain) {
    ZCDialogModuleBinding binding(*hub);
    EXPECT_FALSE(ModuleLoaded());
    ASSERT_TRUE(binding.Load());
    EXPECT_TRUE(binding.Load()) << "once";
    char path[MAX_PATH] = "";
    GetModuleFileNameA(GetModuleHandleA(kZCDialogModuleFile), path, sizeof path);
    EXPECT_EQ(std::string(path), ProgramFolder() + "\\" + kZCDialogModuleFile);
    EXPECT_EQ(binding.Module()->IsHostSet(), 1);
    binding.Unload();
    EXPECT_FALSE(ModuleLoaded());
    EXPECT_EQ(binding.Module(), nullptr);

    // A library that is not there, and one without the entry point, are no module.
    EXPECT_FALSE(binding.Load("NoSuchModule.dll"));
    EXPECT_FALSE(binding.Load("KIVMAPI.dll"));
    EXPECT_FALSE(binding.Loaded());
    HWND window = binding.OpenHotPlacesWindow(hub->Handle());
    EXPECT_NE(window, nullptr) << "loaded on first use";
    EXPECT_TRUE(binding.Loaded());
    DestroyWindow(window);
}

struct ThreadWindows {
    static BOOL CALLBACK Collect(HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }
    static std::vector<HWND> Now() {
        std::vector<HWND> windows;
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&windows));
        return windows;
    }
};

// Without the module the requests do nothing: no window, no message box, no sound.
TEST_F(DialogsOfTheHub, WithoutTheModuleNothingOpensAndNothingIsSaid) {
    hub->DialogModule().SetFileName("NoSuchModule.dll");
    GoOnline();
    const std::vector<HWND> before = ThreadWindows::Now();
    // A box would hold the request up: a thread of the test answers it and says so.
    kivtest::ShownBox box;
    std::thread watch([&] {
        if (kivtest::WaitForMessageBox(GetCurrentProcessId(), box, 3000))
            kivtest::AnswerMessageBox(box);
    });
    Send(ZM_SHOW_PREFERENCES, 0, -1);
    EXPECT_EQ(hub->PreferencesWindow(), nullptr);
    EXPECT_EQ(hub->DialogModule().OpenPreferencesModal(hub->Handle(), Settings(), 0), 0);
    Send(ZM_SHOW_HOT_PLACES, 0, 1);
    EXPECT_EQ(hub->HotPlacesWindow(), nullptr);
    watch.join();
    EXPECT_EQ(box.window, nullptr) << box.text;
    EXPECT_EQ(ThreadWindows::Now(), before) << "no window";
    EXPECT_TRUE(WindowsTitled(kPreferences).empty());
    EXPECT_TRUE(WindowsTitled(kHotPlaces).empty());
    EXPECT_TRUE(sound.played.empty());
    EXPECT_FALSE(ModuleLoaded());
}

TEST_F(DialogsOfTheHub, OnePreferencesWindowComesToTheFront) {
    HWND frame = CreateWindowExA(0, "STATIC", "frame", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND window = ShowPreferences(frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ModuleLoaded());
    EXPECT_EQ(WindowsTitled(kPreferences), std::vector<HWND>{window});
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(control.Executed(ZX_SAVE_INPUT_FONT).size(), 2u) << "before and after it opened";

    ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(ShowPreferences(frame), window);
    EXPECT_FALSE(IsIconic(window)) << "restored";
    EXPECT_EQ(WindowsTitled(kPreferences), std::vector<HWND>{window});
    EXPECT_EQ(control.Executed(ZX_SAVE_INPUT_FONT).size(), 3u);
    for (const auto& call : control.Executed(ZX_SAVE_INPUT_FONT))
        EXPECT_EQ(call.browser, frame);

    // Without a frame no frame is asked.
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Gone(window));
    control.ClearCalls();
    ASSERT_NE(ShowPreferences(nullptr, 2), nullptr);
    EXPECT_TRUE(control.Executed(ZX_SAVE_INPUT_FONT).empty());
    DestroyWindow(frame);
}

TEST_F(DialogsOfTheHub, CancelRestoresTheIdentityAndOkCommitsIt) {
    SetNick("unsaved", "old");
    HWND window = ShowPreferences();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(Settings(), "NickName"), "old") << "opening puts the saved copy back";
    Settings().GetOwnProperty("NickName")->SetString("zed");
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(hub->PreferencesWindow(), nullptr);
    EXPECT_TRUE(Gone(window));
    EXPECT_EQ(Text(Settings(), "NickName"), "old");
    EXPECT_EQ(Text(Settings(), "PrefsNickName"), "old");

    window = ShowPreferences();
    ASSERT_NE(window, nullptr);
    Settings().GetOwnProperty("NickName")->SetString("zed");
    FindPropertyByPath(Settings(), "InterestText[3]")->SetString("jazz");
    SendMessageA(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(hub->PreferencesWindow(), nullptr);
    EXPECT_TRUE(Gone(window));
    EXPECT_EQ(Text(Settings(), "NickName"), "zed");
    EXPECT_EQ(Text(Settings(), "PrefsNickName"), "zed");
    EXPECT_EQ(Text(Settings(), "PrefsInterestText[3]"), "jazz");
    EXPECT_TRUE(ModuleLoaded()) << "the module stays until the shutdown";
}

TEST_F(DialogsOfTheHub, OkWithChangedSettingsTellsEveryFrameInOrder) {
    std::vector<HWND> frames;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1000 + i)));
        ZCFrameRecord record;
        record.browser = reinterpret_cast<ZCWindowId>(frames.back());
        hub->Frames().Add(record);
    }
    const struct {
        const char* how;
        UINT command;
        bool change;
        size_t told;
    } cases[] = {
        {"OK after a change", IDOK, true, 3},
        {"OK without a change", IDOK, false, 0},
        {"Cancel after a change", IDCANCEL, true, 0},
    };
    for (const auto& c : cases) {
        HWND window = ShowPreferences();
        ASSERT_NE(window, nullptr) << c.how;
        Settings().SetModified(false);
        if (c.change)
            Settings().GetOwnProperty("TextMagnify")->SetInt(75);
        control.ClearCalls();
        SendMessageA(window, WM_COMMAND, c.command, 0);
        EXPECT_TRUE(Gone(window)) << c.how;
        std::vector<RecordingFrameControl::Call> told = control.Executed(ZX_PREFS_CHANGED);
        ASSERT_EQ(told.size(), c.told) << c.how;
        for (size_t i = 0; i < told.size(); ++i)
            EXPECT_EQ(told[i].browser, frames[i]) << c.how;
        Settings().GetOwnProperty("TextMagnify")->SetInt(100);
    }
}

TEST_F(DialogsOfTheHub, TheClosedNoticeCopiesTheIdentityOneWayOrTheOther) {
    SetNick("working", "saved");
    EXPECT_EQ(Send(ZM_PREFS_CLOSED, 0, 0), 1);
    EXPECT_EQ(Text(Settings(), "NickName"), "saved");
    SetNick("working", "saved");
    EXPECT_EQ(Send(ZM_PREFS_CLOSED, 0, 1), 1);
    EXPECT_EQ(Text(Settings(), "PrefsNickName"), "working");

    // The last active chat room's information, then the copies.
    HWND frame = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x2000));
    hub->SetActiveFrame(frame);
    SetNick("working", "saved");
    control.ClearCalls();
    EXPECT_EQ(Send(ZM_PREFS_OWNER_INFO, 0, 0), 1);
    std::vector<RecordingFrameControl::Call> asked = control.Executed(ZX_SEND_OWN_INFO);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].browser, frame);
    EXPECT_EQ(Text(Settings(), "PrefsNickName"), "working");
    hub->SetActiveFrame(nullptr);
}

TEST_F(DialogsOfTheHub, VuvIrevudOpensThroughTheModuleWithItsSound) {
    GoOnline();
    FindPropertyByPath(Settings(), "Sound[0].HotPlace")->SetString("C:\\s\\hot.wav");
    EXPECT_EQ(Send(ZM_SHOW_HOT_PLACES, 0, 1), 1);
    HWND window = hub->HotPlacesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowsTitled(kHotPlaces), std::vector<HWND>{window});
    EXPECT_EQ(GetWindow(window, GW_OWNER), hub->Handle());
    EXPECT_EQ(sound.played, std::vector<std::string>{"C:\\s\\hot.wav"});
    EXPECT_EQ(Send(ZM_SHOW_HOT_PLACES, 0, 0), 1);
    EXPECT_EQ(hub->HotPlacesWindow(), window) << "the open one comes back";
    EXPECT_EQ(sound.played.size(), 1u);

    // Closed by the user: the host callback tells the hub.
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Gone(window));
    EXPECT_EQ(hub->HotPlacesWindow(), nullptr);
}

TEST_F(DialogsOfTheHub, TheHostAnswersTheModule) {
    ZCDialogHost host(*hub);
    const std::string key = kZCTavelonPrefsKey;
    std::string folder;
    const bool hadFolder = kivtest::ReadRegistryString(key, kZCInstallDirValue, folder);
    ASSERT_TRUE(kivtest::WriteRegistryString(key, kZCInstallDirValue, "C:\\Kiv Tolv"));
    EXPECT_EQ(host.GetAnimationPath(), "C:\\Kiv Tolv/tolv.avi");
    kivtest::DeleteRegistryValue(key, kZCInstallDirValue);
    EXPECT_EQ(host.GetAnimationPath(), "/tolv.avi");
    if (hadFolder)
        kivtest::WriteRegistryString(key, kZCInstallDirValue, folder);

    HWND window = CreateWindowExA(0, "STATIC", "hot", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  nullptr, nullptr);
    hub->SetHotPlacesOpener([&](HWND) { return window; });
    GoOnline();
    ASSERT_EQ(Send(ZM_SHOW_HOT_PLACES, 0, 1), 1);
    ASSERT_EQ(hub->HotPlacesWindow(), window);
    host.HotPlacesClosed(0);
    EXPECT_EQ(hub->HotPlacesWindow(), nullptr);
    DestroyWindow(window);

    // No client here: the interests stay as they are.
    FindPropertyByPath(Settings(), "InterestText[1]")->SetString("mine");
    host.CopyOwnInterests();
    EXPECT_EQ(Text(Settings(), "InterestText[1]"), "mine");
}

TEST_F(DialogsOfTheHub, TheModuleWindowsGoBeforeTheModule) {
    GoOnline();
    HWND preferences = ShowPreferences();
    ASSERT_NE(Send(ZM_SHOW_HOT_PLACES, 0, 1), 0);
    HWND hotPlaces = hub->HotPlacesWindow();
    ASSERT_NE(preferences, nullptr);
    ASSERT_NE(hotPlaces, nullptr);
    hub->Shutdown();
    EXPECT_FALSE(IsWindow(preferences));
    EXPECT_FALSE(IsWindow(hotPlaces));
    EXPECT_FALSE(ModuleLoaded());
    EXPECT_EQ(hub->PreferencesWindow(), nullptr);
    EXPECT_EQ(hub->HotPlacesWindow(), nullptr);
}

// With the client stand-in of a started program.
class DialogsOfAStartedHub : public StartFixture {
protected:
    void Start() { ASSERT_EQ(StartHub(), 0); }
    BCPropertyContainer& Settings() { return hub->Settings(); }
};

TEST_F(DialogsOfAStartedHub, SetDefaultsTakesTheIdentityFromTheClient) {
    setup.client.nickname = "fromclient";
    setup.client.interests = "Cat1=104\r\nText1=\"  chess  \"\r\n";
    setup.Apply();
    Start();
    Settings().GetOwnProperty("NickName")->SetString("typed");
    EXPECT_EQ(SendMessageA(hub->Handle(), ZM_PREFS_OWNER_INFO, 0, 1), 1);
    EXPECT_EQ(Text(Settings(), "NickName"), "fromclient");
    EXPECT_EQ(Text(Settings(), "PrefsNickName"), "fromclient");
    EXPECT_EQ(FindPropertyByPath(Settings(), "InterestCategory[1]")->GetShort(), 104);
    EXPECT_EQ(Text(Settings(), "InterestText[1]"), "chess");
    EXPECT_EQ(Text(Settings(), "PrefsInterestText[1]"), "chess");
}

// The Interests page's copy takes the client's texts as they are: only "Set Defaults" trims.
TEST_F(DialogsOfAStartedHub, TheHostsCopyOfTheInterestsKeepsTheirBlanks) {
    // Quoted, so that the client's settings file keeps the blanks.
    setup.client.interests = "Cat1=104\r\nText1=\"  chess  \"\r\nCat2=105\r\nText2=\"go \"\r\n";
    setup.Apply();
    Start();
    FindPropertyByPath(Settings(), "InterestText[1]")->SetString("mine");
    ZCDialogHost(*hub).CopyOwnInterests();
    EXPECT_EQ(Text(Settings(), "InterestText[1]"), "  chess  ");
    EXPECT_EQ(Text(Settings(), "InterestText[2]"), "go ");
    EXPECT_EQ(FindPropertyByPath(Settings(), "InterestCategory[2]")->GetShort(), 105);
}

TEST_F(DialogsOfAStartedHub, SetDefaultsWithoutTheClientsAnswerSaysSo) {
    setup.client.failCodes = "1508";
    setup.Apply();
    Start();
    Settings().GetOwnProperty("NickName")->SetString("typed");
    kivtest::ShownBox box;
    std::thread answer([&] {
        if (kivtest::WaitForMessageBox(GetCurrentProcessId(), box))
            kivtest::AnswerMessageBox(box);
    });
    EXPECT_EQ(SendMessageA(hub->Handle(), ZM_PREFS_OWNER_INFO, 0, 1), 0);
    answer.join();
    EXPECT_EQ(box.text, "Failed to retrieve owner info");
    EXPECT_EQ(box.caption, "Kiv Tolv");
    EXPECT_EQ(Text(Settings(), "NickName"), "typed");
}

TEST_F(DialogsOfAStartedHub, QuittingClosesTheModuleWindowsFirstAndFreesTheModule) {
    Start();
    hub->Connection().SetState(ZCONN_ONLINE);
    ASSERT_EQ(SendMessageA(hub->Handle(), ZM_SHOW_PREFERENCES, 0, -1), 1);
    ASSERT_EQ(SendMessageA(hub->Handle(), ZM_SHOW_HOT_PLACES, 0, 1), 1);
    HWND preferences = hub->PreferencesWindow();
    HWND hotPlaces = hub->HotPlacesWindow();
    ASSERT_NE(preferences, nullptr);
    ASSERT_NE(hotPlaces, nullptr);
    Settings().GetOwnProperty("NickName")->SetString("unsaved");
    SendMessageA(hub->Handle(), ZM_QUIT, 0, 0);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return !ModuleLoaded(); }, 10000)) << "shut down";
    EXPECT_FALSE(IsWindow(preferences));
    EXPECT_FALSE(IsWindow(hotPlaces));
    EXPECT_FALSE(ModuleLoaded());
    BCPreferenceStore saved;
    ASSERT_TRUE(LoadStore(saved, setup.SettingsFile()));
    EXPECT_EQ(Text(saved.GetCollection(), "NickName"), "alice") << "the Preferences were cancelled";
}

} // namespace
