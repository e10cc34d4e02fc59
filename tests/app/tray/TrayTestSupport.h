// What the tray, hot-key and login tests share: driving a window of this process from a thread of
// the test while the test's own thread sits in a modal loop (a tracked menu, a modal dialog).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kivtest {

// The visible popup menu window (class "#32768") of this process, or null.
HWND FindPopupMenuWindow();

// A menu as it is shown: its items' ids (0 for a separator) and texts.
struct ShownMenu {
    std::vector<UINT> ids;
    std::vector<std::string> texts;
};
ShownMenu ReadMenu(HMENU menu);

// Runs the driver on a thread of its own while body runs on this thread; the driver gets the
// window that find answers (waited for up to timeoutMs) and should end the modal loop. When the
// window is still there a while after the driver returned, cancel gets it to end the loop.
// False when the window never came.
bool DriveModal(const std::function<HWND()>& find, const std::function<void(HWND)>& driver,
                const std::function<void()>& body, const std::function<void(HWND)>& cancel,
                DWORD timeoutMs = 15000);

// Posts a key press to a window (of any thread).
void PostKey(HWND window, UINT key);

// Whether the shell shows the icon of the owner with the id.
bool TrayIconShown(HWND owner, UINT id);

} // namespace kivtest
