// The one-line-per-call logs of the stand-ins, which tests read while the stand-in runs.
#pragma once

#include <windows.h>

#include <string>

namespace standin {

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
