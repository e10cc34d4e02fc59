// What a process costs, read as bench/run.sh reads it: from the Unix /proc of the process (drive
// Z: is the Unix root), by its Unix process id. Files are opened by the wineserver, whose own
// /proc/self that would name: a benchmark learns its own id from KIVBENCH_UNIX_PID, which
// run.sh sets, and a program's from its caller.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The text of a file of /proc, or "" when it cannot be read.
inline std::string ProcText(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string text;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    CloseHandle(file);
    return text;
}

inline std::string ProcFolder(const std::string& pid) {
    return "Z:\\proc\\" + pid + "\\";
}

// The CPU time of every thread of the process in ms, from the schedulers' counts in ns (the
// system's process times count in ticks of 10 ms); -1 when it cannot be read.
inline double ProcessCpuMs(const std::string& pid) {
    const std::string folder = ProcFolder(pid) + "task\\";
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return -1;
    double ns = 0;
    bool read = false;
    do {
        if (found.cFileName[0] == '.')
            continue;
        const std::string text = ProcText(folder + found.cFileName + "\\schedstat");
        if (!text.empty()) {
            ns += std::strtod(text.c_str(), nullptr);
            read = true;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return read ? ns / 1e6 : -1;
}

// This process' own, or -1 without KIVBENCH_UNIX_PID.
inline double ProcessCpuMs() {
    const char* pid = std::getenv("KIVBENCH_UNIX_PID");
    return pid && *pid ? ProcessCpuMs(pid) : -1;
}

// Resident memory (VmRSS) and private memory (resident anonymous memory and swap) in KiB, as
// run.sh reads them; false when they cannot be read.
struct ProcessMemory {
    long rssKib = -1;
    long privateKib = -1;
};

inline bool ReadProcessMemoryKib(const std::string& pid, ProcessMemory& memory) {
    const std::string text = ProcText(ProcFolder(pid) + "status");
    long rss = -1, anon = -1, swap = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        std::sscanf(line.c_str(), "VmRSS: %ld", &rss);
        std::sscanf(line.c_str(), "RssAnon: %ld", &anon);
        std::sscanf(line.c_str(), "VmSwap: %ld", &swap);
        at = end + 1;
    }
    if (rss < 0 || anon < 0)
        return false;
    memory.rssKib = rss;
    memory.privateKib = anon + swap;
    return true;
}
