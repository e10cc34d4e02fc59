// The main program as the launch hook's tests see it: it records that it started, and who
// started it, holds the program's mutex when asked to, and stays until the test ends it.
#include "BrowserDriver.h"
#include "LaunchProbe.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

DWORD ParentPid() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

bool SettingsAskToHoldMutex(const std::string& folder) {
    std::string path = folder + "\\" + launchprobe::kSettingsFile;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    char line[64] = {};
    bool hold = false;
    while (std::fgets(line, sizeof line, file))
        hold = hold || std::strncmp(line, launchprobe::kHoldMutexSetting,
                                    std::strlen(launchprobe::kHoldMutexSetting)) == 0;
    std::fclose(file);
    return hold;
}

void RecordStart(const std::string& folder) {
    std::string path = folder + "\\" + launchprobe::kLaunchLog;
    HANDLE log = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE)
        return;
    char line[80];
    int length = std::snprintf(line, sizeof line, "started pid=%lu parent=%lu\r\n",
                               GetCurrentProcessId(), ParentPid());
    DWORD written = 0;
    if (length > 0)
        WriteFile(log, line, static_cast<DWORD>(length), &written, nullptr);
    CloseHandle(log);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const std::string folder = kivtest::ProgramDir();
    const bool holdMutex = std::strstr(commandLine, launchprobe::kHoldMutexOption) != nullptr ||
                           SettingsAskToHoldMutex(folder);
    // The mutex first, so that whoever reads the record finds the program running.
    HANDLE mutex = holdMutex ? CreateMutexA(nullptr, FALSE, launchprobe::kProgramMutex) : nullptr;
    RecordStart(folder);

    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, launchprobe::kQuitEvent);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < launchprobe::kLifetimeMs) {
        DWORD wait = MsgWaitForMultipleObjects(quit ? 1 : 0, &quit, FALSE, 1000, QS_ALLINPUT);
        if (quit && wait == WAIT_OBJECT_0)
            break;
        MSG msg;
        bool quitMessage = false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            quitMessage = quitMessage || msg.message == WM_QUIT;
        if (quitMessage)
            break;
    }
    if (quit)
        CloseHandle(quit);
    if (mutex)
        CloseHandle(mutex);
    return 0;
}
