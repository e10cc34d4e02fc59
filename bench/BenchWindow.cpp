// The baselines the benchmarks hold the main program against: a one-window Win32 program with a
// message loop. Built twice from this file: bench_window.exe imports only what a window needs;
// bench_window_imports.exe also imports every library kivtolv.exe imports and takes the shared
// runtime, as the program does (run.sh compares the two import lists).
//
//   bench_window[_imports].exe [--title TEXT] [--timers MS,...] [--frames N]
//                              [--frame-timers MS,...] [--frame-size W,H]
//
// --timers are timers of those periods on the main window, as the hub runs its own; --frames
// makes N windows, each with the --frame-timers, as the program makes a chat frame per browser:
// the first on the frame window, each other on a hidden child window of it, as the frame's own
// window, clock, lists and rate meters each get theirs. With --frame-size the frames are shown,
// painted and of that size, as the program's frames are (each shown top-level window keeps a
// surface of its size). Every timer ticks through one thread timer at the step that divides all
// the periods, each window still getting its WM_TIMER with its own id: the cheapest way to keep
// them. A timer tick does nothing. WM_CLOSE ends the program.
#include <windows.h>

#ifdef KIV_BENCH_PROGRAM_IMPORTS
#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>

#include <string>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

std::vector<UINT> Periods(const char* list) {
    std::vector<UINT> periods;
    while (list && *list) {
        char* end = nullptr;
        unsigned long period = std::strtoul(list, &end, 10);
        if (end == list)
            break;
        if (period > 0)
            periods.push_back(static_cast<UINT>(period));
        list = *end == ',' ? end + 1 : end;
    }
    return periods;
}

struct WindowTimer {
    HWND window;
    UINT_PTR id;
    UINT period;
};

std::vector<WindowTimer> timers;
UINT step = 0;
unsigned long long ticks = 0;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    const unsigned long long elapsed = ++ticks * step;
    for (const WindowTimer& timer : timers) {
        if (elapsed % timer.period == 0)
            SendMessageA(timer.window, WM_TIMER, timer.id, 0);
    }
}

void AddTimers(HWND window, const std::vector<UINT>& periods, UINT_PTR firstId) {
    UINT_PTR id = firstId;
    for (UINT period : periods) {
        timers.push_back({window, id++, period});
        step = std::gcd(step, period);
    }
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER)
        return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

ATOM Register(const char* name, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return RegisterClassA(&wc);
}

} // namespace

#ifdef KIV_BENCH_PROGRAM_IMPORTS
// One function of each library the program imports, so that the linker keeps the import; none
// is called.
extern "C" {
const void* volatile kivBenchImports[] = {
    reinterpret_cast<const void*>(&RegOpenKeyExA),
    reinterpret_cast<const void*>(&InitCommonControlsEx),
    reinterpret_cast<const void*>(&GetStockObject),
    reinterpret_cast<const void*>(&CoCreateInstance),
    reinterpret_cast<const void*>(&SysAllocString),
    reinterpret_cast<const void*>(&ShellExecuteA),
    reinterpret_cast<const void*>(&PlaySoundA),
};
}
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const char* title = "bench window";
    std::vector<UINT> mainTimers;
    std::vector<UINT> frameTimers;
    int frames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    for (int i = 1; i + 1 < __argc; i += 2) {
        const char* name = __argv[i];
        const char* value = __argv[i + 1];
        if (std::strcmp(name, "--title") == 0)
            title = value;
        else if (std::strcmp(name, "--timers") == 0)
            mainTimers = Periods(value);
        else if (std::strcmp(name, "--frames") == 0)
            frames = std::atoi(value);
        else if (std::strcmp(name, "--frame-timers") == 0)
            frameTimers = Periods(value);
        else if (std::strcmp(name, "--frame-size") == 0)
            std::sscanf(value, "%d,%d", &frameWidth, &frameHeight);
    }
    const bool shownFrames = frameWidth > 0 && frameHeight > 0;
#ifdef KIV_BENCH_PROGRAM_IMPORTS
    // The shared runtime, as the program's strings take it.
    std::string kept(title);
    title = kept.c_str();
#endif
    if (!Register("KivBenchWindow", MainProc) || !Register("KivBenchFrame", FrameProc))
        return 1;
    HWND main = CreateWindowExA(0, "KivBenchWindow", title, 0, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (!main)
        return 1;
    AddTimers(main, mainTimers, 1);
    for (int i = 0; i < frames; ++i) {
        HWND frame =
            CreateWindowExA(WS_EX_TOOLWINDOW, "KivBenchFrame", "bench frame",
                            WS_POPUP | (shownFrames ? WS_VISIBLE : 0), 0, 0, frameWidth,
                            frameHeight, main, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!frame)
            continue;
        for (size_t t = 0; t < frameTimers.size(); ++t) {
            HWND window = t == 0
                              ? frame
                              : CreateWindowExA(0, "KivBenchFrame", "", WS_CHILD, 0, 0, 1, 1, frame,
                                                nullptr, GetModuleHandleA(nullptr), nullptr);
            if (window)
                AddTimers(window, {frameTimers[t]}, 1);
        }
        if (shownFrames)
            UpdateWindow(frame);
    }
    if (step > 0 && !SetTimer(nullptr, 0, step, &Tick))
        return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
