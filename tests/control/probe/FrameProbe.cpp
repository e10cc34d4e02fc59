// The frame probe's program (see FrameProbe.h): it reads or types into the chat frames of the
// programs on its desktop, through the hook library beside it, and presses what a user presses.
//
//   kivtolv_frame_probe.exe dump FILE [FRAME]      the state of every frame (or of the frame
//                                                  window FRAME, in hexadecimal), into FILE
//   kivtolv_frame_probe.exe say FILE TEXT [FRAME]  TEXT typed into the first frame's (or
//                                                  FRAME's) input and sent; its HTML into FILE
//   kivtolv_frame_probe.exe enter FILE [FRAME]     Enter pressed in the input as it is
//   kivtolv_frame_probe.exe click FILE ID [FRAME]  the frame's button ID pressed
//   kivtolv_frame_probe.exe reconnect FILE         the program's Reconnect (its hub reconnects
//                                                  to the chat service)
//   kivtolv_frame_probe.exe status FILE offline|online [FRAME]
//                                                  the frame's status strip clicked and Offline
//                                                  (the menu's last entry) or Online (its first)
//                                                  chosen with the keys, once the menu shows
//   kivtolv_frame_probe.exe shot FILE              a picture of the whole display into FILE
//                                                  (PNG)
//   kivtolv_frame_probe.exe open FILE ROOM NICK [FRAME]
//                                                  NICK's row of room ROOM (0 site, 1 domain)
//                                                  double-clicked in the first frame that lists
//                                                  NICK there
//   kivtolv_frame_probe.exe chats FILE NICK [FRAME]
//                                                  the private chats of the first frame's
//                                                  process, into FILE, once the one with NICK
//                                                  was brought to the front
//   kivtolv_frame_probe.exe chatsay FILE NICK TEXT [FRAME]
//                                                  TEXT typed into the private chat with NICK
//                                                  and sent; its HTML into FILE
//   kivtolv_frame_probe.exe act FILE ACTION ROW    the list action (ZC_USER_ACTION_*) posted to
//                                                  the first frame's site list for that row
//   kivtolv_frame_probe.exe answer FILE TITLE ID [EDIT TEXT]
//                                                  in the window titled TITLE (waited for), TEXT
//                                                  put into control EDIT, then button ID pressed
//   kivtolv_frame_probe.exe popup FILE             the hover popup's text (waited for) into FILE
// A request with its arguments is at most 255 characters. Pressing writes "pressed" into FILE
// (act: "posted"); it does not wait for what the program then does.
//
// Exit code 0 when a frame answered (or took the press), 1 when there is no frame (no hub),
// 2 when none answered, 3 for bad arguments or when FILE cannot be written.
#include "FrameProbe.h"
#include "ZCDispatcherProtocol.h"

// GDI+ needs the OLE types that a lean windows.h leaves out.
#include <objidl.h>
#include <propidl.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string g_answer;
bool g_answered = false;

LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (copy && (copy->dwData == kFrameProbeDump || copy->dwData == kFrameProbeSay ||
                     copy->dwData == kFrameProbeOpen || copy->dwData == kFrameProbeChats ||
                     copy->dwData == kFrameProbeChatSay)) {
            g_answer.assign(static_cast<const char*>(copy->lpData), copy->cbData);
            g_answered = true;
        }
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

BOOL CALLBACK CollectFrames(HWND window, LPARAM found) {
    char name[64] = "";
    if (GetClassNameA(window, name, sizeof name) && lstrcmpA(name, kFrameClass) == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// The frame's answer to the request, asked from inside its process; false when none came.
bool Ask(HWND frame, HWND receiver, HMODULE library, ATOM typed, std::string& answer) {
    auto hook = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(library, kFrameProbeHookName)));
    HHOOK installed = hook ? SetWindowsHookExA(WH_CALLWNDPROC, hook, library,
                                               GetWindowThreadProcessId(frame, nullptr))
                           : nullptr;
    if (!installed)
        return false;
    g_answered = false;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(frame, RegisterWindowMessageA(kFrameProbeMessage),
                        reinterpret_cast<WPARAM>(receiver), typed, SMTO_NORMAL, 10000, &result);
    UnhookWindowsHookEx(installed);
    answer = g_answer;
    return g_answered;
}

constexpr DWORD kWaitMs = 15000;

struct TitleSearch {
    std::string title;
    int button;
    HWND found;
};

// Titles compared without their trailing blanks, which command lines lose easily.
std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

