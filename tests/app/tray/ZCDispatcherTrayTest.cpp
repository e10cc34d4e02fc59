#include "HubFixture.h"
#include "StartFixture.h"

#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "FwWindow.h"
#include "KivTolvHarness.h"
#include "SentMessageLog.h"
#include "TrayTestSupport.h"
#include "ZCSoundPlayer.h"
#include "ZCTrayIcon.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kInvitation[] =
    "Download this cool new tool from Kiv, Kiv Tolv! (www.kivtolv.example/kivtolv)\\r\\nWith it "
    "we can browse the Web together and chat while we're on the same page!\\r\\n\\r\\nGet it now "
    "so we can hit those Net waves together!";
const char kInvitationAt[] =
    "Download this cool new tool from Kiv, Kiv Tolv! (www.kivtolv.example/kivtolv)\\r\\nWith it "
    "we can browse the Web together and chat while we're on the same page!\\r\\nGet it now so we "
    "can hit those Net waves together!\\r\\nCome join me, I'm currently at ";

int CountLines(const std::vector<std::string>& lines, const std::string& begin) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.compare(0, begin.size(), begin) == 0;
    }));
}

// The sounds as a player would get them.
class RecordingSoundPlayer : public ZISoundPlayer {
public:
    void Play(const std::string& file) override { played.push_back(file); }
    std::vector<std::string> played;
};

std::string WindowText(HWND window) {
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool DialogModuleLoaded() {
    return GetModuleHandleA("TavDialog.dll") != nullptr;
}

// The windows of this thread, children too, whose pre-translation hook lies in no loaded
// module: a message loop that follows it would run code of a freed library.
struct StaleHooks {
    std::vector<std::string> windows;
    static bool InLoadedModule(const void* address) {
        HMODULE module = nullptr;
        return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                      GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                  static_cast<LPCSTR>(address), &module) != FALSE;
    }
    static BOOL CALLBACK Check(HWND window, LPARAM self) {
        auto* hook = static_cast<fw::FwTranslateHook*>(GetPropA(window, fw::kFwTranslateProp));
        // The hook lies in its module's image: read from a freed one, its call would crash.
        if (hook &&
            (!InLoadedModule(hook) || !InLoadedModule(reinterpret_cast<const void*>(hook->call)))) {
            char name[64] = "";
            GetClassNameA(window, name, sizeof name);
            reinterpret_cast<StaleHooks*>(self)->windows.push_back(name);
        }
        return TRUE;
    }
    static BOOL CALLBACK CheckTree(HWND window, LPARAM self) {
        Check(window, self);
        EnumChildWindows(window, &Check, self);
        return TRUE;
    }
};

