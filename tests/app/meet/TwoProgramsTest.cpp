// Two users meet: kivtolv.exe runs here for alice and in a second Wine prefix for bob, both
// against one chat-service simulator, each following a browser stand-in on the same page. What
// reaches each program's frames is read from its recording control's log.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BrowserDriver.h"
#include "KivTolvHarness.h"
#include "SimProcess.h"
#include "ZCDispatcherProtocol.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// A call the recording control wrote down: "Execute <browser> <code> <parameter> <size> ->
// <answer> data=<hex>".
struct FrameCall {
    uint32_t code = 0;
    int32_t parameter = 0;
    std::vector<uint8_t> data;
};

std::vector<FrameCall> Executed(const std::vector<std::string>& log, uint32_t code) {
    std::vector<FrameCall> calls;
    for (const std::string& line : log) {
        unsigned long browser = 0, found = 0, size = 0;
        long parameter = 0;
        if (std::sscanf(line.c_str(), "Execute 0x%lx %lu %ld %lu", &browser, &found, &parameter,
                        &size) != 4 ||
            found != code)
            continue;
        FrameCall call;
        call.code = static_cast<uint32_t>(found);
        call.parameter = static_cast<int32_t>(parameter);
        size_t hex = line.find(" data=");
        for (size_t i = hex == std::string::npos ? line.size() : hex + 6; i + 1 < line.size();
             i += 2)
            call.data.push_back(static_cast<uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
        calls.push_back(call);
    }
    return calls;
}

// The nickname of a user information record handed to a frame.
std::string Nickname(const FrameCall& call) {
    const size_t offset = 260, size = 128;
    if (call.data.size() < offset + size)
        return std::string();
    const char* field = reinterpret_cast<const char*>(call.data.data() + offset);
    return std::string(field, strnlen(field, size));
}

// The message bytes of a ZX_ROOM_DATA block: [u32 length][the bytes].
std::vector<uint8_t> BlockMessage(const FrameCall& call) {
    if (call.data.size() < 4)
        return {};
    uint32_t length = call.data[0] | call.data[1] << 8 | call.data[2] << 16 | call.data[3] << 24;
    if (length > call.data.size() - 4)
        return {};
    return std::vector<uint8_t>(call.data.begin() + 4, call.data.begin() + 4 + length);
}

bool HasUserRecord(const std::vector<std::string>& log, uint32_t code, const std::string& nick) {
    for (const FrameCall& call : Executed(log, code)) {
        if (call.parameter == 0 && Nickname(call) == nick)
            return true;
    }
    return false;
}

bool HasRoomData(const std::vector<std::string>& log, const std::vector<uint8_t>& message) {
    for (const FrameCall& call : Executed(log, ZX_ROOM_DATA)) {
        if (call.parameter == 1 && BlockMessage(call) == message)
            return true;
    }
    return false;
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
            Run("start", " " + page) &&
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
    std::vector<std::string> ControlLog() const {
        return ProgramSetup::Lines(m_folderWin + "\\control.log");
    }

private:
    bool Run(const std::string& action, const std::string& rest) {
        DeleteFileA((m_folderWin + (action == "start" ? "\\started" : "\\stopped")).c_str());
        return RunUnix("/bin/bash " + std::string(KIV_SOURCE_DIR) + "/tools/kivtolv_prefix.sh " +
                       action + " " + m_prefix + " " + m_folder + " " + m_bin + rest);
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

    kivsim::SimProcess sim;
    ProgramSetup setup;
    ProgramRun run;
    BrowserProcess browser;
    SecondProgram bob;
};

TEST_F(TwoPrograms, MeetInTheRoomsOfTheirPage) {
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));

    // Each program's frame holds the other user in both rooms.
    EXPECT_TRUE(WaitUntil(
        [&] {
            return HasUserRecord(setup.ControlLog(), ZX_USER_INFO, "bob") &&
                   HasUserRecord(setup.ControlLog(), ZX_USER_INFO + 1, "bob");
        },
        kMeetTimeoutMs))
        << "alice's frame knows bob";
    EXPECT_TRUE(WaitUntil(
        [&] {
            return HasUserRecord(bob.ControlLog(), ZX_USER_INFO, "alice") &&
                   HasUserRecord(bob.ControlLog(), ZX_USER_INFO + 1, "alice");
        },
        kMeetTimeoutMs))
        << "bob's frame knows alice";

    // alice's frame says a line in the site room: bob's frame gets the same envelope.
    const uint8_t envelope[] = {4, 0, 0x10, 0x20, 0x30, 0x40, 0x6D, 0x43,
                                5, 0, 'h',  'e',  'l',  'l',  'o'};
    const std::vector<uint8_t> line(envelope, envelope + sizeof envelope);
    EXPECT_EQ(run.SendRecord(ZCD_SEND_ROOM_MESSAGE, reinterpret_cast<ULONG_PTR>(browser.Frame()),
                             envelope, sizeof envelope),
              1);
    EXPECT_TRUE(WaitUntil([&] { return HasRoomData(bob.ControlLog(), line); }, kMeetTimeoutMs));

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

    // alice goes to another page of the site: bob hears where she went and sees her leave the
    // site room; the domain room they still share.
    HWND edit = browser.AddressEdit();
    SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kNextPage));
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x1C0001);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    const std::string said = "\r" + std::string(kNextPage) + std::string(1, '\0');
    const std::vector<uint8_t> wentTo(said.begin(), said.end());
    EXPECT_TRUE(WaitUntil([&] { return HasRoomData(bob.ControlLog(), wentTo); }, kMeetTimeoutMs));
    EXPECT_TRUE(Members(kPage, 1));
    EXPECT_TRUE(WaitUntil(
        [&] {
            for (const FrameCall& call : Executed(bob.ControlLog(), ZX_USER_INFO))
                if (call.parameter == 3 && Nickname(call) == "alice")
                    return true;
            return false;
        },
        kMeetTimeoutMs))
        << "alice left bob's site room";
    EXPECT_TRUE(Members(kDomain, 2));
    for (const FrameCall& call : Executed(bob.ControlLog(), ZX_USER_INFO + 1))
        EXPECT_NE(call.parameter, 3) << "nobody left the domain room";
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
    ASSERT_TRUE(WaitUntil([&] { return HasUserRecord(bob.ControlLog(), ZX_USER_INFO, "alice"); },
                          kMeetTimeoutMs));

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
    // Her frame takes the preferences again at once; the rooms see the nickname from her next
    // session on.
    EXPECT_FALSE(Executed(setup.ControlLog(), ZX_PREFS_CHANGED).empty());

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
    EXPECT_TRUE(WaitUntil([&] { return HasUserRecord(bob.ControlLog(), ZX_USER_INFO, "alicia"); },
                          kMeetTimeoutMs))
        << "bob's frame lists her as alicia";
}

} // namespace
