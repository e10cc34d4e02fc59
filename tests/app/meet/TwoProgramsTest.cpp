// Two users meet: kivtolv.exe runs here for alice and in a second Wine prefix for bob, both
// against one chat-service simulator, each following a browser stand-in on the same page, each
// with the chat frame control. What each program's frame shows is read from inside its process
// by the frame probe: the rows of its user lists and the HTML of its chat views.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BrowserDriver.h"
#include "FrameProbeDump.h"
#include "KivTolvHarness.h"
#include "SimProcess.h"
#include "ZCChatLineHtml.h"
#include "ZCDispatcherProtocol.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using frameprobe::FrameState;
using namespace kivtest;

namespace {

constexpr char kPage[] = "http://meet.test/page";
constexpr char kDomain[] = "domain::http://meet.test";
constexpr char kNextPage[] = "http://meet.test/next";
constexpr uint32_t kBobNumber = 1002;
// Waits for what crosses two programs and the service.
constexpr DWORD kMeetTimeoutMs = 60000;

// A Unix path of this machine from a path of drive Z:, which every prefix maps to "/".
std::string UnixPath(const std::string& windowsPath) {
    std::string path = windowsPath.substr(2);
    for (char& c : path)
        c = c == '\\' ? '/' : c;
    return path;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs a Unix command through the helper that starts it; true once it started.
bool RunUnix(const std::string& command) {
    ChildProcess starter;
    return starter.Start(ProgramDir() + "\\kivtolv_unix_command.exe", command) &&
           starter.WaitExit() == 0;
}

// What the probe read of a program's frames: its one frame, or none.
bool OneFrame(const std::string& dump, FrameState& frame) {
    std::vector<FrameState> frames = frameprobe::ReadDump(dump);
    if (frames.size() != 1)
        return false;
    frame = frames[0];
    return true;
}

bool Lists(const FrameState& frame, int room, const std::string& nick) {
    const std::vector<std::string>& rows = frame.users[room];
    return std::find(rows.begin(), rows.end(), nick) != rows.end();
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The time stamp of the view's last line ("<!--(12:00:00) -->"), or "".
std::string LastTimeStamp(const std::string& html) {
    size_t at = html.rfind("<!--(");
    return at == std::string::npos ? std::string() : html.substr(at, 18);
}

// The renderer's HTML of a chat line of alice's in a view on white: its head, then the body.
std::string AliceLine(const std::string& html, const std::string& body, bool own) {
    ZCChatLineHtml::Colors colors = ZCChatLineHtml::HeadColors({0xFFFFFF, 0xFFFFFF}, body);
    return "<BR>" +
           ZCChatLineHtml::ChatLineHead(colors, "Kiv#1001", "alice", LastTimeStamp(html), own,
                                        false) +
           body;
}

// A settings file of a former run of the user: the program starts without its login dialog.
// Both users are interested in the client's interest 5, "Cooking".
constexpr int16_t kCooking = 105;
bool SaveSettingsWithoutLogin(const std::string& path, const std::string& nickname) {
    BCPreferenceStore store;
    store.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
    store.GetCollection().GetOwnProperty("NickName")->SetStdString(nickname);
    store.GetCollection().GetOwnProperty("InterestCategory")->GetElement(0)->SetShort(kCooking);
    return SaveStore(store, path);
}

// The process's visible window with that title, or null.
HWND ShownWindowOf(DWORD pid, const std::string& title) {
    return FindWindowOf(pid, [&](HWND window) {
        char text[64] = "";
        GetWindowTextA(window, text, sizeof text);
        return IsWindowVisible(window) && text == title;
    });
}

// A list view of another process, read and set through memory lent in that process.
class RemoteListView {
public:
    explicit RemoteListView(HWND list) : m_list(list) {
        DWORD pid = 0;
        GetWindowThreadProcessId(list, &pid);
        m_process =
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (m_process)
            m_memory = static_cast<char*>(
                VirtualAllocEx(m_process, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteListView() {
        if (m_memory)
            VirtualFreeEx(m_process, m_memory, 0, MEM_RELEASE);
        if (m_process)
            CloseHandle(m_process);
    }
    RemoteListView(const RemoteListView&) = delete;
    RemoteListView& operator=(const RemoteListView&) = delete;

    // Each row's address and user count.
    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        const LRESULT count = SendWithTimeout(m_list, LVM_GETITEMCOUNT, 0, 0);
        for (LRESULT row = 0; m_memory && row < count; ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < 2; ++column) {
                LVITEMA item = {};
                item.iSubItem = column;
                item.pszText = m_memory + kTextOffset;
                item.cchTextMax = kSize - kTextOffset;
                char text[kSize - kTextOffset] = "";
                SIZE_T done = 0;
                if (!WriteProcessMemory(m_process, m_memory, &item, sizeof item, &done) ||
                    !SendWithTimeout(m_list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                                     reinterpret_cast<LPARAM>(m_memory)) ||
                    !ReadProcessMemory(m_process, m_memory + kTextOffset, text, sizeof text - 1,
                                       &done))
                    return {};
                cells.push_back(text);
            }
            rows.push_back(cells);
        }
        return rows;
    }
    bool Select(int row) {
        LVITEMA item = {};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SIZE_T done = 0;
        return m_memory && WriteProcessMemory(m_process, m_memory, &item, sizeof item, &done) &&
               SendWithTimeout(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                               reinterpret_cast<LPARAM>(m_memory));
    }

private:
    static constexpr size_t kSize = 1024;
    static constexpr size_t kTextOffset = 128;
    HWND m_list;
    HANDLE m_process = nullptr;
    char* m_memory = nullptr;
};

// bob's program, in a prefix of its own beside this test's build.
class SecondProgram {
public:
    SecondProgram() {
        const std::string build = ProgramDir().substr(0, ProgramDir().rfind('\\'));
        m_bin = UnixPath(ProgramDir());
        m_prefix = UnixPath(build) + "/wineprefix-meet-b";
        m_folderWin = build + "\\meet-b";
        m_folder = UnixPath(m_folderWin);
        CreateDirectoryA(m_folderWin.c_str(), nullptr);
    }
    ~SecondProgram() { Stop(); }

    bool Start(uint16_t port, const std::string& page) {
        std::string ini =
            "[Owner]\r\nNumber=" + std::to_string(kBobNumber) +
            "\r\nNickName=bob\r\n[Service]\r\nHost=127.0.0.1\r\nPort=" + std::to_string(port) +
            "\r\n";
        if (!WriteFileText(m_folderWin + "\\kivclient.ini", ini) ||
            !SaveSettingsWithoutLogin(SettingsFileName(m_folderWin, kBobNumber), "bob"))
            return false;
        m_started =
            Run("start", " " + page, "KIVTOLV_FRAME_CONTROL=TOLVWRAP.dll ") &&
            WaitUntil([&] { return FileExists(m_folderWin + "\\started"); }, kMeetTimeoutMs);
        return m_started;
    }
    void Stop() {
        if (!m_started)
            return;
        m_started = false;
        if (Run("stop", ""))
            WaitUntil([&] { return FileExists(m_folderWin + "\\stopped"); }, kMeetTimeoutMs);
    }
    // bob's frames as the probe reads them in his prefix; "" when it could not.
    std::string Frames() {
        const std::string done = m_folderWin + "\\probed";
        DeleteFileA(done.c_str());
        if (!Run("probe", " dump") ||
            !WaitUntil([&] { return FileExists(done); }, kMeetTimeoutMs) ||
            ReadFileBytes(done).substr(0, 1) != "0")
            return std::string();
        return ReadFileBytes(m_folderWin + "\\frames.txt");
    }

private:
    bool Run(const std::string& action, const std::string& rest,
             const std::string& environment = std::string()) {
        if (action != "probe")
            DeleteFileA((m_folderWin + (action == "start" ? "\\started" : "\\stopped")).c_str());
        return RunUnix("/usr/bin/env " + environment + "/bin/bash " + std::string(KIV_SOURCE_DIR) +
                       "/tools/kivtolv_prefix.sh " + action + " " + m_prefix + " " + m_folder +
                       " " + m_bin + rest);
    }
    static bool WriteFileText(const std::string& path, const std::string& text) {
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        bool ok =
            WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
            written == text.size();
        CloseHandle(file);
        return ok;
    }

    std::string m_bin, m_prefix, m_folder, m_folderWin;
    bool m_started = false;
};

class TwoPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(sim.Port(), 0);
        setup.client.servicePort = sim.Port();
        ASSERT_TRUE(SaveSettingsWithoutLogin(setup.SettingsFile(), "alice"));
        // The chat frame control over the recording one, and the banner its frames show.
        ASSERT_TRUE(ProgramSetup::RegisterModule("TOLVWRAP.dll"));
        ASSERT_TRUE(ProgramSetup::RegisterModule("KivBanner.dll"));
        setup.Apply();
        ASSERT_TRUE(run.Launch());
        ASSERT_TRUE(run.WaitStarted());
        ASSERT_TRUE(browser.Open("iexplore", std::string("--url ") + kPage));
        ASSERT_TRUE(bob.Start(sim.Port(), kPage));
    }
    void TearDown() override {
        bob.Stop();
        run.Quit();
    }

    // The simulator answers once the room has that many members.
    bool Members(const std::string& room, int count) {
        std::vector<std::string> answer =
            sim.Admin("wait " + room + " " + std::to_string(count) + " 60000", 70000);
        return !answer.empty() && answer[0] == "ok " + std::to_string(count);
    }

    // alice's frames as the probe reads them here, or types into their input ("say").
    std::string AliceProbe(const std::string& command, const std::string& text = std::string()) {
        const std::string file = setup.InstallFolder() + "\\probe.txt";
        DeleteFileA(file.c_str());
        ChildProcess probe;
        std::string arguments = command + " \"" + file + "\"";
        if (!text.empty())
            arguments += " \"" + text + "\"";
        if (!probe.Start(ProgramDir() + "\\kivtolv_frame_probe.exe", arguments) ||
            probe.WaitExit(kMeetTimeoutMs) != 0)
            return std::string();
        return ReadFileBytes(file);
    }
    bool AliceFrame(FrameState& frame) { return OneFrame(AliceProbe("dump"), frame); }
    bool BobFrame(FrameState& frame) { return OneFrame(bob.Frames(), frame); }

    kivsim::SimProcess sim;
    ProgramSetup setup;
    ProgramRun run;
    BrowserProcess browser;
    SecondProgram bob;
};

TEST_F(TwoPrograms, MeetInTheRoomsOfTheirPage) {
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));