std::vector<std::string> WindowsWithStaleHooks() {
    StaleHooks found;
    EnumThreadWindows(GetCurrentThreadId(), &StaleHooks::CheckTree,
                      reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

// A window whose hook lay in a library freed since is named, and nothing of the freed image is
// read.
TEST(StaleHookCheck, AHookInAFreedLibraryNamesItsWindow) {
    HMODULE library = LoadLibraryA("TavDialog.dll");
    ASSERT_NE(library, nullptr);
    const void* inside =
        reinterpret_cast<const void*>(GetProcAddress(library, "KivModuleCanUnload"));
    ASSERT_NE(inside, nullptr);
    FreeLibrary(library);
    ASSERT_FALSE(DialogModuleLoaded()) << "the library's image is gone";
    HWND window =
        CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetPropA(window, fw::kFwTranslateProp, const_cast<void*>(inside));
    EXPECT_EQ(WindowsWithStaleHooks(), std::vector<std::string>{"Static"});
    RemovePropA(window, fw::kFwTranslateProp);
    DestroyWindow(window);
}

// The program's start-up in this process, with no chat service to answer: the connection stays
// at the authorization request until a test moves it on.
class TrayAndMenu : public StartFixture {
protected:
    void Prepare(ZCDispatcherWindow& made) override {
        made.SetHelpOpener([this](const std::string& path) { helpOpened.push_back(path); });
        made.SetSoundPlayer(&sound);
    }
    // The start, then the hub's first turns of its loop, which add the tray icon.
    void Start() {
        ASSERT_EQ(StartHub(), 0);
        ASSERT_TRUE(PumpUntilIconShown());
    }
    bool PumpUntilIconShown() {
        const DWORD begin = GetTickCount();
        while (!hub->TrayIcon().Shown()) {
            if (GetTickCount() - begin > 5000)
                return false;
            MSG message;
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&message);
            else
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return true;
    }
    // Handles what the hub has queued so far.
    void PumpQueued() {
        MSG message;
        while (PeekMessageA(&message, hub->Handle(), 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }

    // Right-clicks the tray icon; the driver sees the menu and picks the item (0: Escape).
    kivtest::ShownMenu ClickTrayMenu(UINT pick) {
        kivtest::ShownMenu shown;
        const bool found = kivtest::DriveModal(
            &kivtest::FindPopupMenuWindow,
            [&](HWND menuWindow) {
                HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
                shown = kivtest::ReadMenu(menu);
                if (pick == 0) {
                    kivtest::PostKey(menuWindow, VK_ESCAPE);
                    return;
                }
                // The arrow keys go from item to item, past the separators.
                int steps = 0;
                for (UINT id : shown.ids) {
                    if (id == 0)
                        continue;
                    ++steps;
                    if (id == pick)
                        break;
                }
                for (int i = 0; i < steps; ++i)
                    kivtest::PostKey(menuWindow, VK_DOWN);
                kivtest::PostKey(menuWindow, VK_RETURN);
            },
            [&] { SendMessageA(hub->Handle(), ZM_TRAY_NOTIFY, ZC_TRAY_ICON_ID, WM_RBUTTONUP); },
            [](HWND menuWindow) { kivtest::PostKey(menuWindow, VK_ESCAPE); });
        EXPECT_TRUE(found) << "the tray menu showed";
        return shown;
    }
    HWND MakeWindow() {
        return CreateWindowExA(0, "STATIC", "hot places", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    }

    std::vector<std::string> helpOpened;
    RecordingSoundPlayer sound;
};

TEST_F(TrayAndMenu, TheIconComesWithTheAuthorizationRequestAndGoesAtLogout) {
    EXPECT_FALSE(kivtest::TrayIconShown(hub->Handle(), ZC_TRAY_ICON_ID)) << "not before";
    ASSERT_EQ(hub->Start(), 0);
    // The shell is waited for once the hub answers its callers.
    EXPECT_FALSE(hub->TrayIcon().Shown()) << "not before the hub's loop turns";
    ASSERT_TRUE(PumpUntilIconShown());
    HWND window = hub->Handle();
    EXPECT_TRUE(kivtest::TrayIconShown(window, ZC_TRAY_ICON_ID));
    EXPECT_TRUE(hub->TrayIcon().Shown());
    SendMessageA(window, ZM_QUIT, 0, 0);
    EXPECT_FALSE(hub->TrayIcon().Shown());
    EXPECT_FALSE(kivtest::TrayIconShown(window, ZC_TRAY_ICON_ID)) << "removed at logout";
}

// A quit that comes before the hub's loop has turned leaves no icon behind.
TEST_F(TrayAndMenu, AQuitBeforeTheIconCameLeavesNone) {
    ASSERT_EQ(hub->Start(), 0);
    FinishStart();
    HWND window = hub->Handle();
    SendMessageA(window, ZM_QUIT, 0, 0);
    PumpQueued();
    EXPECT_FALSE(hub->TrayIcon().Shown());
    EXPECT_FALSE(kivtest::TrayIconShown(window, ZC_TRAY_ICON_ID));
}

TEST_F(TrayAndMenu, TheIconComesBackWhenTheShellStartsAnew) {
    Start();
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = hub->Handle();
    data.uID = ZC_TRAY_ICON_ID;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data)) << "the shell forgets it";
    ASSERT_FALSE(kivtest::TrayIconShown(hub->Handle(), ZC_TRAY_ICON_ID));
    SendMessageA(hub->Handle(), ZCTrayIcon::TaskbarCreatedMessage(), 0, 0);
    EXPECT_TRUE(kivtest::TrayIconShown(hub->Handle(), ZC_TRAY_ICON_ID));
}

TEST_F(TrayAndMenu, OnlyARightButtonReleasedOverTheIconShowsTheMenu) {
    Start();
    // Neither shows a menu, so neither blocks.
    EXPECT_EQ(SendMessageA(hub->Handle(), ZM_TRAY_NOTIFY, ZC_TRAY_ICON_ID, WM_LBUTTONUP), 1);
    EXPECT_EQ(SendMessageA(hub->Handle(), ZM_TRAY_NOTIFY, 1111111, WM_RBUTTONUP), 1);
    EXPECT_EQ(kivtest::FindPopupMenuWindow(), nullptr);
}

TEST_F(TrayAndMenu, ReconnectIsOfferedUnlessAConnectionIsBeingMade) {
    Start();
    const std::vector<std::string> all = {"Vuv Irevud...",      "Preferences...", "",
                                          "Invite a Friend...", "Help",           "",
                                          "Reconnect",          "Close Kiv Tolv"};
    std::vector<std::string> connecting = all;
    connecting.erase(connecting.begin() + 6);
    const struct {
        const char* name;
        int32_t state;
        bool offline;
        const std::vector<std::string>& items;
    } cases[] = {
        {"authorization requested", ZCONN_AUTH_REQUESTED, false, connecting},
        {"authorization answered", ZCONN_AUTH_ANSWERED, false, connecting},
        {"chat service requested", ZCONN_SERVICE_REQUESTED, false, connecting},
        {"online", ZCONN_ONLINE, false, all},
        {"not connected", ZCONN_IDLE, false, all},
        {"offline mode while a request is out", ZCONN_AUTH_REQUESTED, true, all},
    };
    for (const auto& c : cases) {
        hub->Connection().SetState(c.state);
        hub->Connection().SetOffline(c.offline);
        kivtest::ShownMenu shown = ClickTrayMenu(0);
        EXPECT_EQ(shown.texts, c.items) << c.name;
    }
    kivtest::ShownMenu shown = ClickTrayMenu(0);
    EXPECT_EQ(shown.ids, (std::vector<UINT>{40003, 40004, 0, 40008, 57670, 0, 40005, 40002}));
}

TEST_F(TrayAndMenu, InviteAFriendSendsTheInvitationWithoutRecipient) {
    Start();
    ClickTrayMenu(40008);
    EXPECT_EQ(CountLines(setup.ClientLog(), std::string("SendMessage 0 ") + kInvitation + " -> 1"),
              1);
}

TEST_F(TrayAndMenu, HelpOpensTheHelpFileOfTheInstallFolder) {
    Start();
    ClickTrayMenu(57670);
    EXPECT_EQ(helpOpened, std::vector<std::string>{setup.InstallFolder() + "\\Help\\Tolv.hlp"});
}

TEST_F(TrayAndMenu, CloseQuits) {
    Start();
    ClickTrayMenu(40002);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "shut down";
    EXPECT_FALSE(hub->TrayIcon().Shown()) << "logged out";
    EXPECT_NE(GetFileAttributesA(setup.SettingsFile().c_str()), INVALID_FILE_ATTRIBUTES)
        << "the settings were saved";
}

TEST_F(TrayAndMenu, ReconnectWarnsAndAsksForAuthorizationAgain) {
    Start();
    hub->Connection().SetState(ZCONN_ONLINE);
    const int before = CountLines(setup.ClientLog(), "Generic 1100");
    const size_t notes = hub->OpenNotes().size();
    ClickTrayMenu(40005);
    ASSERT_EQ(hub->OpenNotes().size(), notes + 1) << "the note on frequent reconnects";
    EXPECT_EQ(CountLines(setup.ClientLog(), "Generic 1100"), before + 1);

    // Switched off, the note stays away; the reconnect does not.
    hub->Settings().GetOwnProperty("ShowReconnectWarning")->SetBool(0);
    hub->Connection().SetState(ZCONN_ONLINE);
    ClickTrayMenu(40005);
    EXPECT_EQ(hub->OpenNotes().size(), notes + 1);
    EXPECT_EQ(CountLines(setup.ClientLog(), "Generic 1100"), before + 2);
}

TEST_F(TrayAndMenu, PreferencesOpenForTheActiveFrameWithTheLastPage) {
    Start();
    hub->Settings().GetOwnProperty("lastActivatedPrefsTab")->SetInt(3);
    HWND frame = MakeWindow();
    hub->SetActiveFrame(frame);
    SentMessageLog sent;
    EXPECT_FALSE(DialogModuleLoaded());
    ClickTrayMenu(40004);
    std::vector<SentMessageLog::Entry> asked = sent.To(hub->Handle(), ZM_SHOW_PREFERENCES);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(frame));
    EXPECT_EQ(asked[0].lParam, -1);
    EXPECT_TRUE(DialogModuleLoaded());
    HWND window = hub->PreferencesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(WindowText(window), "Preferences");
    // The window remembers the page it was opened on when OK saves.
    hub->Settings().GetOwnProperty("lastActivatedPrefsTab")->SetInt(0);
    SendMessageA(window, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(hub->Settings().GetOwnProperty("lastActivatedPrefsTab")->GetInt(), 3);
    hub->SetActiveFrame(nullptr);
    DestroyWindow(frame);
}

TEST_F(TrayAndMenu, SetDefaultsInThePreferencesWindowTakesTheClientsIdentity) {
    Start();
    BCPropertyContainer& settings = hub->Settings();
    settings.GetOwnProperty("NickName")->SetStdString("changed");
    settings.GetOwnProperty("ShowBeepNote")->SetBool(0);
    ClickTrayMenu(40004);
    HWND window = hub->PreferencesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, 1007))) << "a room's information to copy";
    SendMessageA(window, WM_COMMAND, 1008, 0);
    EXPECT_STREQ(settings.GetOwnProperty("NickName")->GetString(), "alice") << "the client's";
    EXPECT_STREQ(settings.GetOwnProperty("PrefsNickName")->GetString(), "alice");
    EXPECT_EQ(settings.GetOwnProperty("ShowBeepNote")->GetInt(), 0) << "kept";
    // The Login page shows what the program took.
    HWND login = nullptr;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgItem(child, 1069))
            login = child;
    }
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(login, 1000)), "alice");
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_STREQ(settings.GetOwnProperty("NickName")->GetString(), "alice");
}

