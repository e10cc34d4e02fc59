// What the two-program tests share: bob's program in a second Wine prefix, alice's program
// in this test's own, one chat-service simulator and browser stand-ins on one page, and what
// the frame probe reads of each program's frames.
#pragma once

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

namespace meet {

using frameprobe::ChatState;
using frameprobe::FrameState;
using namespace kivtest;

constexpr char kPage[] = "http://meet.test/page";
constexpr char kDomain[] = "domain::http://meet.test";
constexpr char kNextPage[] = "http://meet.test/next";
constexpr uint32_t kBobNumber = 1002;
// Waits for what crosses two programs and the service.
constexpr DWORD kMeetTimeoutMs = 60000;

// A Unix path of this machine from a path of drive Z:, which every prefix maps to "/".
inline std::string UnixPath(const std::string& windowsPath) {
    std::string path = windowsPath.substr(2);
    for (char& c : path)
        c = c == '\\' ? '/' : c;
    return path;
}

inline bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs a Unix command through the helper that starts it; true once it started.
inline bool RunUnix(const std::string& command) {
    ChildProcess starter;
    return starter.Start(ProgramDir() + "\\kivtolv_unix_command.exe", command) &&
           starter.WaitExit() == 0;
}

// What the probe read of a program's frames: its one frame, or none.
inline bool OneFrame(const std::string& dump, FrameState& frame) {
    std::vector<FrameState> frames = frameprobe::ReadDump(dump);
    if (frames.size() != 1)
        return false;
    frame = frames[0];
    return true;
}

inline bool Lists(const FrameState& frame, int room, const std::string& nick) {
    const std::vector<std::string>& rows = frame.users[room];
    return std::find(rows.begin(), rows.end(), nick) != rows.end();
}

inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

inline bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The time stamp of the view's last line ("<!--(12:00:00) -->"), or "".
inline std::string LastTimeStamp(const std::string& html) {
    size_t at = html.rfind("<!--(");
    return at == std::string::npos ? std::string() : html.substr(at, 18);
}

// The renderer's HTML of a chat line in a view on white: its head, then the body.
inline std::string ChatLine(const std::string& html, const std::string& label,
                            const std::string& nick, const std::string& body, bool own) {
    ZCChatLineHtml::Colors colors = ZCChatLineHtml::HeadColors({0xFFFFFF, 0xFFFFFF}, body);
    return "<BR>" +
           ZCChatLineHtml::ChatLineHead(colors, label, nick, LastTimeStamp(html), own, false) +
           body;
}

inline std::string AliceLine(const std::string& html, const std::string& body, bool own) {
    return ChatLine(html, "Kiv#1001", "alice", body, own);
}

// A beep of bob's as a view on white shows it.
inline std::string BobsBeep(const std::string& html) {
    return ChatLine(html, "Kiv#1002", "bob", ZCChatLineHtml::BeepBody({0xFFFFFF, 0xFFFFFF}), false);
}

// A settings file of a former run of the user: the program starts without its login dialog.
// Both users are interested in the client's interest 5, "Cooking".
constexpr int16_t kCooking = 105;
inline bool SaveSettingsWithoutLogin(const std::string& path, const std::string& nickname,
                                     bool anonymous = false) {
    BCPreferenceStore store;
    store.GetCollection().GetOwnProperty("LoginWithKivNumber")->SetBool(anonymous ? 0 : 1);
    store.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
    store.GetCollection().GetOwnProperty("NickName")->SetStdString(nickname);
    store.GetCollection().GetOwnProperty("InterestCategory")->GetElement(0)->SetShort(kCooking);
    return SaveStore(store, path);
}

// The process's visible window with that title, or null.
inline HWND ShownWindowOf(DWORD pid, const std::string& title) {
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
        m_prefix = UnixPath(build) + "/wineprefix-" KIV_SECOND_PREFIX;
        m_folderWin = build + "\\" KIV_SECOND_PREFIX;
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

} // namespace meet
