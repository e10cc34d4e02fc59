// The program's icon in the shell's tray: added once the start-up is through, removed at logout,
// and added again when the shell starts anew.
#pragma once

#include <windows.h>

#include <string>

class ZCTrayIcon {
public:
    ZCTrayIcon() = default;
    ~ZCTrayIcon();
    ZCTrayIcon(const ZCTrayIcon&) = delete;
    ZCTrayIcon& operator=(const ZCTrayIcon&) = delete;

    // Shows the icon (image 0 of the bitmap's 16-pixel images, with maskColor transparent) for
    // the owner, which gets callbackMessage with the id and the mouse message.
    bool Add(HWND owner, UINT id, UINT callbackMessage, UINT bitmapId, COLORREF maskColor,
             const std::string& tip);
    // The shell lost its icons ("TaskbarCreated"): the icon comes back when it was shown.
    bool Restore();
    void Remove();
    bool Shown() const { return m_shown; }

    // The message the shell broadcasts when its taskbar is made.
    static UINT TaskbarCreatedMessage();

private:
    bool Notify(DWORD action);
    void DestroyIcon();

    HWND m_owner = nullptr;
    UINT m_id = 0;
    UINT m_callback = 0;
    HICON m_icon = nullptr;
    std::string m_tip;
    bool m_shown = false;
};