BOOL CALLBACK FindTitled(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TitleSearch*>(param);
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    // Only a window with that button: other windows may share a program's title.
    if (IsWindowVisible(window) && Trimmed(search->title) == Trimmed(text) &&
        GetDlgItem(window, search->button)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The hover popup: a visible top-most tool window of the framework's classes.
BOOL CALLBACK FindPopup(HWND window, LPARAM param) {
    char name[8] = "";
    const LONG_PTR styles = GetWindowLongPtrA(window, GWL_EXSTYLE);
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) &&
        std::string(name).rfind("Fw:", 0) == 0 && (styles & WS_EX_TOOLWINDOW) &&
        (styles & WS_EX_TOPMOST)) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

template <class Find> HWND WaitFor(Find find) {
    for (DWORD waited = 0; waited < kWaitMs; waited += 100) {
        if (HWND found = find())
            return found;
        Sleep(100);
    }
    return nullptr;
}

bool WriteAll(const char* path, const std::string& text);

// The commands that need no hook: they post and read window messages from here.
int RunWindowCommand(const std::string& command, int argc, char** argv) {
    if (command == "act" && argc >= 5) {
        std::vector<HWND> frames;
        EnumWindows(&CollectFrames, reinterpret_cast<LPARAM>(&frames));
        HWND list = frames.empty() ? nullptr : GetDlgItem(frames[0], 5005);
        if (!list)
            return 1;
        PostMessageA(list, RegisterWindowMessageA("KivTolvUserAction"),
                     std::strtoul(argv[3], nullptr, 10), std::strtol(argv[4], nullptr, 10));
        return WriteAll(argv[2], "posted") ? 0 : 3;
    }
    if (command == "answer" && argc >= 5) {
        TitleSearch search{argv[3], std::atoi(argv[4]), nullptr};
        HWND window = WaitFor([&] {
            search.found = nullptr;
            EnumWindows(&FindTitled, reinterpret_cast<LPARAM>(&search));
            return search.found;
        });
        if (!window)
            return 1;
        if (argc >= 7)
            SetDlgItemTextA(window, std::atoi(argv[5]), argv[6]);
        const int id = std::atoi(argv[4]);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
        return WriteAll(argv[2], "pressed") ? 0 : 3;
    }
    if (command == "popup") {
        HWND popup = WaitFor([] {
            HWND found = nullptr;
            EnumWindows(&FindPopup, reinterpret_cast<LPARAM>(&found));
            return found;
        });
        if (!popup)
            return 1;
        char text[2048] = "";
        GetWindowTextA(popup, text, sizeof text);
        return WriteAll(argv[2], text) ? 0 : 3;
    }
    return 3;
}

bool WriteAll(const char* path, const std::string& text) {
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace

BOOL CALLBACK FindHub(HWND window, LPARAM found) {
    char title[64] = "";
    if (GetWindowTextA(window, title, sizeof title) &&
        lstrcmpA(title, kZCDispatcherWindowTitle) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// The frame named on the command line at that argument, else the first frame; null for none.
HWND FrameAt(int argc, char** argv, int at) {
    if (argc > at) {
        HWND only = reinterpret_cast<HWND>(std::strtoul(argv[at], nullptr, 16));
        return IsWindow(only) ? only : nullptr;
    }
    std::vector<HWND> frames;
    EnumWindows(&CollectFrames, reinterpret_cast<LPARAM>(&frames));
    return frames.empty() ? nullptr : frames.front();
}

// A visible popup menu of the thread.
struct MenuSearch {
    DWORD thread;
    HWND found;
};

BOOL CALLBACK FindMenu(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<MenuSearch*>(param);
    char name[16] = "";
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) &&
        lstrcmpA(name, "#32768") == 0 &&
        GetWindowThreadProcessId(window, nullptr) == search->thread) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The status strip pressed; the choice is made in its menu, which the strip's thread tracks,
// with the keys the user would press there.
bool ChooseStatus(HWND frame, bool offline) {
    HWND strip = frame ? GetDlgItem(frame, kFrameStatusStripId) : nullptr;
    if (!strip || !PostMessageA(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4)))
        return false;
    MenuSearch search{GetWindowThreadProcessId(frame, nullptr), nullptr};
    HWND menu = WaitFor([&] {
        search.found = nullptr;
        EnumWindows(&FindMenu, reinterpret_cast<LPARAM>(&search));
        return search.found;
    });
    return menu && PostMessageA(menu, WM_KEYDOWN, offline ? VK_END : VK_HOME, 0) &&
           PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0x001C0001);
}

// What a user presses, posted: a box the press brings up must not hold up the probe.
int Press(int argc, char** argv) {
    const std::string verb = argv[1];
    bool pressed = false;
    if (verb == "reconnect") {
        HWND hub = nullptr;
        EnumWindows(&FindHub, reinterpret_cast<LPARAM>(&hub));
        if (!hub)
            return 1;
        pressed = PostMessageA(hub, ZM_DISCONNECT, 0, 0) != FALSE;
    } else if (verb == "enter") {
        HWND frame = FrameAt(argc, argv, 3);
        HWND input = frame ? GetDlgItem(frame, kFrameInputId) : nullptr;
        HWND typing = input ? GetWindow(input, GW_CHILD) : nullptr;
        if (!typing)
            return 1;
        pressed = PostMessageA(typing, WM_KEYDOWN, VK_RETURN, 0x001C0001) &&
                  PostMessageA(typing, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
    } else if (verb == "click") {
        if (argc < 4)
            return 3;
        const UINT id = static_cast<UINT>(std::strtoul(argv[3], nullptr, 10));
        HWND frame = FrameAt(argc, argv, 4);
        HWND button = frame ? GetDlgItem(frame, static_cast<int>(id)) : nullptr;
        if (!button)
            return 1;
        pressed = PostMessageA(frame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                               reinterpret_cast<LPARAM>(button)) != FALSE;
    } else if (verb == "status") {
        if (argc < 4 ||
            (std::strcmp(argv[3], "offline") != 0 && std::strcmp(argv[3], "online") != 0))
            return 3;
        HWND frame = FrameAt(argc, argv, 4);
        if (!frame)
            return 1;
        pressed = ChooseStatus(frame, std::strcmp(argv[3], "offline") == 0);
    } else {
        return 3;
    }
    if (!pressed)
        return 2;
    return WriteAll(argv[2], "pressed") ? 0 : 3;
}

// The display as it is now, through GDI+'s PNG encoder.
int Shot(const char* path) {
    const CLSID kPngEncoder = {
        0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(copy, bitmap);
    const bool copied = BitBlt(copy, 0, 0, width, height, screen, 0, 0, SRCCOPY) != FALSE;
    SelectObject(copy, old);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    bool saved = false;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (copied && Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) {
        wchar_t wide[MAX_PATH] = L"";
        MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
        {
            Gdiplus::Bitmap picture(bitmap, nullptr);
            saved = picture.Save(wide, &kPngEncoder, nullptr) == Gdiplus::Ok;
        }
        Gdiplus::GdiplusShutdown(token);
    }
    DeleteObject(bitmap);
    return saved ? 0 : 3;
}

// The arguments after FILE that each request takes.
int ArgumentsOf(const std::string& word) {
    if (word == "dump")
        return 0;
    if (word == "say" || word == "chats")
        return 1;
    if (word == "open" || word == "chatsay")
        return 2;
    return -1;
}

int main(int argc, char** argv) {
    if (argc < 3)
        return 3;
    const std::string word = argv[1];
    if (word == "shot")
        return Shot(argv[2]);
    if (word == "act" || word == "answer" || word == "popup")
        return RunWindowCommand(word, argc, argv);
    if (word == "enter" || word == "click" || word == "reconnect" || word == "status")
        return Press(argc, argv);
    const int arguments = ArgumentsOf(word);
    if (arguments < 0 || argc < 3 + arguments)
        return 3;
    // Every request but reading travels as an atom, which the frame's process reads back.
    std::string request;
    if (word != "dump") {
        request = word;
        for (int i = 0; i < arguments; ++i)
            request += kFrameProbeSeparator + std::string(argv[3 + i]);
        if (request.size() > 255)
            return 3;
    }
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of('\\') + 1);
    HMODULE library = LoadLibraryA((folder + kFrameProbeLibrary).c_str());
    if (!library)
        return 3;

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &Receive;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KivTolvFrameProbe";
    RegisterClassA(&windowClass);
    HWND receiver = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                    nullptr, windowClass.hInstance, nullptr);

    std::vector<HWND> frames;
    EnumWindows(&CollectFrames, reinterpret_cast<LPARAM>(&frames));
    if (argc > 3 + arguments) {
        HWND only = reinterpret_cast<HWND>(std::strtoul(argv[3 + arguments], nullptr, 16));
        frames.assign(1, only);
        if (!IsWindow(only))
            frames.clear();
    }
    if (frames.empty())
        return 1;
    ATOM atom = request.empty() ? 0 : GlobalAddAtomA(request.c_str());
    if (!request.empty() && !atom)
        return 3;
    // Reading gathers every frame's answer; any other request goes to the first that answers.
    std::string output;
    bool answered = false;
    for (HWND frame : frames) {
        std::string answer;
        if (!Ask(frame, receiver, library, atom, answer))
            continue;
        answered = true;
        output += answer;
        if (atom)
            break;
    }
    DestroyWindow(receiver);
    if (atom)
        GlobalDeleteAtom(atom);
    if (!answered)
        return 2;
    return WriteAll(argv[2], output) ? 0 : 3;
}
