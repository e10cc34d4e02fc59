// bench_driver.exe: the Windows side of bench/run.sh. It runs in the Wine prefix of the program
// it measures and prints "name=value" lines; times are milliseconds on the performance counter,
// which every process of the machine reads alike.
//
//   settings FOLDER NUMBER NICK
//       writes the owner's settings file of a former run: the program starts without its login
//       dialog.
//   start [--frame CLASS] [--join PORT ROOM] [--round-trip PORT] [--poll-pause MS] TITLE QUIT
//         PROGRAM [ARGUMENTS]
//       starts the program and times it until a top-level window of that title exists
//       (window_ms) and until that window answers a sent message (answered_ms); with --frame,
//       until a top-level window of that class is shown, painted and answers (frame_ms, with its
//       frame_width and frame_height); with --join, until the simulator on PORT read the join of
//       ROOM (joined_ms; the room is empty first). Then it posts the message QUIT (a number) to
//       the window and waits for the program's end. With --round-trip it then times one command
//       to the simulator on PORT and its answer (round_trip_ms). The window list is asked again
//       MS after each answer (poll_pause_ms, default 2): the driver shares the program's
//       wineserver, and asking it without pause slows the start it times.
//   windows CLASS N
//       waits until N top-level windows of that class are shown, painted and answer.
//   browsers N
//       waits until N browser stand-in frames of the prefix show their first page.
//   rooms PORT ROOM...
//       waits until each room of the simulator on PORT has one member.
//   join PORT ADDRESS...
//       in the one browser stand-in of the prefix (from= names the address it showed first),
//       types each address and presses Enter; times
//       each from the key to the simulator's reading of the join of the address's room
//       (join_ms, one per line): the simulator answers the counter's time it read the join at,
//       so the time its answer takes to come back is not counted; and from the key to the chat
//       frame showing the room (shown_ms): its room name field names it with its user, its site
//       list shows its row without the busy picture, both painted. Each page change starts once
//       the program's work after the last is over. At the end, one command to the simulator
//       and its answer (round_trip_ms).
//   navigate [--apart MS] ADDRESS...
//       in the browser stand-in (from= as for join), each address typed and Enter pressed MS apart
//       (default 200, or once the last showed), timed from the key to the browser's title naming
//       the address (navigate_ms).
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

#include <commctrl.h>

#include <algorithm>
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
constexpr DWORD kPollPauseMs = 2;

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

// One command to the simulator and its answer, on a connection already open: a wait for a room
// nobody is in is answered at once. -1 when it was not answered.
double RoundTripMs(uint16_t port) {
    const std::string ping = "wait round-trip.bench 0 0";
    const std::vector<std::string> ok = {"ok 0"};
    kivsim::SimAdminLink link;
    if (!link.Connect(port) || link.Command(ping, 10000) != ok)
        return -1;
    const double sent = NowMs();
    return link.Command(ping, 10000) == ok ? NowMs() - sent : -1;
}

// Between two looks at the window list: a sleep asks nothing of the wineserver. With 0, only a
// tenth of a millisecond's spin, the list asked all but without pause.
void Pause(DWORD ms) {
    if (ms)
        Sleep(ms);
    else
        Spin(0.1);
}

bool Answers(HWND window, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

struct ShownWindows {
    const char* className;
    std::vector<HWND> found;
};

// Shown and painted: visible, with nothing left to paint.
BOOL CALLBACK CollectShown(HWND window, LPARAM collected) {
    auto* shown = reinterpret_cast<ShownWindows*>(collected);
    char name[64];
    if (IsWindowVisible(window) && !GetUpdateRect(window, nullptr, FALSE) &&
        GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, shown->className) == 0)
        shown->found.push_back(window);
    return TRUE;
}

// Waits until count top-level windows of the class are shown, painted and answer, asking again
// pauseMs after each look; the first of them, or null once the deadline passed or the process
// ended.
HWND WaitShown(const char* className, size_t count, double start, HANDLE process,
               DWORD pauseMs = kPollPauseMs) {
    for (;;) {
        ShownWindows shown = {className, {}};
        EnumWindows(CollectShown, reinterpret_cast<LPARAM>(&shown));
        if (shown.found.size() >= count) {
            bool answered = true;
            for (HWND window : shown.found)
                answered = answered && Answers(window, kStartTimeoutMs);
            if (answered)
                return shown.found.front();
        }
        if (NowMs() - start > kStartTimeoutMs ||
            (process && WaitForSingleObject(process, 0) == WAIT_OBJECT_0))
            return nullptr;
        Pause(pauseMs);
    }
}

