#include "TrayTestSupport.h"

#include "KivTolvHarness.h"

#include <shellapi.h>

#include <atomic>
#include <thread>

namespace kivtest {

HWND FindPopupMenuWindow() {
    return FindWindowOf(GetCurrentProcessId(), [](HWND window) {
        char name[16] = "";
        GetClassNameA(window, name, sizeof name);
        return IsWindowVisible(window) && std::string(name) == "#32768";
    });
}

ShownMenu ReadMenu(HMENU menu) {
    ShownMenu shown;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID;
        GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item);
        char text[128] = "";
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        shown.ids.push_back((item.fType & MFT_SEPARATOR) ? 0 : item.wID);
        shown.texts.push_back(text);
    }
    return shown;
}

bool DriveModal(const std::function<HWND()>& find, const std::function<void(HWND)>& driver,
                const std::function<void()>& body, const std::function<void(HWND)>& cancel,
                DWORD timeoutMs) {
    std::atomic<bool> found{false};
    std::thread thread([&] {
        HWND window = nullptr;
        const DWORD start = GetTickCount();
        while (!(window = find()) && GetTickCount() - start < timeoutMs)
            Sleep(10);
        if (!window)
            return;
        found = true;
        driver(window);
        // Whatever the driver did, the modal loop ends.
        const DWORD ended = GetTickCount();
        while (IsWindow(window) && IsWindowVisible(window) && GetTickCount() - ended < timeoutMs) {
            Sleep(20);
            if (GetTickCount() - ended > 3000)
                cancel(window);
        }
    });
    body();
    thread.join();
    return found;
}

void PostKey(HWND window, UINT key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

bool TrayIconShown(HWND owner, UINT id) {
    // Changing nothing of an icon succeeds only when the shell has it.
    NOTIFYICONDATAA data = {};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = id;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

} // namespace kivtest
