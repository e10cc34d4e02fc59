#include "ZCLiveBrowserDesktop.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// No desktop holds more top-level windows than this worth looking at.
constexpr size_t kMaxTopLevelWindows = 4096;
// The part of each icon's colour bits that is compared.
constexpr LONG kComparedIconBytes = 256;
constexpr char kShellFile[] = "\\Explorer.exe";
constexpr char kUnknownDescription[] = "Unknown";

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto* windows = reinterpret_cast<std::vector<ZCWindowId>*>(param);
    windows->push_back(ZCLiveBrowserDesktop::ToId(window));
    return windows->size() < kMaxTopLevelWindows;
}

// The first bytes of an icon's colour bitmap; none for an icon that cannot be read. The
// bitmaps the system hands out for it are freed again.
std::vector<unsigned char> ColourBits(HICON icon) {
    std::vector<unsigned char> bits;
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return bits;
    if (info.hbmColor) {
        bits.resize(kComparedIconBytes);
        LONG read = GetBitmapBits(info.hbmColor, kComparedIconBytes, bits.data());
        bits.resize(read > 0 ? static_cast<size_t>(read) : 0);
        DeleteObject(info.hbmColor);
    }
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return bits;
}

} // namespace

ZCWindowId ZCLiveBrowserDesktop::ParentOf(ZCWindowId window) const {
    return ToId(GetParent(ToWindow(window)));
}

std::string ZCLiveBrowserDesktop::TitleOf(ZCWindowId window) const {
    // Another program's title is read without a message to its window.
    char title[256] = "";
    int length = GetWindowTextA(ToWindow(window), title, sizeof title);
    return std::string(title, length > 0 && length < static_cast<int>(sizeof title)
                                  ? static_cast<size_t>(length)
                                  : std::strlen(title));
}

bool ZCLiveBrowserDesktop::HasSysMenu(ZCWindowId window) const {
    return (GetWindowLongA(ToWindow(window), GWL_STYLE) & WS_SYSMENU) != 0;
}

std::vector<ZCWindowId> ZCLiveBrowserDesktop::TopLevelWindows() const {
    std::vector<ZCWindowId> windows;
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<std::string> ZCLiveBrowserDesktop::ModulesOf(ZCWindowId window) const {
    std::vector<std::string> modules;
    DWORD pid = 0;
    if (GetWindowThreadProcessId(ToWindow(window), &pid) && pid)
        ListProcessModules(pid, ModuleSourceOfThisSystem(), modules);
    return modules;
}

bool ZCLiveBrowserDesktop::ClassIconIsFirstIconOf(ZCWindowId window,
                                                  const std::string& file) const {
    HICON classIcon = reinterpret_cast<HICON>(GetClassLongPtrA(ToWindow(window), GCLP_HICON));
    if (!classIcon)
        return false;
    HICON fileIcon = ExtractIconA(GetModuleHandleA(nullptr), file.c_str(), 0);
    // 1 is the answer for a file that holds no icons.
    if (reinterpret_cast<UINT_PTR>(fileIcon) <= 1)
        return false;
    const bool alike = IconsLookAlike(classIcon, fileIcon);
    DestroyIcon(fileIcon);
    return alike;
}

std::string ZCLiveBrowserDesktop::ShellVersion() const {
    static const std::string version = [] {
        char folder[MAX_PATH] = "";
        UINT length = GetWindowsDirectoryA(folder, sizeof folder);
        std::string text;
        if (length > 0 && length < sizeof folder)
            GetFileVersionText(std::string(folder, length) + kShellFile, text, nullptr);
        return text;
    }();
    return version;
}

bool GetFileVersionText(const std::string& file, std::string& version, std::string* language) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    if (size == 0)
        return false;
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!GetFileVersionInfoA(file.c_str(), 0, size, data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
        !fixed || fixedSize < sizeof *fixed)
        return false;
    char text[64];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
                  LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                  LOWORD(fixed->dwFileVersionLS));
    version = text;
    if (language) {
        const std::string query = "\\StringFileInfo\\" + *language + "\\FileDescription";
        char* description = nullptr;
        UINT length = 0;
        const bool found = VerQueryValueA(data.data(), query.c_str(),
                                          reinterpret_cast<void**>(&description), &length) &&
                           description && length > 0;
        // The length counts the closing NUL when the resource has one.
        *language =
            found ? std::string(description, strnlen(description, length)) : kUnknownDescription;
    }
    return true;
}

bool IconsLookAlike(HICON first, HICON second) {
    const std::vector<unsigned char> a = ColourBits(first);
    return !a.empty() && a == ColourBits(second);
}
