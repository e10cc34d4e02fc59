#include "KivTolvHarness.h"

#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"
#include "ZCDispatcherProtocol.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kivtest::ProgramRun;
using kivtest::ProgramSetup;

const std::string kNewUserPage = "http://www.kivtolv.example/clientrho/kivtolv/newuser.html";
const std::string kDefaultSite = "http://www.kivtolv.example/clientrho/kivtolv/lounge.html";

// The position of the first line that begins with the text, or -1.
int LineOf(const std::vector<std::string>& lines, const std::string& begin) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, begin.size(), begin) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int LastLineOf(const std::vector<std::string>& lines, const std::string& begin) {
    for (size_t i = lines.size(); i-- > 0;) {
        if (lines[i].compare(0, begin.size(), begin) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

std::string Text(BCPropertyContainer& settings, const char* path) {
    const char* text = FindPropertyByPath(settings, path)->GetString();
    return text ? text : "";
}

// Whether the process has loaded a module of that file name.
bool HasModule(DWORD pid, const char* name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Module32First(snapshot, &entry); more && !found;
         more = Module32Next(snapshot, &entry))
        found = lstrcmpiA(entry.szModule, name) == 0;
    CloseHandle(snapshot);
    return found;
}

class ProgramLife : public ::testing::Test {
protected:
    // Starts the program and waits for its hub; false when it did not come.
    bool Start(const std::string& arguments = std::string()) {
        setup.Apply();
        return run.Launch(arguments) && run.WaitStarted();
    }
    // A first run that ends by a quit, so that later runs are not first runs.
    void FirstRun() {
        ASSERT_TRUE(Start());
        ASSERT_EQ(run.Quit(), 0);
        kivtest::WaitUntil([&] { return !setup.Pages().empty(); });
    }
    bool QuitOK(DWORD& value) const {
        return kivtest::ReadRegistryDword(setup.OwnerKey(), "QuitOK", value);
    }
    // The program's settings file as the program reads it: the sound defaults are the install
    // folder's wave files.
    bool LoadSaved(BCPreferenceStore& store) const {
        ReadInstallDir(setup.InstallFolder());
        return LoadStore(store, setup.SettingsFile());
    }

    ProgramSetup setup;
    ProgramRun run;
};

TEST_F(ProgramLife, AFirstRunSavesTheFirstRunDefaultsAndOpensTheNewUserPage) {
    setup.client.interests = "Cat0=103\r\nText0=  cars  \r\nCat2=105\r\nText2=cooking\r\n";
    ASSERT_TRUE(Start());
    EXPECT_NE(LineOf(setup.ControlLog(), "Initialize store=yes statistics=yes owner=1001"), -1);
    EXPECT_EQ(run.Quit(), 0);
    DWORD quitOK = 7;
    ASSERT_TRUE(QuitOK(quitOK));
    EXPECT_EQ(quitOK, 1u);
    ASSERT_TRUE(kivtest::WaitUntil([&] { return !setup.Pages().empty(); }));
    EXPECT_EQ(setup.Pages(), std::vector<std::string>{kNewUserPage});

    BCPreferenceStore saved;
    ASSERT_TRUE(LoadSaved(saved));
    BCPropertyContainer& settings = saved.GetCollection();
    const std::string folder = setup.InstallFolder();
    EXPECT_EQ(Text(settings, "NickName"), "alice");
    EXPECT_EQ(Text(settings, "PrefsNickName"), "alice");
    EXPECT_EQ(Text(settings, "KivTolvPath"), folder);
    EXPECT_EQ(Text(settings, "Sound[0].SchemeName"), "Kiv Tolv");
    EXPECT_EQ(Text(settings, "Sound[0].ChatBeep"), folder + "\\Sounds\\Tolv_ChatBeep.wav");
    EXPECT_EQ(Text(settings, "Sound[0].ConnectSite"), folder + "\\Sounds\\Tolv_Start.wav");
    EXPECT_EQ(Text(settings, "Sound[0].SendGetPrivate"), folder + "\\Sounds\\Tolv_TolvMsg.wav");
    EXPECT_EQ(Text(settings, "InterestText[0]"), "cars");
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[0]")->GetShort(), 103);
    EXPECT_EQ(Text(settings, "InterestText[2]"), "cooking");
    EXPECT_EQ(FindPropertyByPath(settings, "PrefsInterestCategory[2]")->GetShort(), 105);
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[1]")->GetShort(), 0);
}

TEST_F(ProgramLife, ALaterRunOpensTheAddressOnTheCommandLine) {
    FirstRun();
    DeleteFileA((setup.InstallFolder() + "\\pages.log").c_str());
    ASSERT_TRUE(Start("HTTP://A.B/Page more"));
    EXPECT_EQ(run.Quit(), 0);
    ASSERT_TRUE(kivtest::WaitUntil([&] { return !setup.Pages().empty(); }));
    EXPECT_EQ(setup.Pages(), std::vector<std::string>{"http://a.b/page"});
}

TEST_F(ProgramLife, ALaterRunWithoutAnAddressOpensTheDefaultSite) {
    FirstRun();
    DeleteFileA((setup.InstallFolder() + "\\pages.log").c_str());
    ASSERT_TRUE(Start());
    EXPECT_EQ(run.Quit(), 0);
    ASSERT_TRUE(kivtest::WaitUntil([&] { return !setup.Pages().empty(); }));
    EXPECT_EQ(setup.Pages(), std::vector<std::string>{kDefaultSite});
}

TEST_F(ProgramLife, ALaterRunWithoutAnAddressWhileABrowserIsOpenOpensNothing) {
    FirstRun();
    DeleteFileA((setup.InstallFolder() + "\\pages.log").c_str());
    kivtest::BrowserProcess browser;
    ASSERT_TRUE(browser.Open("iexplore"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(run.Quit(), 0);
    // A page would have been opened during the start-up, long before the program's end.
    EXPECT_FALSE(kivtest::WaitUntil([&] { return !setup.Pages().empty(); }, 1000));
}

TEST_F(ProgramLife, ALoadedFileWinsOverTheClientButTheSoundSwitchesComeBack) {
    {
        BCPreferenceStore store;
        BCPropertyContainer& settings = store.GetCollection();
        settings.GetOwnProperty("NickName")->SetString("fromfile");
        settings.GetOwnProperty("SoundEnableGetChat")->SetBool(0);
        settings.GetOwnProperty("ShowLoginDialog")->SetBool(0);
        FindPropertyByPath(settings, "Sound[0].GetChat")->SetString("C:\\mine.wav");
        ASSERT_TRUE(SaveStore(store, setup.SettingsFile()));
    }
    ASSERT_TRUE(Start());
    EXPECT_EQ(run.Quit(), 0);
    BCPreferenceStore saved;
    ASSERT_TRUE(LoadSaved(saved));
    BCPropertyContainer& settings = saved.GetCollection();
    EXPECT_EQ(Text(settings, "NickName"), "fromfile");
    EXPECT_EQ(settings.GetOwnProperty("SoundEnableGetChat")->GetBool(), 1);
    EXPECT_EQ(Text(settings, "Sound[0].GetChat"), "C:\\mine.wav");
}

TEST_F(ProgramLife, ATruncatedFileIsAFirstRun) {
    {
        BCPreferenceStore store;
        store.GetCollection().GetOwnProperty("NickName")->SetString("fromfile");
        ASSERT_TRUE(SaveStore(store, setup.SettingsFile()));
    }
    std::string bytes = kivtest::ReadFileBytes(setup.SettingsFile());
    ASSERT_GT(bytes.size(), 10u);
    HANDLE file = CreateFileA(setup.SettingsFile().c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size() / 2), &written, nullptr);
    CloseHandle(file);

    ASSERT_TRUE(Start());
    EXPECT_EQ(run.Quit(), 0);
    BCPreferenceStore saved;
    ASSERT_TRUE(LoadSaved(saved)) << "the file written at the end is whole";
    EXPECT_EQ(Text(saved.GetCollection(), "NickName"), "alice") << "the first-run nickname";
}

struct FailureCase {
    const char* name;
    void (*prepare)(ProgramSetup& setup);
    const char* text;
    bool quitOKWritten;
};

void UnregisterEngine(ProgramSetup&) {
    typedef HRESULT(STDAPICALLTYPE * Proc)();
    HMODULE engine = LoadLibraryA((kivtest::ProgramDir() + "\\KivChatEng.dll").c_str());
    auto unregister = engine ? reinterpret_cast<Proc>(reinterpret_cast<void*>(
                                   GetProcAddress(engine, "DllUnregisterServer")))
                             : nullptr;
    if (unregister)
        unregister();
    if (engine)
        FreeLibrary(engine);
}

const FailureCase kFailures[] = {
    {"no client API", [](ProgramSetup& s) { s.client.noApi = true; },
     "Make sure your Kiv program is running", false},
    {"old client", [](ProgramSetup& s) { s.client.version = 0x10000; },
     "Kiv Tolv requires an updated Kiv Client in order to run.\n Please download a newer "
     "version of Kiv from www.kivtolv.example/download",
     false},
    {"no engine", &UnregisterEngine, "Failed to complete connection process", false},
    {"no owner", [](ProgramSetup& s) { s.client.failCodes = "4"; }, "Failed to retrieve owner info",
     false},
    {"no install folder",
     [](ProgramSetup&) {
         kivtest::DeleteRegistryValue("Software\\Velmorane\\Kiv\\Tavelon\\Prefs", "KivTolvPathDir");
     },
     "Failed to retrieve owner info", false},
    // The quit that follows runs through the message loop, which ends normally.
    {"every authorization send refused", [](ProgramSetup& s) { s.client.failSends = 5; },
     "Failed to send authorization request\nCheck if your Kiv program is running", true},
};

TEST_F(ProgramLife, EveryStartUpFailureShowsItsBoxAndEnds) {
    for (const FailureCase& failure : kFailures) {
        ProgramSetup::RegisterStandIns();
        kivtest::WriteRegistryString("Software\\Velmorane\\Kiv\\Tavelon\\Prefs", "KivTolvPathDir",
                                     setup.InstallFolder());
        setup.client = ProgramSetup::Client();
        setup.ForgetOwner();
        failure.prepare(setup);
        setup.Apply();
        ProgramRun failing;
        ASSERT_TRUE(failing.Launch()) << failure.name;
        kivtest::ShownBox box;
        ASSERT_TRUE(failing.WaitForMessageBox(box)) << failure.name;
        EXPECT_EQ(box.caption, "Kiv Tolv") << failure.name;
        EXPECT_EQ(box.text, failure.text) << failure.name;
        kivtest::AnswerMessageBox(box);
        EXPECT_GE(failing.WaitExit(), 0) << failure.name;
        DWORD quitOK = 7;
        EXPECT_EQ(QuitOK(quitOK), failure.quitOKWritten) << failure.name;
        if (failure.quitOKWritten) {
            EXPECT_EQ(quitOK, 1u) << failure.name;
        }
    }
    ProgramSetup::RegisterStandIns();
}

// A window of this test titled like the web search bar: it records the registrations and, at
// each, what the program's stand-ins had logged by then.
class FakeSearchBar {
public:
    struct Registration {
        LPARAM on;
        std::vector<std::string> controlLog;
        std::vector<std::string> clientLog;
    };

    explicit FakeSearchBar(const ProgramSetup& setup) : m_setup(setup) {
        WNDCLASSA type = {};
        type.lpfnWndProc = &Procedure;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "FakeSearchBar";
        RegisterClassA(&type);
        m_window = CreateWindowExA(0, type.lpszClassName, kZCWebSearchWindowTitle, 0, 0, 0, 0, 0,
                                   nullptr, nullptr, type.hInstance, nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~FakeSearchBar() { DestroyWindow(m_window); }
    const std::vector<Registration>& Registrations() const { return m_registrations; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<FakeSearchBar*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == ZM_WEBSEARCH_REGISTER) {
            self->m_registrations.push_back(
                {lParam, self->m_setup.ControlLog(), self->m_setup.ClientLog()});
            return 1;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    const ProgramSetup& m_setup;
    HWND m_window = nullptr;
    std::vector<Registration> m_registrations;
};

TEST_F(ProgramLife, StartRunsInItsOrder) {
    FakeSearchBar bar(setup);
    ASSERT_TRUE(Start());
    EXPECT_EQ(run.Quit(), 0);

    ASSERT_EQ(bar.Registrations().size(), 2u);
    const FakeSearchBar::Registration& on = bar.Registrations()[0];
    const FakeSearchBar::Registration& off = bar.Registrations()[1];
    EXPECT_EQ(on.on, -1);
    EXPECT_EQ(off.on, 0);
    // The control was made and initialised before the bar heard of the program.
    EXPECT_EQ(LineOf(on.controlLog, "Created"), 0);
    EXPECT_NE(LineOf(on.controlLog, "Initialize store=yes statistics=yes owner=1001"), -1);
    // The client: version, owner, notifications, then (after the bar) the authorization.
    int version = LineOf(on.clientLog, "GetVersion");
    int owner = LineOf(on.clientLog, "Generic 4 GetOwnerInfo");
    int notify = LineOf(on.clientLog, "RegisterNotify");
    EXPECT_EQ(version, 0);
    EXPECT_GT(owner, version);
    EXPECT_GT(notify, owner);
    EXPECT_EQ(LineOf(on.clientLog, "Generic 1100"), -1) << "no request before the bar";
    std::vector<std::string> client = setup.ClientLog();
    int request = LineOf(client, "Generic 1100 ServicePacket kind=1 flag=0");
    EXPECT_GT(request, LastLineOf(on.clientLog, "RegisterNotify"));
    EXPECT_LT(LastLineOf(client, "RegisterNotify"), request) << "registered again first";
    // The bar hears of the end before the control goes.
    EXPECT_EQ(LineOf(off.controlLog, "Destroyed"), -1);
    EXPECT_NE(LineOf(setup.ControlLog(), "Destroyed"), -1);
}

TEST_F(ProgramLife, EndOfSessionQuits) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(run.Send(WM_ENDSESSION, TRUE, 0), 1);
    EXPECT_EQ(run.WaitExit(), 0);
    DWORD quitOK = 7;
    ASSERT_TRUE(QuitOK(quitOK));
    EXPECT_EQ(quitOK, 1u);
    EXPECT_TRUE(kivtest::ReadFileBytes(setup.SettingsFile()).size() > 0);
}

// The program's Preferences window, or null.
HWND PreferencesOf(DWORD pid) {
    return kivtest::FindWindowOf(pid, [](HWND window) {
        char text[64] = "";
        GetWindowTextA(window, text, sizeof text);
        return IsWindowVisible(window) && std::string(text) == "Preferences";
    });
}

TEST_F(ProgramLife, OnePreferencesWindowWhoseChangesTheNextRunReads) {
    FirstRun();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(HasModule(run.Pid(), "TavDialog.dll")) << "not before the first use";
    EXPECT_EQ(run.Send(ZM_SHOW_PREFERENCES, 0, -1), 1);
    EXPECT_TRUE(HasModule(run.Pid(), "TavDialog.dll"));
    HWND window = PreferencesOf(run.Pid());
    ASSERT_NE(window, nullptr);
    // A second start with "/settings" brings the same window back.
    ProgramRun second;
    ASSERT_TRUE(second.Launch("/settings"));
    EXPECT_GE(second.WaitExit(), 0);
    kivtest::WaitUntil([] { return false; }, 300); // what was posted arrives
    EXPECT_EQ(PreferencesOf(run.Pid()), window);

    // The nickname typed on the Login page, and OK.
    HWND login = nullptr;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgItem(child, 1069))
            login = child;
    }
    ASSERT_NE(login, nullptr);
    SendMessageA(GetDlgItem(login, 1000), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Bea & Co"));
    SendMessageA(window, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(kivtest::WaitUntil([&] { return !IsWindow(window); }));
    EXPECT_EQ(run.Quit(), 0);
    BCPreferenceStore saved;
    ASSERT_TRUE(LoadSaved(saved));
    EXPECT_EQ(Text(saved.GetCollection(), "NickName"), "Bea && Co");
    EXPECT_EQ(Text(saved.GetCollection(), "PrefsNickName"), "Bea && Co") << "committed by OK";

    // The next run starts with it: its Preferences show it.
    ASSERT_TRUE(Start());
    EXPECT_EQ(run.Send(ZM_SHOW_PREFERENCES, 0, 0), 1);
    window = PreferencesOf(run.Pid());
    ASSERT_NE(window, nullptr);
    login = nullptr;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgItem(child, 1069))
            login = child;
    }
    ASSERT_NE(login, nullptr);
    char shown[64] = "";
    SendMessageA(GetDlgItem(login, 1000), WM_GETTEXT, sizeof shown,
                 reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, "Bea && Co");
    EXPECT_EQ(run.Quit(), 0) << "the window goes with the program";
}

} // namespace
