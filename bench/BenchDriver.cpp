// bench_driver.exe: the Windows side of bench/run.sh. It runs in the Wine prefix of the program
// it measures and prints "name=value" lines; times are milliseconds on the performance counter,
// which every process of the machine reads alike.
//
//   settings FOLDER NUMBER NICK
//       writes the owner's settings file of a former run: the program starts without its login
//       dialog.
//   start TITLE QUIT PROGRAM [ARGUMENTS]
//       starts the program and times it until a top-level window of that title exists
//       (window_ms) and until that window answers a sent message (answered_ms); then posts the
//       message QUIT (a number) to the window and waits for the program's end.
//   browsers N
//       waits until N browser stand-in frames of the prefix show their first page.
//   rooms PORT ROOM...
//       waits until each room of the simulator on PORT has one member.
//   join PORT ADDRESS...
//       in the one browser stand-in of the prefix, types each address and presses Enter; times
//       each from the key to the simulator's reading of the join of the address's room
//       (join_ms, one per line): the simulator answers the counter's time it read the join at,
//       so the time its answer takes to come back is not counted.
//   navigate ADDRESS...
//       the same, timed from the key to the browser's title naming the address (navigate_ms).
//   frames
//       the size of the prefix's first shown chat frame window (frame_width, frame_height), which
//       the idle baseline's frame windows take: each shown top-level window costs its surface.
#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "BrowserStandinProtocol.h"
#include "BenchClock.h"
#include "ChatServiceSocket.h"
#include "ZCSettingsFile.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kEndTimeoutMs = 60000;
constexpr unsigned kJoinTimeoutMs = 20000;
constexpr DWORD kSettleMs = 800;

int Settings(int argc, char** argv) {
    if (argc != 5)
        return 2;
    BCPreferenceStore store;
    store.GetCollection().GetOwnProperty("ShowLoginDialog")->SetBool(0);
    store.GetCollection().GetOwnProperty("NickName")->SetStdString(argv[4]);
    uint32_t number = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
    return SaveStore(store, SettingsFileName(argv[2], number)) ? 0 : 1;
}

std::string Quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

