#include "ZCBrowserWindows.h"

#include "ZCLibrary.h"

#include <tlhelp32.h>

#include <cstring>
#include <string>

namespace {

std::string ClassOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Class names compare exactly, case included.
bool Begins(const std::string& name, const char* prefix) {
    return name.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsExplorerFrameClass(const std::string& name) {
    return name == "IEFrame" || name == "ExploreWClass" || name == "CabinetWClass";
}

// A child whose class begins with "ComboBox" and whose top child is an "Edit".
bool HoldsAddressCombo(HWND parent) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!Begins(ClassOf(child), "ComboBox"))
            continue;
        HWND top = GetWindow(child, GW_CHILD);
        if (top && ClassOf(top) == "Edit")
            return true;
    }
    return false;
}

HWND FirstChildBeginning(HWND parent, const char* prefix) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (Begins(ClassOf(child), prefix))
            return child;
    }
    return nullptr;
}

bool IsBrowserModulePath(std::string path) {
    if (!path.empty())
        CharLowerBuffA(&path[0], static_cast<DWORD>(path.size()));
    return path.find("netscape.exe") != std::string::npos ||
           path.find("iexplore.exe") != std::string::npos ||
           path.find("explorer.exe") != std::string::npos;
}

enum class ModuleSearch { Found, NotFound, NoLibrary };

// The NT family: the first module of the process, through the process-status library.
ModuleSearch MainModulePath(DWORD pid, std::string& path) {
    typedef BOOL(WINAPI * EnumModules)(HANDLE, HMODULE*, DWORD, LPDWORD);
    typedef DWORD(WINAPI * ModuleFileName)(HANDLE, HMODULE, LPSTR, DWORD);
    HMODULE psapi = LoadSystemLibrary("psapi.dll");
    if (!psapi)
        return ModuleSearch::NoLibrary;
    auto enumModules = BindProc<EnumModules>(psapi, "EnumProcessModules");
    auto fileName = BindProc<ModuleFileName>(psapi, "GetModuleFileNameExA");
    bool found = false;
    HANDLE process = enumModules && fileName
                         ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid)
                         : nullptr;
    if (process) {
        HMODULE first = nullptr;
        DWORD needed = 0;
        char name[MAX_PATH] = "";
        if (enumModules(process, &first, sizeof first, &needed) && needed >= sizeof first &&
            fileName(process, first, name, sizeof name)) {
            path = name;
            found = true;
        }
        CloseHandle(process);
    }
    FreeLibrary(psapi);
    return found ? ModuleSearch::Found : ModuleSearch::NotFound;
}

bool AnyModuleIsBrowser(DWORD pid) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32 module = {};
    module.dwSize = sizeof module;
    bool browser = false;
    for (BOOL more = Module32First(snapshot, &module); more && !browser;
         more = Module32Next(snapshot, &module))
        browser = IsBrowserModulePath(module.szExePath);
    CloseHandle(snapshot);
    return browser;
}

BOOL CALLBACK EnumBrowserWindowsProc(HWND window, LPARAM param) {
    LONG style = GetWindowLongA(window, GWL_STYLE);
    if ((style & WS_THICKFRAME) && (style & WS_SYSMENU) && GetMenu(window) &&
        IsBrowserProcess(window)) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool IsBrowserFrameClass(HWND window) {
    std::string name = ClassOf(window);
    if (name == "aHiddenFrameClass" || name == "#32770")
        return false;
    bool explorer = IsExplorerFrameClass(name);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        std::string childClass = ClassOf(child);
        if (childClass == "SHELLDLL_DefView")
            return false;
        if (Begins(childClass, "Afx:400000:808")) {
            HWND inner = FirstChildBeginning(child, "Afx:400000:809");
            HWND dialog = inner ? FindWindowExA(inner, nullptr, "#32770", nullptr) : nullptr;
            if (dialog && HoldsAddressCombo(dialog))
                return true;
        }
        if (childClass == "#32770" && IsWindowVisible(child) && HoldsAddressCombo(child))
            return true;
    }
    return explorer;
}

bool IsBrowserProcess(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    std::string path;
    // Without the process-status library (the 9x family), every module of a snapshot.
    ModuleSearch search = MainModulePath(pid, path);
    bool browser = search == ModuleSearch::NoLibrary
                       ? AnyModuleIsBrowser(pid)
                       : search == ModuleSearch::Found && IsBrowserModulePath(path);
    return browser && IsBrowserFrameClass(window);
}

HWND IsBrowserOpen() {
    HWND found = nullptr;
    EnumWindows(EnumBrowserWindowsProc, reinterpret_cast<LPARAM>(&found));
    return found;
}
