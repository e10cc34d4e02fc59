// Two users meet: kivtolv.exe runs here for alice and in a second Wine prefix for bob, both
// against one chat-service simulator, each following a browser stand-in on the same page, each
// with the chat frame control. What each program's frame shows is read from inside its process
// by the frame probe: the rows of its user lists and the HTML of its chat views.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BrowserDriver.h"
#include "FrameProbeDump.h"
#include "KivTolvHarness.h"
#include "SimChatUser.h"
#include "SimProcess.h"
#include "ZCChatLineHtml.h"
#include "ZCDispatcherProtocol.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"
#include "ZCSettingsFile.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using frameprobe::ChatState;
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

// The renderer's HTML of a chat line in a view on white: its head, then the body.
std::string ChatLine(const std::string& html, const std::string& label, const std::string& nick,
                     const std::string& body, bool own) {
    ZCChatLineHtml::Colors colors = ZCChatLineHtml::HeadColors({0xFFFFFF, 0xFFFFFF}, body);
    return "<BR>" +
           ZCChatLineHtml::ChatLineHead(colors, label, nick, LastTimeStamp(html), own, false) +
           body;
}

std::string AliceLine(const std::string& html, const std::string& body, bool own) {
    return ChatLine(html, "Kiv#1001", "alice", body, own);
}

// A beep of bob's as a view on white shows it.
std::string BobsBeep(const std::string& html) {
    return ChatLine(html, "Kiv#1002", "bob", ZCChatLineHtml::BeepBody({0xFFFFFF, 0xFFFFFF}), false);
}

// A settings file of a former run of the user: the program starts without its login dialog.
// Both users are interested in the client's interest 5, "Cooking".
constexpr int16_t kCooking = 105;
bool SaveSettingsWithoutLogin(const std::string& path, const std::string& nickname,
                              bool anonymous = false) {
    BCPreferenceStore store;
    store.GetCollection().GetOwnProperty("LoginWithKivNumber")->SetBool(anonymous ? 0 : 1);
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
    // What the probe's window commands (act, answer, popup) answer in bob's prefix; "" when
    // they failed.
    std::string Window(const std::string& arguments) {
        DeleteFileA((m_folderWin + "\\probe.txt").c_str());
        return Probed(" " + arguments) ? ReadFileBytes(m_folderWin + "\\probe.txt") : std::string();
    }
    // bob's frames as the probe reads them in his prefix; "" when it could not.
    std::string Frames() { return Probe(" dump", "frames.txt"); }
    // The probe's request in his prefix (the words after "probe"), and the file it answered
    // into; "" when it could not.
    std::string Probe(const std::string& request, const std::string& answer) {
        DeleteFileA((m_folderWin + "\\" + answer).c_str());
        if (!Probed(request))
            return std::string();
        return ReadFileBytes(m_folderWin + "\\" + answer);
    }
    // What bob's chat engine has logged.
    std::vector<std::string> EngineLog() const {
        return ProgramSetup::Lines(m_folderWin + "\\KivChatEng.log");
    }
    // What bob presses through the probe: "enter", "click ID" or "reconnect".
    bool Press(const std::string& what) { return Probed(" " + what); }

private:
    bool Probed(const std::string& request) {
        const std::string done = m_folderWin + "\\probed";
        DeleteFileA(done.c_str());
        return Run("probe", request) &&
               WaitUntil([&] { return FileExists(done); }, kMeetTimeoutMs) &&
               ReadFileBytes(done).substr(0, 1) == "0";
    }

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
        ASSERT_TRUE(SaveSettingsWithoutLogin(setup.SettingsFile(), "alice", AliceAnonymous()));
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
    // alice logs in anonymously: bob sees her number only once she grants it.
    virtual bool AliceAnonymous() const { return false; }

    // The simulator answers once the room has that many members.
    bool Members(const std::string& room, int count, DWORD timeoutMs = kMeetTimeoutMs) {
        std::vector<std::string> answer = Sim().Admin("wait " + room + " " + std::to_string(count) +
                                                          " " + std::to_string(timeoutMs),
                                                      timeoutMs + 10000);
        return !answer.empty() && answer[0] == "ok " + std::to_string(count);
    }

    // alice's frames as the probe reads them here, or types into their input ("say").
    std::string AliceProbe(const std::string& command, const std::vector<std::string>& words = {}) {
        const std::string file = setup.InstallFolder() + "\\probe.txt";
        DeleteFileA(file.c_str());
        ChildProcess probe;
        std::string arguments = command + " \"" + file + "\"";
        for (const std::string& word : words)
            arguments += " \"" + word + "\"";
        if (!probe.Start(ProgramDir() + "\\kivtolv_frame_probe.exe", arguments) ||
            probe.WaitExit(kMeetTimeoutMs) != 0)
            return std::string();
        return ReadFileBytes(file);
    }
    bool AliceFrame(FrameState& frame) { return OneFrame(AliceProbe("dump"), frame); }
    bool BobFrame(FrameState& frame) { return OneFrame(bob.Frames(), frame); }

    // The chat service: the first simulator, or the one that took its place.
    kivsim::SimProcess& Sim() { return revived ? *revived : sim; }

    kivsim::SimProcess sim;
    std::unique_ptr<kivsim::SimProcess> revived;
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
    const std::string said = AliceProbe("say", {"hello bob"});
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

    // bob presses his beep button and reads its note: alice's site view shows his beep line.
    ASSERT_TRUE(bob.Press("click 5012"));
    ASSERT_EQ(bob.Window("answer \"Kiv Tolv\" 1"), "pressed") << "the beep note";
    EXPECT_TRUE(WaitUntil(
        [&] { return AliceFrame(alice) && EndsWith(alice.views[0], BobsBeep(alice.views[0])); },
        kMeetTimeoutMs))
        << alice.views[0];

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

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(TwoPrograms, APrivateLineOpensAChatInTheOtherProgramAndTheAnswerComesBack) {
    ASSERT_TRUE(Members(kPage, 2));
    FrameState alice, bobs;
    ASSERT_TRUE(
        WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "bob"); }, kMeetTimeoutMs));
    ASSERT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && Lists(bobs, 0, "alice"); }, kMeetTimeoutMs));

    // alice opens a private chat with bob from her site list and writes to him.
    ASSERT_EQ(AliceProbe("open", {"0", "bob"}), "opened");
    std::vector<ChatState> hers, his;
    ASSERT_TRUE(WaitUntil(
        [&] { return (hers = frameprobe::ReadChats(AliceProbe("chats", {"bob"}))).size() == 1; },
        kMeetTimeoutMs));
    EXPECT_EQ(hers[0].caption, "Personal Chat With bob Kiv#1002");
    const std::string said = AliceProbe("chatsay", {"bob", "psst, bob"});
    ASSERT_TRUE(Has(said, "psst, bob")) << said;
    EXPECT_TRUE(WaitUntil(
        [&] {
            hers = frameprobe::ReadChats(AliceProbe("chats", {"bob"}));
            return hers.size() == 1 && Has(hers[0].history, "psst, bob");
        },
        kMeetTimeoutMs))
        << "her own line in her chat";

    // In bob's program the line waits on alice's row; he opens it, and a chat of his shows it
    // under her nickname.
    ASSERT_EQ(bob.Probe(" open 0 alice", "opened.txt"), "opened");
    EXPECT_TRUE(WaitUntil(
        [&] {
            his = frameprobe::ReadChats(bob.Probe(" chats alice", "chats.txt"));
            return his.size() == 1 && Has(his[0].history, "psst, bob");
        },
        kMeetTimeoutMs))
        << (his.empty() ? std::string() : his[0].history);
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].caption, "Personal Chat With alice Kiv#1001");
    EXPECT_TRUE(Has(his[0].history, "alice"));

    // His answer shows in her chat, after her line; and in his.
    const std::string answer = bob.Probe(" chatsay alice \"hi alice\"", "said.txt");
    ASSERT_TRUE(Has(answer, "hi alice")) << answer;
    EXPECT_TRUE(WaitUntil(
        [&] {
            hers = frameprobe::ReadChats(AliceProbe("chats", {"bob"}));
            return hers.size() == 1 && Has(hers[0].history, "hi alice");
        },
        kMeetTimeoutMs))
        << (hers.empty() ? std::string() : hers[0].history);
    ASSERT_EQ(hers.size(), 1u);
    EXPECT_LT(hers[0].history.find("psst, bob"), hers[0].history.find("hi alice"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            his = frameprobe::ReadChats(bob.Probe(" chats alice", "chats.txt"));
            return his.size() == 1 && Has(his[0].history, "hi alice");
        },
        kMeetTimeoutMs));

    // Both programs quit with their chats open: each frame ends its chat first.
    bob.Stop();
    EXPECT_EQ(run.Quit(), 0);
}

