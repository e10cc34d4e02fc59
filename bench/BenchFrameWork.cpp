// bench_frame_work.exe: the start-up baseline that does a chat frame's work on the platform
// alone. It loads every module the program had loaded when its frame showed, other than the
// program's own (the rich-text library and RichEdit, the banner control, the client's and the
// chat engine's libraries, the system's), makes a frame window of the frame's place, size and
// region with as many windows of the same classes, styles, places and sizes as the frame had
// (its children and the windows it owns), shows it and paints it. Windows of the program's own
// classes become windows of a plain class; what a window of the platform makes inside itself
// (the RichEdit inside a rich-text window, a list's header) comes with it, as in the program.
// So the start-up ratio against it is what the program adds over the platform's own cost.
//
//   bench_frame_work.exe --list FILE
//       writes what the prefix's first shown chat frame is made of to FILE (a program runs).
//   bench_frame_work.exe [--title TEXT] --frame-work FILE
//       the baseline: a hidden main window of that title (default "bench window"), then the
//       frame of FILE, of class KivBenchFrame; WM_CLOSE to the main window ends it.
//
// FILE lines: "frame X Y W H STYLE EXSTYLE" (screen), "region X Y W H" (the frame's window
// region, in its window's coordinates), "window PARENT CLASS STYLE EXSTYLE ID X Y W H" (PARENT
// the line's index among the windows, -1 the frame, -2 owned by the frame with X, Y on the
// screen; a child's X, Y in its parent's client area) and "module PATH".
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr char kFrameClass[] = "KivTolvFrameClass";
constexpr char kBaselineFrameClass[] = "KivBenchFrame";
constexpr char kPlainClass[] = "KivBenchChild";

// The modules of the program that are its own: its executable and the chat frame control.
const char* const kOwnModules[] = {"kivtolv.exe", "tolvwrap.dll"};

struct Child {
    int parent;
    std::string className;
    DWORD style;
    DWORD exStyle;
    int id;
    RECT rect;
};

// The classes the platform registers: a window of any other class is the program's own.
bool PlatformClass(const std::string& name) {
    static const char* const kClasses[] = {"Button",         "Static",         "Edit",
                                           "ComboBox",       "ListBox",        "ScrollBar",
                                           "#32770",         "SysListView32",  "SysHeader32",
                                           "tooltips_class32", "RichEdit20A",  "RichEdit20W",
                                           "WndKivQel32Class", "msctls_progress32"};
    return std::any_of(std::begin(kClasses), std::end(kClasses), [&](const char* platform) {
        return lstrcmpiA(platform, name.c_str()) == 0;
    });
}

std::string ClassOf(HWND window) {
    std::string name(256, '\0');
    name.resize(static_cast<size_t>(std::max(0, GetClassNameA(window, &name[0], 256))));
    return name;
}

// --- --list --------------------------------------------------------------------------------

struct Listing {
    HWND frame;
    std::vector<HWND> windows;
    std::vector<int> parents;
};