    // Each program's frame lists the other user in both rooms.
    FrameState alice, bobs;
    EXPECT_TRUE(WaitUntil(
        [&] { return AliceFrame(alice) && Lists(alice, 0, "bob") && Lists(alice, 1, "bob"); },
        kMeetTimeoutMs))
        << "alice's frame lists bob";
    EXPECT_TRUE(WaitUntil(
        [&] { return BobFrame(bobs) && Lists(bobs, 0, "alice") && Lists(bobs, 1, "alice"); },
        kMeetTimeoutMs))
        << "bob's frame lists alice";

    // alice types a line into her frame and presses Enter: it shows in both frames' site views
    // as the renderer writes it, hers as her own line.
    const std::string said = AliceProbe("say", "hello bob");
    ASSERT_NE(said.find("hello bob"), std::string::npos) << said;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return BobFrame(bobs) && EndsWith(bobs.views[0], AliceLine(bobs.views[0], said, false));
        },
        kMeetTimeoutMs))
        << bobs.views[0];
    EXPECT_TRUE(WaitUntil(
        [&] {
            return AliceFrame(alice) &&
                   EndsWith(alice.views[0], AliceLine(alice.views[0], said, true));
        },
        kMeetTimeoutMs))
        << alice.views[0];
    EXPECT_EQ(bobs.views[1].find("hello bob"), std::string::npos) << "not in the domain room";

    // Vuv Irevud's popular sites of every interest ("General") hold the shared page.
    const std::string answer = "report 160/131071, ";
    EXPECT_EQ(run.Send(ZM_HOT_PLACES_QUERY, 99), 1);
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const std::string& entry : setup.EngineLog()) {
                if (entry.find(answer) != std::string::npos &&
                    entry.find(std::string(" \"") + kPage + "\" 2") != std::string::npos)
                    return true;
            }
            return false;
        },
        kMeetTimeoutMs));

    // alice goes to another page of the site: bob sees her leave his site room for it; the
    // domain room they still share.
    HWND edit = browser.AddressEdit();
    SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kNextPage));
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x1C0001);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    EXPECT_TRUE(Members(kPage, 1));
    EXPECT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && !Lists(bobs, 0, "alice"); }, kMeetTimeoutMs))
        << "alice left bob's site room";
    const std::string left =
        "<BR>" + ZCChatLineHtml::UserLeftLine(0xFFFFFF, "Kiv#1001", "alice", kNextPage,
                                              LastTimeStamp(bobs.views[0]), false, false);
    EXPECT_TRUE(EndsWith(bobs.views[0], left)) << bobs.views[0];
    EXPECT_TRUE(Members(kDomain, 2));
    EXPECT_TRUE(Lists(bobs, 1, "alice")) << "nobody left the domain room";
}

