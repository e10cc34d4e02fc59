#include "FwProfile.h"

#include <windows.h>

#include <mutex>

namespace fw {

namespace {

std::mutex g_rootLock;
std::string g_root;

std::string DefaultRoot() {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path, length < MAX_PATH ? length : 0);
    size_t slash = file.find_last_of("\\/");
    std::string title = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = title.rfind('.');
    if (dot != std::string::npos)
        title.erase(dot);
    return "Software\\" + (title.empty() ? std::string("Application") : title);
}

std::string SectionKey(const std::string& section) {
    return FwProfileRoot() + "\\" + section;
}

} // namespace

void FwSetProfileRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(g_rootLock);
    g_root = root;
}

std::string FwProfileRoot() {
    std::lock_guard<std::mutex> lock(g_rootLock);
    if (g_root.empty())
        g_root = DefaultRoot();
    return g_root;
}

bool FwWriteProfileString(const std::string& section, const std::string& entry,
                          const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG result =
        RegSetValueExA(key, entry.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

std::string FwGetProfileString(const std::string& section, const std::string& entry,
                               const std::string& fallback) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return fallback;
    char buffer[1024];
    DWORD size = sizeof buffer - 1;
    DWORD type = 0;
    LONG result = RegQueryValueExA(key, entry.c_str(), nullptr, &type,
                                   reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return fallback;
    buffer[size] = 0; // a stored text need not carry its NUL
    return buffer;
}

} // namespace fw