// The row of the user in the room's list, -1 when it is not listed.
int RowOf(const FrameState& frame, int room, const std::string& nick) {
    const std::vector<std::string>& rows = frame.users[room];
    auto found = std::find(rows.begin(), rows.end(), nick);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

class AnonymousAlice : public TwoPrograms {
protected:
    bool AliceAnonymous() const override { return true; }
    // What bob's hover popup says over alice's row; "" when the probe did not see it: it hides
    // after a few seconds, or at the first move of the display's mouse.
    std::string BobHovers(int row) {
        if (bob.Window("act 3 " + std::to_string(row)).empty())
            return std::string();
        return bob.Window("popup");
    }
};

TEST_F(AnonymousAlice, BobAsksForHerNumberAndSeesItOnceSheGrantsIt) {
    ASSERT_TRUE(Members(kPage, 2));
    FrameState alice, bobs;
    ASSERT_TRUE(
        WaitUntil([&] { return BobFrame(bobs) && Lists(bobs, 0, "alice"); }, kMeetTimeoutMs));
    ASSERT_TRUE(
        WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "bob"); }, kMeetTimeoutMs));
    const int aliceRow = RowOf(bobs, 0, "alice");
    std::string before;
    EXPECT_TRUE(WaitUntil([&] { return !(before = BobHovers(aliceRow)).empty(); }, kMeetTimeoutMs));
    EXPECT_EQ(before.substr(0, 8), "alice :\n") << "no number before the grant";

    // bob asks through his list, with a reason.
    ASSERT_EQ(bob.Window("act 1 " + std::to_string(aliceRow)), "posted");
    ASSERT_EQ(bob.Window("answer \"Request User's Kiv#\" 1 1000 \"let us talk\""), "pressed");

    // alice attends bob's row: his request, with his reason; she sends her number.
    const DWORD pid = run.Pid();
    HWND frame = FindWindowOf(pid, [](HWND window) {
        char name[64] = "";
        return GetClassNameA(window, name, sizeof name) && std::string(name) == "KivTolvFrameClass";
    });
    ASSERT_TRUE(frame);
    HWND list = GetDlgItem(frame, 5005);
    HWND request = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            PostMessageA(list, RegisterWindowMessageA("KivTolvUserAction"), 2,
                         RowOf(alice, 0, "bob"));
            return WaitUntil(
                [&] { return (request = ShownWindowOf(pid, "Received Kiv# Request")) != nullptr; },
                3000);
        },
        kMeetTimeoutMs));
    char reason[64] = "";
    SendWithTimeout(GetDlgItem(request, 1001), WM_GETTEXT, sizeof reason,
                    reinterpret_cast<LPARAM>(reason));
    EXPECT_STREQ(reason, "let us talk");
    PostMessageA(request, WM_COMMAND, IDOK, 0);

    // bob's list now holds her number, and his hover shows her details with it.
    std::string details;
    EXPECT_TRUE(WaitUntil(
        [&] {
            details = BobHovers(aliceRow);
            return details.rfind("alice (Kiv#1001) :", 0) == 0;
        },
        kMeetTimeoutMs))
        << details;
    EXPECT_NE(details.find("Interests:"), std::string::npos) << details;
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

bool Logged(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& line : lines) {
        if (line.find(what) != std::string::npos)
            return true;
    }
    return false;
}

// The times within which a program notices and mends a lost service: a frame's keep-alive of a
// room every 61 s, an unanswered authorization request retried after 60 s, and a frame that asks
// the user after its five retries of 16 s each; each with the time a meeting takes on top.
constexpr DWORD kKeepAliveMs = 61000 + kMeetTimeoutMs;
constexpr DWORD kRequestRetryMs = 60000 + kMeetTimeoutMs;
constexpr DWORD kFrameRetriesMs = 6 * 16000 + kMeetTimeoutMs;

// Back in the rooms after the service's return: a bound that only catches a program that waits
// for its request's time-out (55 to 60 s) or never comes back; the bench measures the time.
constexpr DWORD kBackWithinMs = 30000;

constexpr char kNotConnected[] = "Unable to send message : you are not connected to the room";
constexpr char kAskReconnect[] = "Unable to connect to the chatroom on\n";

// The engine's connections to the chat server so far.
int Connects(const std::vector<std::string>& log) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find(" Connect(") != std::string::npos;
    }));
}

// Both rooms of the frame emptied, as a room that is not connected shows.
bool Emptied(const FrameState& frame) {
    return frame.users[0].empty() && frame.users[1].empty();
}

// A room of the frame shows that it connects.
bool Connecting(const FrameState& frame) {
    return frame.connecting[0] || frame.connecting[1];
}

