#include "FwTrace.h"

#include "FwModule.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace fw {

namespace {

struct TraceFile {
    char path[MAX_PATH] = "";
    char module[64] = "";
    double frequency = 0;
};

TraceFile& File() {
    static TraceFile file = [] {
        TraceFile f;
        DWORD length = GetEnvironmentVariableA("KIVTOLV_TRACE", f.path, sizeof f.path);
        if (length == 0 || length >= sizeof f.path) {
            f.path[0] = '\0';
            return f;
        }
        char name[MAX_PATH] = "";
        GetModuleFileNameA(FwModule::Instance(), name, sizeof name);
        const char* base = std::strrchr(name, '\\');
        std::snprintf(f.module, sizeof f.module, "%s", base ? base + 1 : name);
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        f.frequency = static_cast<double>(frequency.QuadPart);
        return f;
    }();
    return file;
}

} // namespace

bool TraceOn() {
    return File().path[0] != '\0';
}

void Trace(const char* format, ...) {
    TraceFile& f = File();
    if (!f.path[0])
        return;
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    char line[512];
    int used = std::snprintf(line, sizeof line, "%.3f %s ",
                             static_cast<double>(counter.QuadPart) * 1000.0 / f.frequency,
                             f.module);
    if (used < 0 || used >= static_cast<int>(sizeof line) - 2)
        return;
    va_list arguments;
    va_start(arguments, format);
    int text = std::vsnprintf(line + used, sizeof line - used - 1, format, arguments);
    va_end(arguments);
    if (text < 0)
        return;
    used += text < static_cast<int>(sizeof line) - used - 1 ? text
                                                            : static_cast<int>(sizeof line) - used - 2;
    line[used++] = '\n';
    // One write per line, so that the lines of several modules and threads do not mix.
    HANDLE file = CreateFileA(f.path, FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(used), &written, nullptr);
    CloseHandle(file);
}

} // namespace fw
