#include "HubFixture.h"
#include "StartFixture.h"

#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "KivInstaller.h"
#include "KivTolvHarness.h"
#include "ZCHotKeyTable.h"
#include "ZCRegistryNames.h"
#include "ZCSettingsFile.h"

#include <string>
#include <vector>

namespace {

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines)
        count += line.find(text) != std::string::npos;
    return count;
}

// The first hot key's default chord can be taken: the hub does not hold it.
bool ListHotKeyFree() {
    const ZCHotKeyChord list = UnpackHotKey(1, 0x4C0003);
    if (!RegisterHotKey(nullptr, 0x7100, list.modifiers, list.virtualKey))
        return false;
    UnregisterHotKey(nullptr, 0x7100);
    return true;
}

// The quit and the logout, with frames standing in the table.
class DispatcherQuit : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        hub->Session().loggedIn = true;
        hub->SetSettingsPath(setup.SettingsFile());
    }
    HWND AddFrame(uintptr_t browser) {
        HWND window = control.AddFrame(reinterpret_cast<HWND>(browser));
        ZCFrameRecord record;
        record.browser = browser;
        record.chatWindow = reinterpret_cast<uintptr_t>(window);
        hub->Frames().Add(record);
        control.ClearCalls();
        return window;
    }
    // ZM_QUIT, then what it queued: true when the logout ended in WM_QUIT. A bounded number of
    // messages, since a logout that waits in vain posts its retry without end.
    bool Quit() {
        EXPECT_EQ(Send(ZM_QUIT), 1);
        bool quit = false;
        MSG message;
        for (int i = 0; i < 100 && !quit && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
            quit = message.message == WM_QUIT;
            DispatchMessageA(&message);
        }
        return quit;
    }

    kivtest::ProgramSetup setup;
};

TEST_F(DispatcherQuit, WithoutAFrameTheLogoutRunsAtOnce) {
    EXPECT_EQ(Send(ZM_QUIT), 1);
    EXPECT_TRUE(FileExists(setup.SettingsFile())) << "saved";
    EXPECT_TRUE(Pump()) << "the loop ends";
    EXPECT_TRUE(control.Calls().empty());
}

TEST_F(DispatcherQuit, WithTwoFramesTheLogoutWaitsForBothAndSavesOnce) {
    AddFrame(0x1001);
    AddFrame(0x1002);
    EXPECT_EQ(Send(ZM_QUIT), 1);
    std::vector<RecordingFrameControl::Call> closes = control.Executed(ZX_CLOSE_FRAME);
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_EQ(closes[0].browser, reinterpret_cast<HWND>(0x1001));
    EXPECT_EQ(closes[0].parameter, ZX_CLOSE_QUIT);
    EXPECT_EQ(closes[1].browser, reinterpret_cast<HWND>(0x1002));
    EXPECT_FALSE(FileExists(setup.SettingsFile())) << "nothing is saved before the frames close";

    EXPECT_TRUE(Pump()) << "both frames reported, the logout ran";
    EXPECT_TRUE(FileExists(setup.SettingsFile()));
    std::vector<std::string> deletes;
    for (const RecordingFrameControl::Call& call : control.Calls()) {
        if (call.method == "DeleteFrame")
            deletes.push_back(std::to_string(reinterpret_cast<uintptr_t>(call.browser)));
    }
    EXPECT_EQ(deletes, (std::vector<std::string>{std::to_string(0x1002), std::to_string(0x1001)}))
        << "from the last frame to the first";
    EXPECT_TRUE(hub->Frames().Empty());

    // A late report does not run the logout again.
    DeleteFileA(setup.SettingsFile().c_str());
    PostMessageA(hub->Handle(), ZM_FRAME_CLOSED, 1, 0);
    PostMessageA(hub->Handle(), ZM_FRAME_CLOSED, 0, 0);
    Pump();
    EXPECT_FALSE(FileExists(setup.SettingsFile())) << "saved once";
}

// Windows of this thread that write down the cancel commands they get, in order.
std::vector<std::string> g_cancelled;

LRESULT CALLBACK RecordCancel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        char title[64] = "";
        GetWindowTextA(window, title, sizeof title);
        g_cancelled.push_back(title);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeDialog(const char* title, HWND owner, DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE) {
    WNDCLASSA type = {};
    type.lpfnWndProc = &RecordCancel;
    type.hInstance = GetModuleHandleA(nullptr);
    type.lpszClassName = "RecordCancel";
    RegisterClassA(&type);
    return CreateWindowExA(0, type.lpszClassName, title, style, 0, 0, 50, 50, owner, nullptr,
                           type.hInstance, nullptr);
}