TEST_F(TwoPrograms, VuvIrevudListsThePageTheyShareAndOpensAChosenOne) {
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));
    const DWORD pid = run.Pid();

    // alice's frame, which shows its site room, opens Vuv Irevud: the sites of every interest.
    EXPECT_EQ(run.Send(ZM_SHOW_HOT_PLACES, 0, 1), 1);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (dialog = ShownWindowOf(pid, "Kiv Tolv Most Popular Sites")) != nullptr; },
        kMeetTimeoutMs));
    HWND categories = GetDlgItem(dialog, 1035);
    RemoteListView list(GetDlgItem(dialog, 1030));
    using Rows = std::vector<std::vector<std::string>>;
    auto shows = [&](const Rows& rows) {
        return WaitUntil([&] { return list.Rows() == rows; }, kMeetTimeoutMs);
    };
    EXPECT_TRUE(shows({{kPage, "2"}})) << "the page both users are on, with both";

    // Their interest lists the page too; one that neither has, nothing.
    auto choose = [&](WPARAM entry) {
        SendWithTimeout(categories, LB_SETCURSEL, entry, 0);
        SendWithTimeout(dialog, WM_COMMAND, MAKEWPARAM(1035, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(categories));
    };
    choose(1); // "Art", the first interest by name
    ShownBox box;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const ShownBox& shown : MessageBoxesOf(pid)) {
                if (GetWindow(shown.window, GW_OWNER) == dialog)
                    box = shown;
            }
            return box.window != nullptr;
        },
        kMeetTimeoutMs));
    EXPECT_EQ(box.caption, "KivTolv");
    EXPECT_EQ(box.text, "There are no Vuv Irevud available for the requested interest");
    AnswerMessageBox(box);
    choose(6); // "Cooking"
    EXPECT_TRUE(shows({{kPage, "2"}}));

    // The frame, now showing its domain room, asks again: the open window shows the domain room
    // of the same interest.
    EXPECT_EQ(run.Send(ZM_SHOW_HOT_PLACES, 0, 0), 1);
    EXPECT_TRUE(shows({{kDomain, "2"}}));

    // alice chooses it: her browser goes to the domain, and the window closes.
    EXPECT_EQ(run.Send(ZM_FRAME_ACTIVATED, 0, reinterpret_cast<LPARAM>(browser.Frame())), 1);
    ASSERT_TRUE(list.Select(0));
    SendWithTimeout(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kMeetTimeoutMs));
    EXPECT_TRUE(Members("http://meet.test", 1)) << "alice entered the domain's own page";
    EXPECT_TRUE(Members(kPage, 1));
}

