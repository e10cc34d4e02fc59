// kivtolv_smoke_user.exe: the user of a smoke run, for scripts that started the program. It waits
// for the login dialog, shows it for a moment and answers it as a user would, then waits for the
// program's tray icon; it says what it saw, one line each.
//
//   kivtolv_smoke_user [--watch] [--pause MS] [--cancel] [--timeout SECONDS]
//
// --watch only reports (the user answers); --pause is how long the dialog stays before OK (or,
// with --cancel, Cancel) is pressed. Exit code 0 once the tray icon shows (or the dialog was
// cancelled), 1 when the time ran out.
#include "ZCDispatcherProtocol.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kLoginCaption[] = "Kiv Tolv Login";
constexpr DWORD kPollMs = 100;

HWND FindLoginDialog() {
    HWND dialog = FindWindowA("#32770", kLoginCaption);
    return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

// Changing nothing of an icon succeeds only when the shell has it.
bool TrayIconShown() {
    HWND hub = FindWindowA(nullptr, kZCDispatcherWindowTitle);
    if (!hub)
        return false;
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = hub;
    data.uID = ZC_TRAY_ICON_ID;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    bool watch = false, cancel = false;
    DWORD pauseMs = 2000, timeoutMs = 60000;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--watch"))
            watch = true;
        else if (!std::strcmp(argv[i], "--cancel"))
            cancel = true;
        else if (!std::strcmp(argv[i], "--pause") && i + 1 < argc)
            pauseMs = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--timeout") && i + 1 < argc)
            timeoutMs = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10)) * 1000;
    }
    const DWORD start = GetTickCount();
    bool dialogSeen = false;
    while (GetTickCount() - start < timeoutMs) {
        if (TrayIconShown()) {
            Say("the tray icon shows");
            return 0;
        }
        HWND dialog = FindLoginDialog();
        if (dialog && !dialogSeen) {
            dialogSeen = true;
            Say("the login dialog shows");
            if (!watch) {
                Sleep(pauseMs);
                const int button = cancel ? IDCANCEL : IDOK;
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
                Say(cancel ? "pressed Cancel" : "pressed OK");
                if (cancel)
                    return 0;
            }
        }
        Sleep(kPollMs);
    }
    Say(dialogSeen ? "no tray icon in time" : "neither the login dialog nor the tray icon in time");
    return 1;
}