TEST_F(DispatcherQuit, ThreadDialogsAreCancelledTheLastFoundFirst) {
    g_cancelled.clear();
    HWND preferences = MakeDialog("preferences", nullptr);
    HWND box = MakeDialog("box", preferences);
    HWND inner = MakeDialog("inner", box, WS_POPUP | WS_DLGFRAME | WS_VISIBLE);
    HWND hidden = MakeDialog("hidden", preferences, WS_POPUP | WS_CAPTION);
    HWND plain = MakeDialog("plain", preferences, WS_POPUP | WS_VISIBLE);
    HWND stranger = MakeDialog("stranger", nullptr);
    EXPECT_TRUE(hub->CloseThreadDialogs(preferences, true));
    EXPECT_EQ(g_cancelled, (std::vector<std::string>{"inner", "box", "preferences"}));
    EXPECT_TRUE(Pump()) << "ZM_FRAME_CLOSED (1) went on with the logout";
    EXPECT_TRUE(FileExists(setup.SettingsFile()));
    EXPECT_FALSE(hub->CloseThreadDialogs(nullptr, false)) << "no window";
    for (HWND window : {inner, box, hidden, plain, stranger, preferences})
        DestroyWindow(window);
}

TEST_F(DispatcherQuit, AVuvIrevudWindowThatIsGoneHoldsNoLogoutUp) {
    HWND hotPlaces = MakeDialog("vuv irevud", nullptr);
    hub->SetHotPlacesOpener([&](HWND) { return hotPlaces; });
    hub->Connection().SetState(ZCONN_ONLINE);
    ASSERT_EQ(Send(ZM_SHOW_HOT_PLACES, 0, 1), 1);
    ASSERT_EQ(hub->HotPlacesWindow(), hotPlaces);
    // Gone without its ZM_HOT_PLACES_CLOSED.
    DestroyWindow(hotPlaces);
    EXPECT_TRUE(Quit()) << "the logout ran to its end";
    EXPECT_TRUE(FileExists(setup.SettingsFile())) << "saved";
}

WNDPROC g_preferencesProc = nullptr;
// Lets the Preferences window go without its WM_DESTROY, where it would tell the program.
LRESULT CALLBACK GoSilently(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY)
        return 0;
    return CallWindowProcA(g_preferencesProc, window, message, wParam, lParam);
}

TEST_F(DispatcherQuit, APreferencesWindowThatIsGoneHoldsNoLogoutUp) {
    ASSERT_EQ(Send(ZM_SHOW_PREFERENCES, 0, -1), 1);
    HWND preferences = hub->PreferencesWindow();
    ASSERT_NE(preferences, nullptr);
    g_preferencesProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(preferences, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GoSilently)));
    DestroyWindow(preferences);
    ASSERT_FALSE(IsWindow(preferences));
    ASSERT_EQ(hub->PreferencesWindow(), preferences) << "gone without its notice";
    EXPECT_TRUE(Quit()) << "the logout ran to its end";
    EXPECT_TRUE(FileExists(setup.SettingsFile())) << "saved";
}

class DispatcherStart : public StartFixture {
protected:
    void Prepare(ZCDispatcherWindow& made) override {
        made.SetLoginDialog([this](int mode) {
            modes.push_back(mode);
            return loginAnswer;
        });
    }
    // Saves a settings file in which the login dialog is switched as told.
    void SaveSettings(bool showLoginDialog) {
        BCPreferenceStore saved;
        saved.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(showLoginDialog);
        saved.GetCollection().GetOwnProperty("NickName")->SetString("fromfile");
        ASSERT_TRUE(SaveStore(saved, setup.SettingsFile()));
    }

    std::vector<int> modes;
    int loginAnswer = 1;
};

TEST_F(DispatcherStart, ACancelledLoginSavesAndEndsWithoutQuitOK) {
    loginAnswer = 2;
    EXPECT_EQ(hub->Start(), -1);
    EXPECT_EQ(modes, std::vector<int>{0});
    EXPECT_TRUE(FileExists(setup.SettingsFile())) << "the first run's file exists all the same";
    DWORD quitOK = 0;
    EXPECT_FALSE(kivtest::ReadRegistryDword(setup.OwnerKey(), "QuitOK", quitOK));
    EXPECT_NE(kivtest::ProgramSetup::Lines(setup.InstallFolder() + "\\control.log").size(), 0u);
}