// The module goes with the program's end, its windows with it, however they were closing; a
// later start in the same process uses the tray menu and the dialogs again, and nothing of the
// module's first load is left on any window.
TEST_F(TrayAndMenu, AfterSetDefaultsTheModuleGoesWithoutLeavingHooksBehind) {
    Start();
    ClickTrayMenu(40004);
    HWND window = hub->PreferencesWindow();
    ASSERT_NE(window, nullptr);
    SendMessageA(window, WM_COMMAND, 1008, 0);
    // Cancel tells the program at once; the window goes with the close it posts itself, which
    // the logout comes before.
    SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    EndHub();
    ASSERT_FALSE(DialogModuleLoaded());
    EXPECT_FALSE(IsWindow(window)) << "taken down with its module";
    EXPECT_EQ(WindowsWithStaleHooks(), std::vector<std::string>{});

    ASSERT_TRUE(MakeHub());
    Start();
    hub->Connection().SetState(ZCONN_ONLINE);
    kivtest::ShownMenu shown = ClickTrayMenu(0);
    EXPECT_EQ(shown.ids.size(), 8u);
    ClickTrayMenu(40004);
    ClickTrayMenu(40003);
    window = hub->PreferencesWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(hub->HotPlacesWindow(), nullptr);
    SendMessageA(window, WM_COMMAND, 1008, 0);
    SendMessageA(window, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return !IsWindow(window); }, 10000));
    ClickTrayMenu(40002);
    EXPECT_TRUE(kivtest::WaitUntil([] { return !DialogModuleLoaded(); }, 10000));
    EXPECT_EQ(WindowsWithStaleHooks(), std::vector<std::string>{});
}

