// The frame probe's program (see FrameProbe.h): it reads or types into the chat frames of the
// programs on its desktop, through the hook library beside it.
//
//   kivtolv_frame_probe.exe dump FILE [FRAME]      the state of every frame (or of the frame
//                                                  window FRAME, in hexadecimal), into FILE
//   kivtolv_frame_probe.exe say FILE TEXT [FRAME]  TEXT (at most 255 characters) typed into
//                                                  the first frame's (or FRAME's) input and
//                                                  sent; its HTML into FILE
//
// Exit code 0 when a frame answered, 1 when there is no frame, 2 when none answered, 3 for bad
// arguments or when FILE cannot be written.
#include "FrameProbe.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string g_answer;
bool g_answered = false;

LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (copy && (copy->dwData == kFrameProbeDump || copy->dwData == kFrameProbeSay)) {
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

bool WriteAll(const char* path, const std::string& text) {
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || (std::string(argv[1]) == "say" && argc < 4))
        return 3;
    const bool say = std::string(argv[1]) == "say";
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
    if (argc > (say ? 4 : 3)) {
        HWND only = reinterpret_cast<HWND>(std::strtoul(argv[say ? 4 : 3], nullptr, 16));
        frames.assign(1, only);
        if (!IsWindow(only))
            frames.clear();
    }
    if (frames.empty())
        return 1;
    // The text travels as a global atom, which the frame's process reads back.
    ATOM typed = say ? GlobalAddAtomA(argv[3]) : 0;
    if (say && !typed)
        return 3;
    std::string output;
    bool answered = false;
    for (HWND frame : frames) {
        std::string answer;
        if (!Ask(frame, receiver, library, typed, answer))
            continue;
        answered = true;
        output += answer;
        if (say)
            break;
    }
    DestroyWindow(receiver);
    if (typed)
        GlobalDeleteAtom(typed);
    if (!answered)
        return 2;
    return WriteAll(argv[2], output) ? 0 : 3;
}