// The service goes away under two users in a room: the programs' calls fail, and each program
// shows the loss and reconnects by itself.
class LostService : public TwoPrograms {
protected:
    bool Meet() {
        return WaitUntil(
                   [&] {
                       return AliceFrame(alice) && Lists(alice, 0, "bob") && Lists(alice, 1, "bob");
                   },
                   kRequestRetryMs) &&
               WaitUntil(
                   [&] {
                       return BobFrame(bobs) && Lists(bobs, 0, "alice") && Lists(bobs, 1, "alice");
                   },
                   kRequestRetryMs);
    }
    // The simulator fails; both engines have seen their connection go.
    void Crash() {
        port = sim.Port();
        ASSERT_TRUE(sim.Crash());
        ASSERT_TRUE(WaitUntil(
            [&] {
                return Logged(setup.EngineLog(), "connection lost") &&
                       Logged(bob.EngineLog(), "connection lost");
            },
            kMeetTimeoutMs));
    }
    // The service back on its port (once the old one's port is free again).
    void Revive() {
        EXPECT_TRUE(WaitUntil(
            [&] {
                revived = std::make_unique<kivsim::SimProcess>(std::string(), port);
                return revived->Port() == port;
            },
            kMeetTimeoutMs));
        ASSERT_TRUE(revived && revived->Port() == port);
    }
    // alice's box with that text begins, waited for; a box without a window when none came.
    ShownBox AliceBox(const std::string& begin, DWORD timeoutMs) {
        ShownBox found;
        WaitUntil(
            [&] {
                for (const ShownBox& box : MessageBoxesOf(run.Pid())) {
                    if (box.text.compare(0, begin.size(), begin) == 0)
                        found = box;
                }
                return found.window != nullptr;
            },
            timeoutMs);
        return found;
    }
    // alice types a line while the service is gone: it cannot go out, she is told so, and it
    // stays in her input.
    std::string TypeWhileGone() {
        const std::string kept = AliceProbe("say", {"are you there"});
        EXPECT_NE(kept.find("are you there"), std::string::npos) << kept;
        ShownBox told = AliceBox(kNotConnected, kMeetTimeoutMs);
        EXPECT_NE(told.window, nullptr) << "alice is told that her line was not said";
        EXPECT_EQ(told.caption, "Kiv Tolv");
        // The hub knows the connection is gone, or the engine refused the line: it was not sent.
        for (const std::string& line : setup.EngineLog())
            EXPECT_FALSE(Has(line, "SendRoomData") && Has(line, "-> 0x00000000")) << line;
        EXPECT_TRUE(AliceFrame(alice));
        EXPECT_EQ(alice.input, kept) << "nothing typed is lost";
        if (told.window)
            AnswerMessageBox(told);
        return kept;
    }

    FrameState alice, bobs;
    uint16_t port = 0;
};

TEST_F(LostService, BothShowTheLossComeBackByThemselvesAndTalkAgain) {
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));
    ASSERT_TRUE(Meet());
    Crash();
    const std::string kept = TypeWhileGone();
    // alice's failed send shows her the loss at once; bob's keep-alive shows it to him. The
    // service stays away until both show it: with the service there, a program is back before
    // its empty rooms could be seen.
    EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs))
        << "alice's rooms are emptied";
    EXPECT_TRUE(WaitUntil([&] { return BobFrame(bobs) && Emptied(bobs); }, kKeepAliveMs))
        << "bob's rooms are emptied";
    Revive();

    // Nobody presses anything: both return to both rooms and list each other again.
    ASSERT_TRUE(Members(kPage, 2, kRequestRetryMs));
    ASSERT_TRUE(Members(kDomain, 2));
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AliceFrame(alice));
    EXPECT_EQ(alice.input, kept) << "still there after the return";

    // A line bob says now shows in alice's frame; her kept line goes with her next Enter.
    const std::string answer = bob.Probe(" say \"here again\"", "said.txt");
    ASSERT_NE(answer.find("here again"), std::string::npos) << answer;
    EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], "here again"); },
                          kMeetTimeoutMs))
        << alice.views[0];
    ASSERT_EQ(AliceProbe("enter"), "pressed");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return BobFrame(bobs) && EndsWith(bobs.views[0], AliceLine(bobs.views[0], kept, false));
        },
        kMeetTimeoutMs))
        << bobs.views[0];
    ASSERT_TRUE(AliceFrame(alice));
    EXPECT_EQ(alice.input, "");
}

// A public line as the room carries it.
std::vector<uint8_t> ChatEnvelope(const std::string& text) {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetMessage(ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, text));
    return ZCRoomEnvelopeBytes(*envelope);
}

// How often each of the numbered lines shows in the view: the lines are "<tag> <n>.".
std::vector<int> Shown(const std::string& view, const std::string& tag, int count) {
    std::vector<int> shown(static_cast<size_t>(count) + 1, 0);
    const std::string head = tag + " ";
    for (size_t at = view.find(head); at != std::string::npos; at = view.find(head, at + 1)) {
        const int n = std::atoi(view.c_str() + at + head.size());
        if (n >= 1 && n <= count)
            ++shown[static_cast<size_t>(n)];
    }
    return shown;
}

// The order in which the numbered lines show, as numbers.
std::vector<int> ShownOrder(const std::string& view, const std::string& tag) {
    std::vector<int> order;
    const std::string head = tag + " ";
    for (size_t at = view.find(head); at != std::string::npos; at = view.find(head, at + 1))
        order.push_back(std::atoi(view.c_str() + at + head.size()));
    return order;
}

// A lost service in the situations that the program's recovery must get through: each row gets
// two programs meeting in a room, prepares, loses the service, acts while it is gone, brings it
// back on its port and checks that the program is back in its rooms with nothing lost.
class LostServiceCase;
struct LossCase {
    const char* name;
    // The room that alice's program returns to.
    const char* room;
    void (LostServiceCase::*prepare)();
    void (LostServiceCase::*whileGone)();
    void (LostServiceCase::*back)();
};

void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

// Virtual users of the simulator who talk in alice's page room at a pace between them, each line
// "<tag> <n>.", from a thread of their own until the service goes or they are stopped.
class Talkers {
public:
    ~Talkers() { Stop(); }
    // count users enter the room on the port, numbered from firstOwner; then lines go out at
    // rate a second in all. False when a user could not enter.
    bool Start(uint16_t port, int count, uint32_t firstOwner, const std::string& tag, double rate,
               DWORD clockStart) {
        for (int i = 0; i < count; ++i) {
            kivsim::Identity identity;
            identity.nick = tag + std::to_string(i);
            m_users.push_back(std::make_unique<kivsim::SimChatUser>());
            if (!m_users.back()->Enter(port, firstOwner + static_cast<uint32_t>(i), kPage,
                                       identity))
                return false;
        }
        m_thread = std::thread([this, tag, rate, clockStart] { Talk(tag, rate, clockStart); });
        return true;
    }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (auto& user : m_users)
            user->Close();
        m_users.clear();
    }
    // When each line was said, in ms after the clock's start given; valid once stopped.
    const std::vector<DWORD>& SaidAt() const { return m_saidAt; }

