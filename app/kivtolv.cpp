// kivtolv.exe: the application object, built before WinMain runs.
#include "BCPreferenceStore.h"
#include "FwTrace.h"
#include "ZCConnectorApp.h"

#include <windows.h>

static_assert(sizeof(TCHAR) == 1, "the program uses the ANSI API");

namespace {
// The program's one live preference store, then the application that uses it.
BCPreferenceStore theStore;
ZCConnectorApp theApp;
} // namespace

namespace {
// How long ago the process was made: what the loader took before WinMain.
double ProcessAgeMs() {
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;
}
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    FW_TRACE("WinMain, %.1f ms after the process was made", ProcessAgeMs());
    return fw::FwRunApplication(instance, commandLine, showCommand);
}
