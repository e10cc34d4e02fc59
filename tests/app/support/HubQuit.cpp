// kivtolv_quit.exe: asks the running program to quit, as its tray menu's "Close" does; for
// scripts that started it. Exit code 0 when the program's window was found.
#include "ZCDispatcherProtocol.h"

#include <windows.h>

int main() {
    HWND hub = FindWindowA(nullptr, kZCDispatcherWindowTitle);
    if (!hub)
        return 1;
    PostMessageA(hub, ZM_QUIT, 0, 0);
    return 0;
}