private:
    void Talk(const std::string& tag, double rate, DWORD clockStart) {
        const DWORD start = GetTickCount();
        for (int n = 1; !m_stop; ++n) {
            kivsim::SimChatUser& user = *m_users[static_cast<size_t>(n) % m_users.size()];
            if (!user.Say(ChatEnvelope(tag + " " + std::to_string(n) + ".")))
                return; // the service is gone
            m_saidAt.push_back(GetTickCount() - clockStart);
            // Every member gets each line: what came meanwhile is dropped.
            for (auto& each : m_users)
                each->Discard();
            const DWORD due = start + static_cast<DWORD>(n * 1000 / rate);
            while (!m_stop && static_cast<int>(due - GetTickCount()) > 0)
                Sleep(5); // the pace of the talk
        }
    }

    std::vector<std::unique_ptr<kivsim::SimChatUser>> m_users;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::vector<DWORD> m_saidAt;
};

class LostServiceCase : public LostService, public ::testing::WithParamInterface<LossCase> {
public:
    void TearDown() override {
        before.Stop();
        after.Stop();
        for (auto& user : users)
            user->Close();
        users.clear();
        second.Stop();
        LostService::TearDown();
    }

    // Whether alice's program (owner 1001) is a member of the room.
    bool AliceIn(const std::string& room) {
        for (const std::string& member : Sim().Admin("members " + room)) {
            if (member.find(" 1001 ") != std::string::npos)
                return true;
        }
        return false;
    }
    kivsim::SimChatUser* Enter(const std::string& nick) {
        kivsim::Identity identity;
        identity.nick = nick;
        auto user = std::make_unique<kivsim::SimChatUser>();
        if (!user->Enter(Sim().Port(), 5000 + static_cast<uint32_t>(users.size()), kPage, identity))
            return nullptr;
        users.push_back(std::move(user));
        return users.back().get();
    }
    // alice's frame beside the browser window, as the probe reads it; false when none is.
    bool AliceFrameBeside(HWND browserFrame, FrameState& frame) {
        for (const FrameState& each : frameprobe::ReadDump(AliceProbe("dump"))) {
            if (GetWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(each.window)), GW_OWNER) ==
                browserFrame) {
                frame = each;
                return true;
            }
        }
        return false;
    }
    bool FirstFrame(FrameState& frame) { return AliceFrameBeside(browser.Frame(), frame); }
    bool SecondFrame(FrameState& frame) { return AliceFrameBeside(second.Frame(), frame); }
    // The user chooses a status in the first frame's status strip.
    void ChooseInFirstFrame(const char* status) {
        FrameState first;
        ASSERT_TRUE(FirstFrame(first));
        char window[16];
        std::snprintf(window, sizeof window, "%08lX", first.window);
        ASSERT_EQ(AliceProbe("status", {status, window}), "pressed") << status;
    }
    // Waits until a question of alice's asks to reconnect.
    void WaitForTheQuestion() {
        question = AliceBox(kAskReconnect, kFrameRetriesMs);
        ASSERT_NE(question.window, nullptr) << "the question after the frame's retries";
        EXPECT_EQ(question.caption, "Kiv Tolv");
        EXPECT_EQ(question.text, kAskReconnect + std::string(kPage) +
                                     ".\nSelect OK to reconnect to the server,\nselect Cancel to "
                                     "continue connecting");
    }
    void NoQuestionAsked() {
        for (const ShownBox& box : MessageBoxesOf(run.Pid()))
            EXPECT_NE(box.text.compare(0, sizeof kAskReconnect - 1, kAskReconnect), 0) << box.text;
    }
    // The service stays away this much longer, as the user meets an outage that goes on.
    void StillAwayFor(DWORD ms) {
        const DWORD from = GetTickCount();
        EXPECT_TRUE(WaitUntil([&] { return GetTickCount() - from >= ms && AliceFrame(alice); },
                              ms + kMeetTimeoutMs));
        EXPECT_TRUE(Emptied(alice)) << "the service is still away";
    }
    void None() {}

    // A second frame on another page of the site: it shares the domain room.
    void SecondFrameOnTheSite() {
        ASSERT_TRUE(second.Open("iexplore", std::string("--url ") + kNextPage));
        ASSERT_TRUE(Members(kNextPage, 1));
        ASSERT_TRUE(Members(kDomain, 2));
    }
    // The first of the two frames Offline: the second keeps the domain room, which the first
    // still shows.
    void SecondFrameAndFirstOffline() {
        SecondFrameOnTheSite();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(
            run.Send(ZM_SET_STATUS, ZSTATUS_OFFLINE, reinterpret_cast<LPARAM>(browser.Frame())), 1);
        ASSERT_TRUE(Members(kPage, 1)) << "alice's first frame left";
        ASSERT_TRUE(Members(kDomain, 2)) << "the second frame keeps the domain";
        FrameState first;
        ASSERT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Lists(first, 1, "bob"); }, kMeetTimeoutMs))
            << "the first frame still shows the domain room";
    }
    // Both frames show the loss; the Offline one waits for no room.
    void OnlyTheSecondFrameWaits() {
        FrameState first, next;
        EXPECT_TRUE(WaitUntil([&] { return SecondFrame(next) && Emptied(next); }, kMeetTimeoutMs))
            << "the second frame's rooms are emptied";
        EXPECT_TRUE(SecondFrame(next) && Connecting(next)) << "the second frame connects";
        ASSERT_TRUE(FirstFrame(first));
        EXPECT_TRUE(Emptied(first)) << "the shared domain room is gone in the first frame too";
        EXPECT_FALSE(Connecting(first)) << "the Offline frame waits for no room";
    }
    void SecondFrameBackFirstStaysOffline() {
        EXPECT_TRUE(Members(kDomain, 2));
        EXPECT_TRUE(Members(kPage, 1));
        EXPECT_FALSE(AliceIn(kPage)) << "the first frame stays Offline";
        FrameState first, next;
        EXPECT_TRUE(
            WaitUntil([&] { return SecondFrame(next) && !Connecting(next); }, kMeetTimeoutMs))
            << "the second frame is back in both rooms";
        ASSERT_TRUE(FirstFrame(first));
        EXPECT_FALSE(Connecting(first)) << "the Offline frame waits for no room";
        NoQuestionAsked();
    }

    // Both frames show the loss; then the user chooses Offline in the first frame, and the
    // first frame shows it.
    void OfflineInTheFirstFrameWhileRecovering() {
        FrameState first, next;
        ASSERT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Emptied(first) && Connecting(first); },
                      kMeetTimeoutMs));
        ASSERT_TRUE(WaitUntil([&] { return SecondFrame(next) && Emptied(next); }, kMeetTimeoutMs));
        ChooseInFirstFrame("offline");
        EXPECT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && !Connecting(first); }, kMeetTimeoutMs))
            << "the first frame shows Offline";
        StillAwayBriefly();
    }
    // ... then, the service still away, Online again in the first frame.
    void OfflineThenOnlineInTheFirstFrameWhileRecovering() {
        OfflineInTheFirstFrameWhileRecovering();
        if (HasFatalFailure())
            return;
        ChooseInFirstFrame("online");
        FrameState first;
        EXPECT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Connecting(first); }, kMeetTimeoutMs))
            << "the first frame connects again";
        StillAwayBriefly();
    }
    void StillAwayBriefly() {
        const DWORD from = GetTickCount();
        FrameState next;
        EXPECT_TRUE(WaitUntil(
            [&] { return GetTickCount() - from >= 3000 && SecondFrame(next) && Emptied(next); },
            kMeetTimeoutMs));
    }
    // The second frame is back; the first stays Offline, and no frame is left connecting.
    void SecondFrameBackNoneConnecting() {
        EXPECT_TRUE(Members(kDomain, 2)) << "the second frame's domain room";
        FrameState first, next;
        EXPECT_TRUE(
            WaitUntil([&] { return SecondFrame(next) && !Connecting(next); }, kMeetTimeoutMs))
            << "the second frame is not left connecting";
        EXPECT_TRUE(SecondFrame(next) && Lists(next, 1, "bob"));
        EXPECT_FALSE(AliceIn(kPage)) << "the first frame stays Offline";
        ASSERT_TRUE(FirstFrame(first));
        EXPECT_FALSE(Connecting(first));
        EXPECT_TRUE(Emptied(first));
    }
    // Both frames are back in their rooms, none connecting.
    void BothFramesBack() {
        EXPECT_TRUE(WaitUntil([&] { return AliceIn(kPage); }, kBackWithinMs))
            << "the first frame is back in its room";
        EXPECT_TRUE(Members(kDomain, 2));
        FrameState first, next;
        EXPECT_TRUE(WaitUntil(
            [&] {
                return FirstFrame(first) && SecondFrame(next) && !Connecting(first) &&
                       !Connecting(next) && Lists(first, 0, "bob") && Lists(next, 1, "bob");
            },
            kMeetTimeoutMs))
            << "both frames back, none connecting";
    }

    // A busy room: carol says a burst of lines, more than alice's engine queues; the service
    // has sent them all out when it goes, while alice's program still works through them.
    static constexpr int kBurst = 2500;
    static constexpr int kBurstStep = 200;
    // The newest lines of a room's view that are the burst's: the older ones have left it, and
    // the room's notices after the burst take some of its 1,000 lines.
    static constexpr int kViewLines = 900;
    void Burst() {
        kivsim::SimChatUser* carol = Enter("carol");
        ASSERT_TRUE(carol);
        ASSERT_TRUE(Members(kPage, 3));
        ASSERT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "carol"); },
                              kMeetTimeoutMs));
        // In steps that the service sends out before the next: it drops a member for whom it
        // holds more than it lets wait.
        for (int i = 1; i <= kBurst; ++i) {
            const std::vector<uint8_t> line = ChatEnvelope("burst " + std::to_string(i) + ".");
            ASSERT_TRUE(carol->Say(line));
            if (i % kBurstStep == 0 || i == kBurst) {
                ASSERT_TRUE(carol->WaitForData(line, kMeetTimeoutMs)) << "burst " << i;
            }
        }
        // What the service still held for alice's socket, or her socket for her engine, a crash
        // would drop before she read it.
        ASSERT_TRUE(Sim().HandedOn(kMeetTimeoutMs)) << "the service handed the burst on";
        const std::vector<std::string> handed = Sim().Admin("handed 1001");
        ASSERT_EQ(handed.size(), 1u);
        const std::string readAll = "the socket read to its end, " + handed[0] + " bytes in all";
        ASSERT_TRUE(WaitUntil([&] { return Logged(setup.EngineLog(), readAll); }, kMeetTimeoutMs))
            << "alice's engine read the burst";
    }
    // The burst filled alice's engine's queue, and the engine queued the close behind reports the
    // program had not taken yet: it was still working through what the engine read.
    void TheQueueWasFull() {
        EXPECT_TRUE(WaitUntil([&] { return Logged(setup.EngineLog(), "connection lost"); },
                              kMeetTimeoutMs));
        EXPECT_TRUE(Logged(setup.EngineLog(), "the queue is full")) << "the burst filled it";
        EXPECT_TRUE(Logged(setup.EngineLog(), "reports still queued"))
            << "the program was behind the burst";
    }
    // alice types a line right after the kill: it stays in her input with the box, or it went.
    void TypeRightAfterTheKill() {
        typed = AliceProbe("say", {"said right after"});
        ASSERT_NE(typed.find("said right after"), std::string::npos) << typed;
        ShownBox told = AliceBox(kNotConnected, 5000);
        kept = told.window != nullptr;
        if (kept) {
            AnswerMessageBox(told);
            ASSERT_TRUE(AliceFrame(alice));
            EXPECT_EQ(alice.input, typed) << "the line stays in the input";
        }
        TheQueueWasFull();
    }
    void EveryLineReadShownOnceInOrder() {
        const std::string last = "burst " + std::to_string(kBurst) + ".";
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], last); },
                              kMeetTimeoutMs))
            << "every line the engine had read";
        // The view keeps its newest lines: each of those once, in order.
        const std::vector<int> shown = Shown(alice.views[0], "burst", kBurst);
        for (int i = kBurst - kViewLines + 1; i <= kBurst; ++i)
            EXPECT_EQ(shown[static_cast<size_t>(i)], 1) << "burst " << i;
        const std::vector<int> order = ShownOrder(alice.views[0], "burst");
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        if (!kept) {
            EXPECT_TRUE(WaitUntil([&] { return BobFrame(bobs) && Has(bobs.views[0], typed); },
                                  kMeetTimeoutMs))
                << "a line cleared from the input reached bob";
        }
    }

    // A line alice types while her engine still hands on what it read notes the loss; she
    // presses Reconnect before the program has dealt with it, and the service comes back once
    // her rooms are emptied.
    void ReconnectWhileTheLossWaits() {
        typed = AliceProbe("say", {"said right after"});
        ASSERT_NE(typed.find("said right after"), std::string::npos) << typed;
        ShownBox told = AliceBox(kNotConnected, kMeetTimeoutMs);
        ASSERT_NE(told.window, nullptr) << "the failed send noted the loss";
        ASSERT_EQ(AliceProbe("reconnect"), "pressed");
        AnswerMessageBox(told);
        kept = true;
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs))
            << "the rooms are emptied";
        TheQueueWasFull();
        Revive();
        revivedAt = GetTickCount();
    }
    // Once back the rooms are not emptied a second time, and every line read is shown.
    void EveryLineShownAndTheRoomsEmptiedOnce() {
        ASSERT_TRUE(Meet());
        const int connects = Connects(setup.EngineLog());
        const bool again = WaitUntil(
            [&] {
                return Connects(setup.EngineLog()) > connects ||
                       (AliceFrame(alice) && Emptied(alice));
            },
            10000);
        EXPECT_FALSE(again) << "the rooms are emptied again after the return";
        EveryLineReadShownOnceInOrder();
    }

    // Idle with one frame: the loss shows at once.
    void ConnectingWithinThreeSeconds() {
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, 3000))
            << "alice's frame shows connecting within 3 s";
    }
    void MeetAgain() { EXPECT_TRUE(Meet()); }

    // A room of 60 users who say 10 lines a second between them.
    static constexpr int kTalkers = 60;
    static constexpr double kTalkRate = 10;
    void RoomUnderLoad() {
        ASSERT_TRUE(before.Start(Sim().Port(), kTalkers, 6000, "load", kTalkRate, GetTickCount()));
        ASSERT_TRUE(Members(kPage, 2 + kTalkers));
        ASSERT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], "load 20."); },
                              kMeetTimeoutMs))
            << "the room talks";
    }
    // Ten seconds away; from the return on the users come back and talk as before.
    void TenSecondsAway() {
        EXPECT_TRUE(WaitUntil(
            [&] {
                return GetTickCount() - killedAt >= 10000 && AliceFrame(alice) && Emptied(alice);
            },
            kMeetTimeoutMs));
        before.Stop();
        Revive();
        revivedAt = GetTickCount();
        ASSERT_TRUE(after.Start(Sim().Port(), kTalkers, 7000, "talk", kTalkRate, revivedAt));
    }
    // They talk for 15 s: every line said 5 s after the return or later shows once.
    void TalkFromTheReturnOn() {
        EXPECT_TRUE(WaitUntil([&] { return GetTickCount() - revivedAt >= 15000; }, 30000));
        after.Stop();
        const std::vector<DWORD>& saidAt = after.SaidAt();
        const int count = static_cast<int>(saidAt.size());
        ASSERT_GT(count, 0);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return AliceFrame(alice) &&
                       Has(alice.views[0], "talk " + std::to_string(count) + ".");
            },
            kMeetTimeoutMs));
        const std::vector<int> shown = Shown(alice.views[0], "talk", count);
        for (int i = 1; i <= count; ++i) {
            if (saidAt[static_cast<size_t>(i - 1)] >= 5000) {
                EXPECT_EQ(shown[static_cast<size_t>(i)], 1)
                    << "talk " << i << ", said " << saidAt[static_cast<size_t>(i - 1)]
                    << " ms after the return";
            }
        }
    }

    // The user presses Reconnect once the loss shows, and the service stays away a few seconds
    // more.
    void ReconnectWhileGone() {
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs))
            << "alice's rooms are emptied";
        ASSERT_EQ(AliceProbe("reconnect"), "pressed");
        StillAwayFor(5000);
    }
    // The question comes after the frame's retries; the user presses OK while the service is
    // still away, which stays away a few seconds more.
    void OkOnTheQuestionWhileGone() {
        TypeWhileGone();
        WaitForTheQuestion();
        if (HasFatalFailure())
            return;
        AnswerMessageBox(question, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question.window); }, kMeetTimeoutMs));
        StillAwayFor(5000);
    }

    // The question stands when the service comes back; the program returns meanwhile, then
    // the user presses Cancel.
    void QuestionStandsWhileTheServiceReturns() {
        WaitForTheQuestion();
        if (HasFatalFailure())
            return;
        Revive();
        revivedAt = GetTickCount();
    }
    void CancelKeepsTheRoom() {
        ASSERT_TRUE(Meet()) << "back while the question stands";
        ASSERT_TRUE(IsWindow(question.window));
        AnswerMessageBox(question, IDCANCEL);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question.window); }, kMeetTimeoutMs));
        ASSERT_TRUE(AliceFrame(alice));
        EXPECT_TRUE(Lists(alice, 0, "bob")) << "the room stays connected and lists bob";
        EXPECT_TRUE(Members(kPage, 2));
    }

    // A crash in the middle of a burst: carol talks without pause when the service fails, so
    // that the engine has read only part of what was said. What a client can promise then: the
    // lines the engine logged as read arrive in order, each once, and the room talks again from
    // the return on. Her lines are all of one length, so the bytes the engine logged as read
    // count them.
    static constexpr int kMidBurstRate = 400;
    static std::vector<uint8_t> MidBurstLine(int n) {
        char text[32];
        std::snprintf(text, sizeof text, "mid %06d.", n);
        return ChatEnvelope(text);
    }
    // What the service has handed to alice's socket, once it has handed on all it holds.
    uint64_t HandedToAlice() {
        EXPECT_TRUE(Sim().HandedOn(kMeetTimeoutMs));
        const std::vector<std::string> handed = Sim().Admin("handed 1001");
        return handed.size() == 1 ? std::strtoull(handed[0].c_str(), nullptr, 10) : 0;
    }
    // carol and her talk, on a thread of their own until stopped or the service is gone.
    struct MidBurst {
        ~MidBurst() { Stop(); }
        void Stop() {
            stop = true;
            if (thread.joinable())
                thread.join();
        }
        kivsim::SimChatUser carol;
        std::thread thread;
        std::atomic<bool> stop{false};
        std::atomic<int> said{1};
    };
    void TalkingWhenTheServiceFails() {
        kivsim::Identity identity;
        identity.nick = "carol";
        kivsim::SimChatUser* carol = &midBurst.carol;
        ASSERT_TRUE(carol->Enter(Sim().Port(), 5100, kPage, identity));
        ASSERT_TRUE(Members(kPage, 3));
        ASSERT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "carol"); },
                              kMeetTimeoutMs));
        // One line alone tells how many bytes alice's socket gets for each.
        midBurstBase = HandedToAlice();
        ASSERT_TRUE(carol->Say(MidBurstLine(1)));
        ASSERT_TRUE(carol->WaitForData(MidBurstLine(1), kMeetTimeoutMs));
        ASSERT_TRUE(
            WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], "mid 000001."); },
                      kMeetTimeoutMs));
        midBurstLineBytes = HandedToAlice() - midBurstBase;
        ASSERT_GT(midBurstLineBytes, 0u);
        midBurst.thread = std::thread([this, carol] {
            const DWORD start = GetTickCount();
            for (int n = 2; !midBurst.stop; ++n) {
                if (!carol->Say(MidBurstLine(n)))
                    return; // the service is gone
                midBurst.said = n;
                carol->Discard();
                const DWORD due = start + static_cast<DWORD>((n - 1) * 1000 / kMidBurstRate);
                while (!midBurst.stop && static_cast<int>(due - GetTickCount()) > 0)
                    Sleep(1);
            }
        });
        // Well into the burst, while alice's program works through it.
        ASSERT_TRUE(WaitUntil([&] { return midBurst.said >= 600; }, kMeetTimeoutMs));
    }
    // The last total the engine logged as read, in whole lines of the burst.
    int LinesLoggedAsRead() {
        uint64_t total = 0;
        const std::string head = "the socket read to its end, ";
        for (const std::string& line : setup.EngineLog()) {
            const size_t at = line.find(head);
            if (at != std::string::npos)
                total = std::strtoull(line.c_str() + at + head.size(), nullptr, 10);
        }
        return total > midBurstBase ? static_cast<int>((total - midBurstBase) / midBurstLineBytes)
                                    : 0;
    }
    void EveryLineReadArrivesOnceInOrderThenTheReturn() {
        ASSERT_TRUE(WaitUntil([&] { return Logged(setup.EngineLog(), "connection lost"); },
                              kMeetTimeoutMs));
        midBurst.Stop();
        const int said = midBurst.said;
        const int read = LinesLoggedAsRead();
        std::cout << "[ figure ] mid-burst: " << said << " lines said, " << read
                  << " logged as read before the crash" << std::endl;
        ASSERT_GE(read, 1);
        EXPECT_LT(read, said) << "the crash came mid-burst";
        char last[32];
        std::snprintf(last, sizeof last, "mid %06d.", read);
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], last); },
                              kMeetTimeoutMs))
            << "the last line read, " << last;
        const std::vector<int> shown = Shown(alice.views[0], "mid", said);
        for (int i = std::max(1, read - kViewLines + 1); i <= read; ++i)
            EXPECT_EQ(shown[static_cast<size_t>(i)], 1) << "mid " << i;
        const std::vector<int> order = ShownOrder(alice.views[0], "mid");
        EXPECT_TRUE(std::adjacent_find(order.begin(), order.end(), std::greater_equal<int>()) ==
                    order.end())
            << "in order, each once";
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs));
        Revive();
        revivedAt = GetTickCount();
        ASSERT_TRUE(after.Start(Sim().Port(), kTalkers, 7000, "talk", kTalkRate, revivedAt));
    }

    MidBurst midBurst;
    uint64_t midBurstBase = 0;
    uint64_t midBurstLineBytes = 0;

    // alice's program stalls (its main thread held, as a busy system holds it) while carol says
    // long lines, until her engine stops reading at its held bound with more unread behind it;
    // then the service closes her connection in order behind what it sent. Under Winsock that
    // close shows only once all before it is read.
    class HeldThread {
    public:
        ~HeldThread() { Release(); }
        bool Hold(HWND window) {
            const DWORD id = GetWindowThreadProcessId(window, nullptr);
            m_thread = id ? OpenThread(THREAD_SUSPEND_RESUME, FALSE, id) : nullptr;
            return m_thread && SuspendThread(m_thread) != static_cast<DWORD>(-1);
        }
        void Release() {
            if (!m_thread)
                return;
            ResumeThread(m_thread);
            CloseHandle(m_thread);
            m_thread = nullptr;
        }

    private:
        HANDLE m_thread = nullptr;
    };
    static std::vector<uint8_t> LongLine(int n) {
        std::string text = "long " + std::to_string(n) + ".";
        text.resize(1900, 'x');
        return ChatEnvelope(text);
    }
    bool AliceAtTheHeldBound() {
        return Logged(setup.EngineLog(), "bytes held, the service waits");
    }
    void AliceBehindAtTheBoundWhenTheServiceCloses() {
        kivsim::SimChatUser* carol = Enter("carol");
        ASSERT_TRUE(carol);
        ASSERT_TRUE(Members(kPage, 3));
        ASSERT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "carol"); },
                              kMeetTimeoutMs));
        ASSERT_TRUE(aliceHeld.Hold(run.Hub())) << "alice's program held";
        // In steps that the service sends out before the next, as the busy room does.
        constexpr int kStep = 100;
        int said = 0;
        while (!AliceAtTheHeldBound() && said < 8000) {
            for (int i = 0; i < kStep; ++i)
                ASSERT_TRUE(carol->Say(LongLine(++said)));
            ASSERT_TRUE(carol->WaitForData(LongLine(said), kMeetTimeoutMs)) << "long " << said;
        }
        ASSERT_TRUE(AliceAtTheHeldBound()) << said << " lines said";
        for (int i = 0; i < kStep; ++i)
            ASSERT_TRUE(carol->Say(LongLine(++said)));
        ASSERT_TRUE(carol->WaitForData(LongLine(said), kMeetTimeoutMs));
        ASSERT_TRUE(Sim().HandedOn(kMeetTimeoutMs)) << "the last lines wait in alice's socket";
        std::cout << "[ figure ] held bound: " << said << " long lines said" << std::endl;
        ASSERT_EQ(Sim().Admin("drop 1001"), std::vector<std::string>{"ok 1"});
    }
    // alice's program goes on; she types a line at once, while her engine is still behind what
    // the service sent: it stays in her input with the box.
    void ALineTypedWhileBehindStaysInTheInput() {
        aliceHeld.Release();
        typed = AliceProbe("say", {"said while behind"});
        ASSERT_NE(typed.find("said while behind"), std::string::npos) << typed;
        ShownBox told = AliceBox(kNotConnected, kMeetTimeoutMs);
        EXPECT_NE(told.window, nullptr) << "alice is told that her line was not said";
        ASSERT_TRUE(AliceFrame(alice));
        EXPECT_EQ(alice.input, typed) << "the line stays in the input";
        if (told.window)
            AnswerMessageBox(told);
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kRequestRetryMs))
            << "the close is seen once the engine has read up to it";
    }
    void TheKeptLineGoesOnceBack() {
        ASSERT_TRUE(Meet());
        ASSERT_EQ(AliceProbe("enter"), "pressed");
        EXPECT_TRUE(
            WaitUntil([&] { return BobFrame(bobs) && Has(bobs.views[0], typed); }, kMeetTimeoutMs))
            << "the kept line reached bob";
    }
    HeldThread aliceHeld;

    // The service returns with a slow authorizer: each request is answered 3 s after it came,
    // so the program's next attempt goes out before the first is answered, and both are.
    static constexpr DWORD kSlowAuthorizerMs = 3000;
    void TheServiceReturnsWithASlowAuthorizer() {
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs))
            << "alice's rooms are emptied";
        Revive();
        revivedAt = GetTickCount();
        ASSERT_EQ(Sim().Admin("auth 1001 delay " + std::to_string(kSlowAuthorizerMs)),
                  std::vector<std::string>{"ok"});
    }
    // Once back, every reply that was on its way has come: the program stays online, its engine
    // connected once since the return, and what alice says reaches bob.
    void StaysOnlineThroughTheLateReplies() {
        ASSERT_TRUE(Meet());
        const int connects = Connects(setup.EngineLog());
        const bool left = WaitUntil([&] { return run.Send(ZM_GET_STATE) != ZCONN_ONLINE; },
                                    3 * kSlowAuthorizerMs);
        EXPECT_FALSE(left) << "the program left online, state " << run.Send(ZM_GET_STATE);
        EXPECT_EQ(Connects(setup.EngineLog()), connects) << "a late reply connected again";
        typed = AliceProbe("say", {"after the slow replies"});
        ASSERT_NE(typed.find("after the slow replies"), std::string::npos) << typed;
        EXPECT_TRUE(
            WaitUntil([&] { return BobFrame(bobs) && Has(bobs.views[0], typed); }, kMeetTimeoutMs))
            << "alice's line reached bob";
    }

    BrowserProcess second;
    std::vector<std::unique_ptr<kivsim::SimChatUser>> users;
    Talkers before, after;
    std::string typed;
    bool kept = false;
    ShownBox question;
    DWORD killedAt = 0;
    DWORD revivedAt = 0;
};