int IndexOf(const Listing& listing, HWND window) {
    for (size_t i = 0; i < listing.windows.size(); ++i) {
        if (listing.windows[i] == window)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CALLBACK FindFrame(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && ClassOf(window) == kFrameClass) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Parents before their children: EnumChildWindows walks each child's own children after it.
BOOL CALLBACK ListChild(HWND window, LPARAM context) {
    auto& listing = *reinterpret_cast<Listing*>(context);
    HWND parent = GetParent(window);
    const int index = parent == listing.frame ? -1 : IndexOf(listing, parent);
    if (parent != listing.frame && index < 0)
        return TRUE; // a child of a window owned by the frame that was not listed
    listing.windows.push_back(window);
    listing.parents.push_back(index);
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

BOOL CALLBACK ListOwned(HWND window, LPARAM context) {
    auto& listing = *reinterpret_cast<Listing*>(context);
    if (GetWindow(window, GW_OWNER) != listing.frame)
        return TRUE;
    listing.windows.push_back(window);
    listing.parents.push_back(-2);
    const size_t first = listing.windows.size() - 1;
    // Its children, as the frame's own.
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        HWND parent = GetParent(child);
        const int index = IndexOf(listing, parent);
        if (index < static_cast<int>(first))
            continue;
        listing.windows.push_back(child);
        listing.parents.push_back(index);
    }
    return TRUE;
}

RECT PlaceInParent(HWND window, int parent) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    if (parent != -2)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int List(const char* path) {
    Listing listing = {};
    for (int tries = 0; tries < 100 && !listing.frame; ++tries) {
        EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&listing.frame));
        if (!listing.frame)
            Sleep(100);
    }
    if (!listing.frame)
        return 1;
    EnumChildWindows(listing.frame, ListChild, reinterpret_cast<LPARAM>(&listing));
    EnumWindows(ListOwned, reinterpret_cast<LPARAM>(&listing));
    FILE* file = std::fopen(path, "w");
    if (!file)
        return 1;
    RECT frame = {};
    GetWindowRect(listing.frame, &frame);
    std::fprintf(file, "frame %ld %ld %ld %ld %lu %lu\n", frame.left, frame.top,
                 frame.right - frame.left, frame.bottom - frame.top,
                 static_cast<unsigned long>(GetWindowLongA(listing.frame, GWL_STYLE)),
                 static_cast<unsigned long>(GetWindowLongA(listing.frame, GWL_EXSTYLE)));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(listing.frame, region) != ERROR) {
        const DWORD size = GetRegionData(region, 0, nullptr);
        std::vector<char> bytes(size);
        auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
        if (size && GetRegionData(region, size, data)) {
            const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
            for (DWORD i = 0; i < data->rdh.nCount; ++i)
                std::fprintf(file, "region %ld %ld %ld %ld\n", rects[i].left, rects[i].top,
                             rects[i].right - rects[i].left, rects[i].bottom - rects[i].top);
        }
    }
    DeleteObject(region);
    for (size_t i = 0; i < listing.windows.size(); ++i) {
        HWND window = listing.windows[i];
        const RECT rect = PlaceInParent(window, listing.parents[i]);
        std::fprintf(file, "window %d %s %lu %lu %d %ld %ld %ld %ld\n", listing.parents[i],
                     ClassOf(window).c_str(),
                     static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)),
                     static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)),
                     GetDlgCtrlID(window), rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top);
    }
    DWORD process = 0;
    GetWindowThreadProcessId(listing.frame, &process);
    if (HANDLE handle = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process)) {
        HMODULE modules[512];
        DWORD needed = 0;
        if (EnumProcessModules(handle, modules, sizeof modules, &needed)) {
            for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
                char name[MAX_PATH] = "";
                if (GetModuleFileNameExA(handle, modules[i], name, sizeof name))
                    std::fprintf(file, "module %s\n", name);
            }
        }
        CloseHandle(handle);
    }
    return std::fclose(file) == 0 ? 0 : 1;
}

// --- the baseline -----------------------------------------------------------------------------

struct FrameWork {
    RECT frame = {};
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    std::vector<RECT> region;
    std::vector<Child> windows;
    std::vector<std::string> modules;
};

bool Read(const char* path, FrameWork& work) {
    FILE* file = std::fopen(path, "r");
    if (!file)
        return false;
    char line[1024];
    while (std::fgets(line, sizeof line, file)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        long x, y, w, h;
        unsigned long style, exStyle;
        if (std::sscanf(line, "frame %ld %ld %ld %ld %lu %lu", &x, &y, &w, &h, &style,
                        &exStyle) == 6) {
            work.frame = RECT{x, y, x + w, y + h};
            work.style = style;
            work.exStyle = exStyle;
        } else if (std::sscanf(line, "region %ld %ld %ld %ld", &x, &y, &w, &h) == 4) {
            work.region.push_back(RECT{x, y, x + w, y + h});
        } else if (std::strncmp(line, "module ", 7) == 0) {
            work.modules.push_back(line + 7);
        } else {
            Child child = {};
            char name[256] = "";
            if (std::sscanf(line, "window %d %255s %lu %lu %d %ld %ld %ld %ld", &child.parent,
                            name, &style, &exStyle, &child.id, &x, &y, &w, &h) != 9)
                continue;
            child.className = name;
            child.style = style;
            child.exStyle = exStyle;
            child.rect = RECT{x, y, x + w, y + h};
            work.windows.push_back(child);
        }
    }
    std::fclose(file);
    return work.frame.right > work.frame.left;
}

