#include "EngineLog.h"

#include "StandinLog.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

std::mutex& LogLock() {
    static std::mutex lock;
    return lock;
}

std::string LogPath() {
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("KIVCHATENG_LOG", path, sizeof path);
    if (length > 0 && length < sizeof path)
        return standin::IsLogOff(path) ? std::string() : std::string(path);
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&LogPath), &module);
    length = GetModuleFileNameA(module, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return "KivChatEng.log";
    std::string folder(path, length);
    size_t slash = folder.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) +
           "KivChatEng.log";
}

} // namespace

void EngineLog::Line(const std::string& text) {
    // Asked at every line: the library stays loaded across the program's starts in one process,
    // and each start may name a log of its own.
    const std::string path = LogPath();
    if (path.empty())
        return;
    char head[48];
    std::snprintf(head, sizeof head, "%lu %lu ", GetCurrentProcessId(), GetTickCount());
    std::string line = head + text + "\r\n";
    std::lock_guard<std::mutex> guard(LogLock());
    // Appending handle per line: each write lands whole at the end, whichever process writes.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

void EngineLog::Format(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Line(text);
}
