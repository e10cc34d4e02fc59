#include "BrowserLauncher.h"

#include "LaunchHookNames.h"
#include "LaunchRules.h"

#include <shellapi.h>

using namespace tolvhook;

namespace {

using RegistryText = char[kRegistryTextBytes];

// A text setting of the main program; false when it is missing, of another type, or too long.
bool ReadPrefsText(const char* name, RegistryText& text) {
    text[0] = '\0';
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPrefsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD bytes = sizeof text;
    LONG result =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) ||
        !TerminateRegistryText(text, sizeof text, bytes)) {
        text[0] = '\0';
        return false;
    }
    return true;
}

} // namespace

void TouchFrame(HWND frame) {
    SetWindowPos(frame, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

void LaunchProgram(HWND frame, LaunchedWindowTable& served) {
    RegistryText autoLaunch;
    if (!ReadPrefsText(kAutoLaunchValue, autoLaunch) || !IsAutoLaunchOn(autoLaunch))
        return;
    RegistryText folder;
    if (!ReadPrefsText(kInstallFolderValue, folder))
        return;
    // A path that does not fit is not cut into another one.
    char program[MAX_PATH];
    if (!FormatProgramPath(folder, program, sizeof program))
        return;
    served.Record(frame);
    ShellExecuteA(nullptr, kOpenVerb, program, nullptr, nullptr, SW_SHOW);
}