bool OwnModule(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const char* own : kOwnModules) {
        if (lstrcmpiA(own, name.c_str()) == 0)
            return true;
    }
    return false;
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

ATOM Register(const char* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    return RegisterClassA(&wc);
}

HWND CreateLike(const Child& child, HWND parent) {
    const bool platform = PlatformClass(child.className);
    const char* name = platform ? child.className.c_str() : kPlainClass;
    const bool owned = child.parent == -2;
    DWORD style = child.style;
    if (!platform && !owned)
        style &= ~static_cast<DWORD>(WS_TABSTOP);
    HWND window = CreateWindowExA(child.exStyle, name, "", style, child.rect.left, child.rect.top,
                                  child.rect.right - child.rect.left,
                                  child.rect.bottom - child.rect.top, parent,
                                  owned ? nullptr : reinterpret_cast<HMENU>(static_cast<INT_PTR>(
                                                        child.id & 0xFFFF)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window && platform)
        window = CreateWindowExA(child.exStyle, kPlainClass, "", style, child.rect.left,
                                 child.rect.top, child.rect.right - child.rect.left,
                                 child.rect.bottom - child.rect.top, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    return window;
}

int Baseline(const char* title, const char* path) {
    FrameWork work;
    if (!Read(path, work))
        return 1;
    for (const std::string& module : work.modules) {
        if (!OwnModule(module))
            LoadLibraryA(module.c_str());
    }
    if (!Register("KivBenchWindow", MainProc, nullptr) ||
        !Register(kBaselineFrameClass, DefWindowProcA, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) ||
        !Register(kPlainClass, DefWindowProcA, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
        return 1;
    HWND main = CreateWindowExA(0, "KivBenchWindow", title, 0, 0, 0, 0, 0, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (!main)
        return 1;
    const DWORD frameStyle = work.style & ~static_cast<DWORD>(WS_VISIBLE);
    HWND frame = CreateWindowExA(work.exStyle, kBaselineFrameClass, "bench frame", frameStyle,
                                 work.frame.left, work.frame.top,
                                 work.frame.right - work.frame.left,
                                 work.frame.bottom - work.frame.top, main, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    if (!frame)
        return 1;
    if (!work.region.empty()) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& rect : work.region) {
            HRGN part = CreateRectRgnIndirect(&rect);
            CombineRgn(region, region, part, RGN_OR);
            DeleteObject(part);
        }
        SetWindowRgn(frame, region, FALSE); // the window owns the region now
    }
    std::vector<HWND> made(work.windows.size(), nullptr);
    for (size_t i = 0; i < work.windows.size(); ++i) {
        const Child& child = work.windows[i];
        HWND parent = child.parent == -1   ? frame
                      : child.parent == -2 ? frame
                      : child.parent >= 0 && static_cast<size_t>(child.parent) < i
                          ? made[static_cast<size_t>(child.parent)]
                          : nullptr;
        if (!parent)
            continue;
        // What a platform window makes inside itself comes with it.
        if (child.parent >= 0 && PlatformClass(work.windows[static_cast<size_t>(child.parent)].className) &&
            PlatformClass(child.className))
            continue;
        made[i] = CreateLike(child, parent);
    }
    ShowWindow(frame, SW_SHOWNA);
    UpdateWindow(frame);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const char* title = "bench window";
    const char* list = nullptr;
    const char* work = nullptr;
    for (int i = 1; i + 1 < __argc; i += 2) {
        if (std::strcmp(__argv[i], "--title") == 0)
            title = __argv[i + 1];
        else if (std::strcmp(__argv[i], "--list") == 0)
            list = __argv[i + 1];
        else if (std::strcmp(__argv[i], "--frame-work") == 0)
            work = __argv[i + 1];
    }
    if (list)
        return List(list);
    return work ? Baseline(title, work) : 2;
}