TEST_F(TrayAndMenu, VuvIrevudOpensInSitesModeWithItsSound) {
    Start();
    hub->Connection().SetState(ZCONN_ONLINE);
    SentMessageLog sent;
    ClickTrayMenu(40003);
    EXPECT_TRUE(DialogModuleLoaded());
    HWND hotPlaces = hub->HotPlacesWindow();
    ASSERT_NE(hotPlaces, nullptr);
    EXPECT_TRUE(IsWindowVisible(hotPlaces));
    EXPECT_EQ(GetWindow(hotPlaces, GW_OWNER), hub->Handle());
    std::vector<SentMessageLog::Entry> mode = sent.To(hotPlaces, ZM_HOT_PLACES_MODE);
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(mode[0].wParam, 0u) << "sites";
    EXPECT_EQ(sound.played,
              std::vector<std::string>{setup.InstallFolder() + "\\Sounds\\Tolv_HotPlaces.wav"});
}

TEST_F(TrayAndMenu, QuittingClosesTheDialogsAndUnloadsTheirModule) {
    Start();
    hub->Connection().SetState(ZCONN_ONLINE);
    ClickTrayMenu(40004);
    ClickTrayMenu(40003);
    HWND preferences = hub->PreferencesWindow();
    HWND hotPlaces = hub->HotPlacesWindow();
    ASSERT_NE(preferences, nullptr);
    ASSERT_NE(hotPlaces, nullptr);
    ClickTrayMenu(40002);
    EXPECT_TRUE(kivtest::WaitUntil([] { return !DialogModuleLoaded(); }, 10000));
    EXPECT_FALSE(IsWindow(preferences));
    EXPECT_FALSE(IsWindow(hotPlaces));
    EXPECT_FALSE(hub->TrayIcon().Shown()) << "logged out";
}