// The Preferences' page that holds the control.
HWND PageOf(HWND preferences, int control) {
    for (HWND child = GetWindow(preferences, GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgItem(child, control))
            return child;
    }
    return nullptr;
}

TEST_F(TwoPrograms, ANicknameChangedInThePreferencesIsTheOneTheOtherSeesNextTime) {
    ASSERT_TRUE(Members(kPage, 2));
    FrameState bobs;
    ASSERT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && Lists(bobs, 0, "alice"); }, kMeetTimeoutMs));

    // alice types her new nickname on the Login page of her Preferences and presses OK.
    EXPECT_EQ(run.Send(ZM_SHOW_PREFERENCES, reinterpret_cast<WPARAM>(browser.Frame()), 0), 1);
    HWND preferences = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (preferences = ShownWindowOf(run.Pid(), "Preferences")) != nullptr; }));
    HWND login = PageOf(preferences, 1069);
    ASSERT_NE(login, nullptr);
    SendWithTimeout(GetDlgItem(login, 1000), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("alicia"));
    SendWithTimeout(preferences, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(preferences); }));
    // The rooms see the nickname from her next session on.

    browser.Stop();
    ASSERT_EQ(run.Quit(), 0);
    ASSERT_TRUE(Members(kPage, 1));
    BCPreferenceStore saved;
    ASSERT_TRUE(LoadStore(saved, setup.SettingsFile()));
    const char* nickname = saved.GetCollection().GetOwnProperty("NickName")->GetString();
    EXPECT_STREQ(nickname ? nickname : "", "alicia") << "in her settings file";

    // Her next run: the chat engine is told the new nickname, and bob's frame gets her record
    // with it.
    setup.Apply();
    ASSERT_TRUE(run.Launch());
    ASSERT_TRUE(run.WaitStarted());
    ASSERT_TRUE(browser.Open("iexplore", std::string("--url ") + kPage));
    ASSERT_TRUE(Members(kPage, 2));
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const std::string& line : setup.EngineLog()) {
                if (line.find("SetIdentity(") != std::string::npos &&
                    line.find("alicia") != std::string::npos)
                    return true;
            }
            return false;
        },
        kMeetTimeoutMs));
    EXPECT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && Lists(bobs, 0, "alicia"); }, kMeetTimeoutMs))
        << "bob's frame lists her as alicia";
}

} // namespace