TEST_P(LostServiceCase, TheProgramComesBackWithNothingLost) {
    const LossCase& c = GetParam();
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));
    ASSERT_TRUE(Meet());
    (this->*c.prepare)();
    if (HasFatalFailure())
        return;
    port = sim.Port();
    killedAt = GetTickCount();
    ASSERT_TRUE(sim.Crash());
    (this->*c.whileGone)();
    if (HasFatalFailure())
        return;
    if (!revived) {
        Revive();
        revivedAt = GetTickCount();
    }
    const bool back = WaitUntil([&] { return AliceIn(c.room); }, kRequestRetryMs);
    const DWORD backMs = GetTickCount() - revivedAt;
    EXPECT_TRUE(back) << c.name << ": alice back in " << c.room;
    EXPECT_LT(backMs, kBackWithinMs) << c.name << ": back in " << c.room;
    std::cout << "[ figure ] " << c.name << ": back in " << c.room << " " << backMs
              << " ms after the service's return" << std::endl;
    (this->*c.back)();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LostServiceCase,
    ::testing::Values(
        LossCase{"one frame Offline whose domain room another frame holds", kNextPage,
                 &LostServiceCase::SecondFrameAndFirstOffline,
                 &LostServiceCase::OnlyTheSecondFrameWaits,
                 &LostServiceCase::SecondFrameBackFirstStaysOffline},
        LossCase{"Offline chosen in one frame during a recovery", kNextPage,
                 &LostServiceCase::SecondFrameOnTheSite,
                 &LostServiceCase::OfflineInTheFirstFrameWhileRecovering,
                 &LostServiceCase::SecondFrameBackNoneConnecting},
        LossCase{"Offline and Online again in one frame during a recovery", kNextPage,
                 &LostServiceCase::SecondFrameOnTheSite,
                 &LostServiceCase::OfflineThenOnlineInTheFirstFrameWhileRecovering,
                 &LostServiceCase::BothFramesBack},
        LossCase{"busy room killed mid-burst, a line typed right after", kPage,
                 &LostServiceCase::Burst, &LostServiceCase::TypeRightAfterTheKill,
                 &LostServiceCase::EveryLineReadShownOnceInOrder},
        LossCase{"a loss noted, then Reconnect pressed", kPage, &LostServiceCase::Burst,
                 &LostServiceCase::ReconnectWhileTheLossWaits,
                 &LostServiceCase::EveryLineShownAndTheRoomsEmptiedOnce},
        LossCase{"idle with one frame", kPage, &LostServiceCase::None,
                 &LostServiceCase::ConnectingWithinThreeSeconds, &LostServiceCase::MeetAgain},
        LossCase{"ten seconds away under load", kPage, &LostServiceCase::RoomUnderLoad,
                 &LostServiceCase::TenSecondsAway, &LostServiceCase::TalkFromTheReturnOn},
        LossCase{"Reconnect pressed while the service is down", kPage, &LostServiceCase::None,
                 &LostServiceCase::ReconnectWhileGone, &LostServiceCase::MeetAgain},
        LossCase{"OK on the question while the service is down", kPage, &LostServiceCase::None,
                 &LostServiceCase::OkOnTheQuestionWhileGone, &LostServiceCase::MeetAgain},
        LossCase{"the question stands while the service returns, then Cancel", kPage,
                 &LostServiceCase::None, &LostServiceCase::QuestionStandsWhileTheServiceReturns,
                 &LostServiceCase::CancelKeepsTheRoom},
        LossCase{"killed mid-burst, what was read arrives and the room talks again", kPage,
                 &LostServiceCase::TalkingWhenTheServiceFails,
                 &LostServiceCase::EveryLineReadArrivesOnceInOrderThenTheReturn,
                 &LostServiceCase::TalkFromTheReturnOn},
        LossCase{"the service returns with a slow authorizer", kPage, &LostServiceCase::None,
                 &LostServiceCase::TheServiceReturnsWithASlowAuthorizer,
                 &LostServiceCase::StaysOnlineThroughTheLateReplies},
        LossCase{"the service closes behind what alice's engine held back, a line typed at once",
                 kPage, &LostServiceCase::AliceBehindAtTheBoundWhenTheServiceCloses,
                 &LostServiceCase::ALineTypedWhileBehindStaysInTheInput,
                 &LostServiceCase::TheKeptLineGoesOnceBack}),
    [](const ::testing::TestParamInfo<LossCase>& info) {
        std::string name;
        bool upper = true;
        for (const char* at = info.param.name; *at; ++at) {
            if (std::isalnum(static_cast<unsigned char>(*at))) {
                name +=
                    upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*at))) : *at;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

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