TEST_F(TrayAndMenu, AFrameInvitesWithItsSiteRoomInTheText) {
    Start();
    const struct {
        const char* address;
        std::string logged;
    } cases[] = {
        {"www.meet.test/", std::string(kInvitationAt) + "www.meet.test/"},
        // The address is never read as a format.
        {"100%s %n%d", std::string(kInvitationAt) + "100%s %n%d"},
        {"", kInvitation},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            SendMessageA(hub->Handle(), ZM_INVITE_FRIEND, reinterpret_cast<WPARAM>(c.address), 0),
            1)
            << c.address;
        EXPECT_EQ(CountLines(setup.ClientLog(), "SendMessage 0 " + c.logged + " -> 1"), 1)
            << c.address;
    }
}

class EventSounds : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        hub->SetSoundPlayer(&player);
        hub->SetSoundClock([this] { return now; });
        BCPropertyContainer& settings = hub->Settings();
        for (const char* event : {"ConnectSite", "GetChat", "ChatBeep", "HotPlace"})
            FindPropertyByPath(settings, (std::string("Sound[0].") + event).c_str())
                ->SetStdString(std::string("C:\\s\\") + event + ".wav");
        // No file for it, whatever default an earlier start of this process gave it.
        FindPropertyByPath(settings, "Sound[0].SendChat")->SetString(nullptr);
    }
    // Each request a while after the one before, unless it comes sooner: sounds of one burst
    // start once.
    std::vector<std::string> Play(const char* event, uint32_t after = ZCSoundBursts::kBurstMs) {
        now += after;
        player.played.clear();
        Send(ZM_PLAY_SOUND, reinterpret_cast<WPARAM>(event));
        return player.played;
    }
    RecordingSoundPlayer player;
    uint32_t now = 1000;
};

TEST_F(EventSounds, EachEventPlaysItsFileAndNoneWhenItsSwitchIsOff) {
    using Files = std::vector<std::string>;
    EXPECT_EQ(Play("GetChat"), Files{"C:\\s\\GetChat.wav"});
    EXPECT_EQ(Play("ChatBeep"), Files{"C:\\s\\ChatBeep.wav"});
    EXPECT_EQ(Play("SendChat"), Files{}) << "no file for it";
    EXPECT_EQ(Play("Unknown"), Files{});
    hub->Settings().GetOwnProperty("SoundEnableGetChat")->SetBool(0);
    EXPECT_EQ(Play("GetChat"), Files{});
    EXPECT_EQ(Play("ChatBeep"), Files{"C:\\s\\ChatBeep.wav"});
}

TEST_F(EventSounds, ABurstOfLinesSoundsOnceAndALineAfterAQuietMomentSoundsAgain) {
    using Files = std::vector<std::string>;
    const Files getChat{"C:\\s\\GetChat.wav"};
    EXPECT_EQ(Play("GetChat"), getChat) << "the burst's first line";
    for (int line = 0; line < 20; ++line)
        EXPECT_EQ(Play("GetChat", 10), Files{}) << "line " << line << " of the burst";
    EXPECT_EQ(Play("ChatBeep", 0), Files{"C:\\s\\ChatBeep.wav"}) << "another sound";
    EXPECT_EQ(Play("GetChat", ZCSoundBursts::kBurstMs), getChat) << "after a quiet moment";
}

TEST_F(EventSounds, AllSoundsOffSilencesEveryEvent) {
    hub->Settings().GetOwnProperty("EnableAllSounds")->SetBool(0);
    for (const char* event : {"ConnectSite", "GetChat", "ChatBeep", "HotPlace"})
        EXPECT_TRUE(Play(event).empty()) << event;
}

TEST_F(EventSounds, APostedSoundRequestIsDropped) {
    // A text pointer from another process's queue points nowhere in this one.
    PostMessageA(hub->Handle(), ZM_PLAY_SOUND, reinterpret_cast<WPARAM>("GetChat"), 0);
    Pump();
    EXPECT_TRUE(player.played.empty());
}

} // namespace
