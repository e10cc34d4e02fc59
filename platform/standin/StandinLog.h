// The one-line-per-call logs of the stand-ins, which tests read while the stand-in runs.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

namespace standin {

// A log variable (or option) with this value switches the log off instead of naming its file:
// the benchmarks time the system without the stand-ins' writes.
constexpr char kLogOff[] = "off";
inline bool IsLogOff(const char* value) {
    return std::strcmp(value, kLogOff) == 0;
}

// Appends the line and a line feed in one write, so that lines from several threads or
// processes do not mix. Does nothing when the file cannot be opened.
inline void AppendLogLine(const std::string& path, const std::string& line) {
    if (path.empty())
        return;
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace standin
