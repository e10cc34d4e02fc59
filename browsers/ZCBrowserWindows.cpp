#include "ZCBrowserWindows.h"

#include "ZCBrowserRules.h"
#include "ZCDispatcherProtocol.h"

#include <string>
#include <vector>

namespace {

HWND ToWindow(ZCWindowId id) {
    return ZCLiveWindowTree::ToWindow(id);
}

ZCWindowId ToId(HWND window) {
    return ZCLiveWindowTree::ToId(window);
}

BOOL CALLBACK EnumBrowserWindowsProc(HWND window, LPARAM param) {
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const LONG wanted = WS_THICKFRAME | WS_SYSMENU;
    try {
        if ((style & wanted) != wanted || !GetMenu(window) || !IsBrowserProcess(window))
            return TRUE;
    } catch (...) {
        return TRUE; // a window that cannot be looked at is no browser
    }
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

} // namespace

std::string ZCLiveWindowTree::ClassOf(ZCWindowId window) const {
    char name[256];
    int length = GetClassNameA(ToWindow(window), name, sizeof name);
    return length > 0 && length < static_cast<int>(sizeof name)
               ? std::string(name, static_cast<size_t>(length))
               : std::string();
}

ZCWindowId ZCLiveWindowTree::FirstChild(ZCWindowId window) const {
    return ToId(GetWindow(ToWindow(window), GW_CHILD));
}

ZCWindowId ZCLiveWindowTree::NextSibling(ZCWindowId window) const {
    return ToId(GetWindow(ToWindow(window), GW_HWNDNEXT));
}

bool ZCLiveWindowTree::IsVisible(ZCWindowId window) const {
    return IsWindowVisible(ToWindow(window)) != FALSE;
}

bool ZCLiveWindowTree::HasMenu(ZCWindowId window) const {
    return GetMenu(ToWindow(window)) != nullptr;
}

bool ZCLiveWindowTree::HasThickFrame(ZCWindowId window) const {
    return (GetWindowLongA(ToWindow(window), GWL_STYLE) & WS_THICKFRAME) != 0;
}

bool IsBrowserFrameClass(HWND window) {
    return IsBrowserFrameClass(ZCLiveWindowTree(), ToId(window));
}

bool IsBrowserProcess(HWND window, ZCModuleSource source) {
    DWORD pid = 0;
    if (!GetWindowThreadProcessId(window, &pid) || pid == 0)
        return false;
    std::vector<std::string> modules;
    if (!ListProcessModules(pid, source, modules))
        return false;
    for (const std::string& path : modules) {
        if (IsBrowserImagePath(path))
            return IsBrowserFrameClass(window);
    }
    return false;
}

bool IsBrowserProcess(HWND window) {
    return IsBrowserProcess(window, ModuleSourceOfThisSystem());
}

HWND IsBrowserOpen() {
    HWND found = nullptr;
    EnumWindows(EnumBrowserWindowsProc, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND SearchAddressBarEdit(HWND browser, int kind) {
    return ToWindow(SearchAddressBarEdit(ZCLiveWindowTree(), ToId(browser), kind));
}

HWND FindAddressBarEdit(ZCAddressBarTable& table, HWND browser, int kind, HWND hub) {
    if (!browser || table.IsFrame(ToId(browser)))
        return nullptr;
    HWND edit = SearchAddressBarEdit(browser, kind);
    // Added only when still unknown: the search may have let another report in meanwhile.
    if (!edit || !table.Add(ToId(browser), ToId(edit)))
        return nullptr;
    PostMessageA(hub, ZM_READ_FRAME_ADDRESS, reinterpret_cast<WPARAM>(edit),
                 reinterpret_cast<LPARAM>(browser));
    return browser;
}