int Start(int argc, char** argv) {
    const char* frameClass = nullptr;
    const char* joinRoom = nullptr;
    uint16_t joinPort = 0;
    uint16_t tripPort = 0;
    DWORD pauseMs = kPollPauseMs;
    int at = 2;
    for (; at + 1 < argc && std::strncmp(argv[at], "--", 2) == 0; at += 2) {
        if (std::strcmp(argv[at], "--frame") == 0) {
            frameClass = argv[at + 1];
        } else if (std::strcmp(argv[at], "--join") == 0 && at + 2 < argc) {
            joinPort = static_cast<uint16_t>(std::atoi(argv[at + 1]));
            joinRoom = argv[++at + 1];
        } else if (std::strcmp(argv[at], "--round-trip") == 0) {
            tripPort = static_cast<uint16_t>(std::atoi(argv[at + 1]));
        } else if (std::strcmp(argv[at], "--poll-pause") == 0) {
            pauseMs = static_cast<DWORD>(std::strtoul(argv[at + 1], nullptr, 10));
        } else {
            return 2;
        }
    }
    if (argc - at < 3)
        return 2;
    const char* title = argv[at];
    UINT quit = static_cast<UINT>(std::strtoul(argv[at + 1], nullptr, 0));
    const char* program = argv[at + 2];
    std::string command = Quoted(program);
    for (int i = at + 3; i < argc; ++i)
        command += " " + Quoted(argv[i]);
    kivsim::SimAdminLink admin;
    if (joinRoom) {
        // The room is empty before the start, and the wait in place: its answer tells the
        // moment the simulator read the join.
        if (!admin.Connect(joinPort) ||
            admin.Command(std::string("wait ") + joinRoom + " 0 20000", 30000) !=
                std::vector<std::string>{"ok 0"} ||
            !admin.Send(std::string("wait ") + joinRoom + " 1 " + std::to_string(kStartTimeoutMs) +
                        " at"))
            return 1;
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    double start = NowMs();
    if (!CreateProcessA(program, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 1;
    HWND window = nullptr;
    while (!(window = FindWindowA(nullptr, title))) {
        if (NowMs() - start > kStartTimeoutMs ||
            WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            return 1;
        Pause(pauseMs);
    }
    double found = NowMs();
    if (!Answers(window, kStartTimeoutMs))
        return 1;
    double answered = NowMs();
    std::printf("poll_pause_ms=%lu\nwindow_ms=%.3f\nanswered_ms=%.3f\n",
                static_cast<unsigned long>(pauseMs), found - start, answered - start);
    bool measured = true;
    if (frameClass) {
        HWND frame = WaitShown(frameClass, 1, start, process.hProcess, pauseMs);
        RECT rect = {};
        measured = frame && GetWindowRect(frame, &rect);
        if (measured)
            std::printf("frame_ms=%.3f\nframe_width=%ld\nframe_height=%ld\n", NowMs() - start,
                        rect.right - rect.left, rect.bottom - rect.top);
    }
    if (measured && joinRoom) {
        std::vector<std::string> answer;
        double joined = 0;
        measured = admin.Answer(answer, kStartTimeoutMs + 5000) && answer.size() == 2 &&
                   answer[0] == "ok 1" && std::sscanf(answer[1].c_str(), "at %lf", &joined) == 1;
        if (measured)
            std::printf("joined_ms=%.3f\n", joined - start);
    }
    PostMessageA(window, quit, 0, 0);
    DWORD ended = WaitForSingleObject(process.hProcess, kEndTimeoutMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (measured && tripPort) {
        const double trip = RoundTripMs(tripPort);
        measured = trip >= 0;
        if (measured)
            std::printf("round_trip_ms=%.3f\n", trip);
    }
    return measured && ended == WAIT_OBJECT_0 ? 0 : 1;
}

int Windows(int argc, char** argv) {
    if (argc != 4)
        return 2;
    return WaitShown(argv[2], static_cast<size_t>(std::atoi(argv[3])), NowMs(), nullptr) ? 0 : 1;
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

// The address the browser stand-in shows, as its title names it: from= of a run of page
// changes, so that the script knows whether the first of them keeps the host.
void PrintShownAddress(HWND frame) {
    char title[512];
    const int length = GetWindowTextA(frame, title, sizeof title);
    const size_t suffix = std::strlen(browser_standin::kTitleSuffix);
    if (length > 0 && static_cast<size_t>(length) > suffix)
        std::printf("from=%.*s\n", length - static_cast<int>(suffix), title);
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

// The chat frame's room name field and site list, and the title of the busy picture over a list.
constexpr int kRoomNameField = 7417;
constexpr int kSiteList = 5005;
constexpr char kBusyPictureTitle[] = "Kiv Tolv...";

// The frame shows the room to its user: the room name field names the room with the own user
// in it, the site list shows a row and no busy picture, and neither has anything left to paint.
// What is asked of the program comes first, the painting last: a change read means its paint
// is due.
bool FrameShowsRoom(HWND frame, const std::string& room) {
    HWND field = GetDlgItem(frame, kRoomNameField);
    HWND list = GetDlgItem(frame, kSiteList);
    if (!field || !list)
        return false;
    char text[1024];
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutA(field, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL, 1000, &got))
        return false;
    const std::string shown(text, std::min<size_t>(got, sizeof text - 1));
    const std::string named = ": " + room;
    if (shown.rfind("Connecting to: ", 0) == 0 || shown.size() < named.size() ||
        shown.compare(shown.size() - named.size(), named.size(), named) != 0)
        return false;
    DWORD_PTR rows = 0;
    return SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 1000, &rows) &&
           rows > 0 && IsWindowVisible(list) &&
           !FindWindowExA(list, nullptr, nullptr, kBusyPictureTitle) &&
           !GetUpdateRect(list, nullptr, FALSE) && !GetUpdateRect(field, nullptr, FALSE);
}

HWND ChatFrame() {
    HWND frame = nullptr;
    EnumWindows(FindShownChatFrame, reinterpret_cast<LPARAM>(&frame));
    return frame;
}

int Join(int argc, char** argv) {
    if (argc < 4)
        return 2;
    HWND browser = nullptr;
    HWND edit = BrowserAddressEdit(browser);
    HWND frame = ChatFrame();
    const uint16_t port = static_cast<uint16_t>(std::atoi(argv[2]));
    kivsim::SimAdminLink admin;
    if (!edit || !frame || !admin.Connect(port))
        return 1;
    PrintShownAddress(browser);
    for (int i = 3; i < argc; ++i) {
        // The wait is in place before the key: its answer comes the moment the room is joined.
        if (!admin.Send(std::string("wait ") + argv[i] + " 1 " + std::to_string(kJoinTimeoutMs) +
                        " at") ||
            !TypeAddress(edit, argv[i]))
            return 1;
        Sleep(50);
        const double start = NowMs();
        PressEnter(edit);
        double joined = 0;
        double shown = 0;
        std::vector<std::string> answer;
        while (!joined || !shown) {
            if (NowMs() - start > kJoinTimeoutMs + 5000) {
                std::fprintf(stderr, "%s not %s\n", argv[i], joined ? "shown" : "joined");
                return 1;
            }
            // Waits a millisecond at most: the poll's pace.
            if (!joined && admin.Answer(answer, 1)) {
                if (answer.size() != 2 || answer[0] != "ok 1" ||
                    std::sscanf(answer[1].c_str(), "at %lf", &joined) != 1) {
                    std::fprintf(stderr, "%s not joined\n", argv[i]);
                    return 1;
                }
            } else if (joined) {
                Spin(1);
            }
            if (!shown && FrameShowsRoom(frame, argv[i]))
                shown = NowMs();
        }
        std::printf("join_ms=%.3f\nshown_ms=%.3f\n", joined - start, shown - start);
        std::fflush(stdout);
        // What the program does after a join (the lists, its layout, the handle tab's animation)
        // takes about a third of a second, more on a busy machine: the next key comes once it is
        // over, so that each page change starts from a quiet program.
        Sleep(kSettleMs);
    }
    const double trip = RoundTripMs(port);
    if (trip < 0)
        return 1;
    std::printf("round_trip_ms=%.3f\n", trip);
    return 0;
}

int Navigate(int argc, char** argv) {
    int at = 2;
    double apart = 200;
    if (argc > 3 && std::strcmp(argv[2], "--apart") == 0) {
        apart = std::atof(argv[3]);
        at = 4;
    }
    if (argc <= at)
        return 2;
    HWND frame = nullptr;
    HWND edit = BrowserAddressEdit(frame);
    if (!edit)
        return 1;
    PrintShownAddress(frame);
    double due = NowMs() + 50;
    for (int i = at; i < argc; ++i) {
        const std::string title = std::string(argv[i]) + browser_standin::kTitleSuffix;
        if (!TypeAddress(edit, argv[i]))
            return 1;
        while (NowMs() < due)
            Sleep(1);
        const double start = NowMs();
        PressEnter(edit);
        char shown[512];
        while (GetWindowTextA(frame, shown, sizeof shown) <= 0 || title != shown) {
            if (NowMs() - start > kJoinTimeoutMs)
                return 1;
            Spin(0.05);
        }
        std::printf("navigate_ms=%.3f\n", NowMs() - start);
        std::fflush(stdout);
        due = start + apart;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        int (*run)(int, char**);
    } commands[] = {{"settings", Settings}, {"start", Start},    {"browsers", Browsers},
                    {"rooms", Rooms},       {"join", Join},      {"navigate", Navigate},
                    {"frames", Frames},     {"windows", Windows}};
    for (const auto& command : commands) {
        if (argc > 1 && std::strcmp(argv[1], command.name) == 0) {
            int code = command.run(argc, argv);
            if (code == 2)
                std::fprintf(stderr, "bench_driver %s: wrong arguments\n", command.name);
            return code;
        }
    }
    std::fprintf(
        stderr,
        "usage: bench_driver settings|start|browsers|rooms|join|navigate|frames|windows ...\n");
    return 2;
}