int Start(int argc, char** argv) {
    if (argc < 5)
        return 2;
    const char* title = argv[2];
    UINT quit = static_cast<UINT>(std::strtoul(argv[3], nullptr, 0));
    std::string command = Quoted(argv[4]);
    for (int i = 5; i < argc; ++i)
        command += " " + Quoted(argv[i]);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    double start = NowMs();
    if (!CreateProcessA(argv[4], &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 1;
    HWND window = nullptr;
    while (!(window = FindWindowA(nullptr, title))) {
        if (NowMs() - start > kStartTimeoutMs ||
            WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            return 1;
        Spin(0.1);
    }
    double found = NowMs();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, kStartTimeoutMs, &result))
        return 1;
    double answered = NowMs();
    std::printf("window_ms=%.3f\nanswered_ms=%.3f\n", found - start, answered - start);
    PostMessageA(window, quit, 0, 0);
    DWORD ended = WaitForSingleObject(process.hProcess, kEndTimeoutMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended == WAIT_OBJECT_0 ? 0 : 1;
}

BOOL CALLBACK CountShownFrame(HWND window, LPARAM count) {
    char name[32];
    char title[512];
    const size_t suffix = std::strlen(browser_standin::kTitleSuffix);
    if (GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, "IEFrame") == 0) {
        size_t length = static_cast<size_t>(GetWindowTextA(window, title, sizeof title));
        if (length > suffix &&
            std::strcmp(title + length - suffix, browser_standin::kTitleSuffix) == 0)
            ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

int Browsers(int argc, char** argv) {
    if (argc != 3)
        return 2;
    int wanted = std::atoi(argv[2]);
    double start = NowMs();
    for (;;) {
        int shown = 0;
        EnumWindows(CountShownFrame, reinterpret_cast<LPARAM>(&shown));
        if (shown >= wanted)
            return 0;
        if (NowMs() - start > kStartTimeoutMs)
            return 1;
        Sleep(50);
    }
}

BOOL CALLBACK FindShownChatFrame(HWND window, LPARAM found) {
    char name[32];
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) > 0 &&
        std::strcmp(name, "KivTolvFrameClass") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

int Frames(int argc, char**) {
    if (argc != 2)
        return 2;
    HWND frame = nullptr;
    EnumWindows(FindShownChatFrame, reinterpret_cast<LPARAM>(&frame));
    RECT rect;
    if (!frame || !GetWindowRect(frame, &rect))
        return 1;
    std::printf("frame_width=%ld\nframe_height=%ld\n", rect.right - rect.left,
                rect.bottom - rect.top);
    return 0;
}

int Rooms(int argc, char** argv) {
    if (argc < 4)
        return 2;
    kivsim::SimAdminLink admin;
    if (!admin.Connect(static_cast<uint16_t>(std::atoi(argv[2]))))
        return 1;
    for (int i = 3; i < argc; ++i) {
        std::vector<std::string> answer =
            admin.Command(std::string("wait ") + argv[i] + " 1 60000", 70000);
        if (answer != std::vector<std::string>{"ok 1"}) {
            std::fprintf(stderr, "room %s not joined\n", argv[i]);
            return 1;
        }
    }
    return 0;
}

// The address edit of the prefix's one browser stand-in, or null.
HWND BrowserAddressEdit(HWND& frame) {
    frame = FindWindowA("IEFrame", nullptr);
    if (!frame)
        return nullptr;
    DWORD_PTR edit = 0;
    if (!SendMessageTimeoutA(frame, browser_standin::KBS_GET_ADDRESS_EDIT, 0, 0, SMTO_NORMAL, 10000,
                             &edit))
        return nullptr;
    return reinterpret_cast<HWND>(edit);
}

bool TypeAddress(HWND edit, const char* address) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(address), SMTO_NORMAL,
                               10000, &result) != 0;
}

// Enter in the address edit, as a key press reaches it.
void PressEnter(HWND edit) {
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
}

int Join(int argc, char** argv) {
    if (argc < 4)
        return 2;
    HWND frame = nullptr;
    HWND edit = BrowserAddressEdit(frame);
    kivsim::SimAdminLink admin;
    if (!edit || !admin.Connect(static_cast<uint16_t>(std::atoi(argv[2]))))
        return 1;
    for (int i = 3; i < argc; ++i) {
        // The wait is in place before the key: its answer comes the moment the room is joined.
        if (!admin.Send(std::string("wait ") + argv[i] + " 1 " + std::to_string(kJoinTimeoutMs) +
                        " at") ||
            !TypeAddress(edit, argv[i]))
            return 1;
        Sleep(50);
        double start = NowMs();
        PressEnter(edit);
        std::vector<std::string> answer;
        double joined = 0;
        if (!admin.Answer(answer, kJoinTimeoutMs + 5000) || answer.size() != 2 ||
            answer[0] != "ok 1" || std::sscanf(answer[1].c_str(), "at %lf", &joined) != 1) {
            std::fprintf(stderr, "%s not joined\n", argv[i]);
            return 1;
        }
        std::printf("join_ms=%.3f\n", joined - start);
        std::fflush(stdout);
        // What the program does after a join (the lists, its layout, the handle tab's animation)
        // takes about a third of a second, more on a busy machine: the next key comes once it is
        // over, so that each page change starts from a quiet program.
        Sleep(kSettleMs);
    }
    return 0;
}

int Navigate(int argc, char** argv) {
    if (argc < 3)
        return 2;
    HWND frame = nullptr;
    HWND edit = BrowserAddressEdit(frame);
    if (!edit)
        return 1;
    for (int i = 2; i < argc; ++i) {
        const std::string title = std::string(argv[i]) + browser_standin::kTitleSuffix;
        if (!TypeAddress(edit, argv[i]))
            return 1;
        Sleep(50);
        double start = NowMs();
        PressEnter(edit);
        char shown[512];
        while (GetWindowTextA(frame, shown, sizeof shown) <= 0 || title != shown) {
            if (NowMs() - start > kJoinTimeoutMs)
                return 1;
            Spin(0.05);
        }
        std::printf("navigate_ms=%.3f\n", NowMs() - start);
        std::fflush(stdout);
        Sleep(200);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        int (*run)(int, char**);
    } commands[] = {{"settings", Settings}, {"start", Start}, {"browsers", Browsers},
                    {"rooms", Rooms},       {"join", Join},   {"navigate", Navigate},
                    {"frames", Frames}};
    for (const auto& command : commands) {
        if (argc > 1 && std::strcmp(argv[1], command.name) == 0) {
            int code = command.run(argc, argv);
            if (code == 2)
                std::fprintf(stderr, "bench_driver %s: wrong arguments\n", command.name);
            return code;
        }
    }
    std::fprintf(stderr,
                 "usage: bench_driver settings|start|browsers|rooms|join|navigate|frames ...\n");
    return 2;
}