// The prefix holds what an installer writes: the login dialog's "Choose Message" menu names
// twenty presets, each with its message.
TEST_F(DispatcherStart, TheInstalledPresetsAreTheMessagesToChoose) {
    BCPropertyContainer& settings = store.GetCollection();
    for (int i = 0; i < kKivDescriptionPresetCount; ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        const char* label =
            FindPropertyByPath(settings, ("DescriptionPresetName" + index).c_str())->GetString();
        const char* text =
            FindPropertyByPath(settings, ("DescriptionPreset" + index).c_str())->GetString();
        EXPECT_STREQ(label, kKivDescriptionPresets[i].label) << i;
        EXPECT_STREQ(text, kKivDescriptionPresets[i].text) << i;
    }
}

TEST_F(DispatcherStart, AFileWithoutANicknameKeepsTheClients) {
    {
        BCPreferenceStore saved;
        saved.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
        ASSERT_TRUE(SaveStore(saved, setup.SettingsFile()));
    }
    ASSERT_EQ(StartHub(), 0);
    EXPECT_TRUE(modes.empty()) << "the file was read: no first run";
    EXPECT_STREQ(store.GetCollection().GetOwnProperty("NickName")->GetString(), "alice");
    EXPECT_EQ(hub->Identity().nickname, "alice");
}

// The hub answers its callers before the rest of the start: the control's initialisation, the
// hot keys and the authorization request follow on its loop's first turn.
TEST_F(DispatcherStart, TheRestOfTheStartRunsOnTheLoopsFirstTurn) {
    ASSERT_EQ(hub->Start(), 0);
    HWND window = hub->Handle();
    EXPECT_TRUE(hub->Session().loggedIn);
    EXPECT_EQ(SendMessageA(window, ZM_GET_STATE, 0, 0), ZCONN_IDLE) << "nothing requested yet";
    EXPECT_EQ(CountContaining(setup.ClientLog(), "Generic 1100"), 0);
    EXPECT_EQ(CountContaining(setup.ControlLog(), "Initialize"), 0);
    EXPECT_TRUE(ListHotKeyFree());

    HandleHubQueue();
    EXPECT_EQ(SendMessageA(window, ZM_GET_STATE, 0, 0), ZCONN_AUTH_REQUESTED);
    EXPECT_EQ(CountContaining(setup.ClientLog(), "Generic 1100"), 1);
    EXPECT_EQ(CountContaining(setup.ControlLog(), "Initialize"), 1);
    EXPECT_FALSE(ListHotKeyFree()) << "held";
    // Another turn of the loop starts nothing twice.
    PostMessageA(window, ZM_FINISH_START, 0, 0);
    HandleHubQueue();
    EXPECT_EQ(CountContaining(setup.ClientLog(), "Generic 1100"), 1);
    EXPECT_EQ(CountContaining(setup.ControlLog(), "Initialize"), 1);
}

TEST_F(DispatcherStart, AQuitBeforeTheRestOfTheStartLeavesItUndone) {
    ASSERT_EQ(hub->Start(), 0);
    SendMessageA(hub->Handle(), ZM_QUIT, 0, 0);
    HandleHubQueue();
    EXPECT_EQ(CountContaining(setup.ClientLog(), "Generic 1100"), 0) << "no request";
    EXPECT_EQ(CountContaining(setup.ControlLog(), "Initialize"), 0);
    EXPECT_TRUE(ListHotKeyFree());
    EXPECT_FALSE(hub->TrayIcon().Shown());
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the loop ends";
}

struct LoginCase {
    const char* name;
    int file; // -1 none, else the file's "ShowLoginDialog"
    const char* commandLine;
    bool shown;
};

TEST_F(DispatcherStart, TheLoginDialogShowsOnAFirstRunWhenAskedForOrWithSettings) {
    const LoginCase cases[] = {
        {"first run, though switched off", -1, "", true},
        {"switched on", 1, "", true},
        {"switched off", 0, "", false},
        {"switched off, settings on the command line", 0, "/settings", true},
    };
    for (const LoginCase& c : cases) {
        if (!hub) {
            ASSERT_TRUE(MakeHub()) << c.name;
        }
        setup.ForgetOwner();
        modes.clear();
        if (c.file >= 0)
            SaveSettings(c.file == 1);
        else
            store.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
        hub->SetCommandLine(c.commandLine);
        ASSERT_EQ(StartHub(), 0) << c.name;
        EXPECT_EQ(!modes.empty(), c.shown) << c.name;
        EXPECT_TRUE(hub->Session().loggedIn) << c.name;
        EXPECT_EQ(hub->Identity().nickname, c.file >= 0 ? "fromfile" : "alice") << c.name;
        EndHub();
        EXPECT_TRUE(end.gone) << c.name;
    }
}

} // namespace
