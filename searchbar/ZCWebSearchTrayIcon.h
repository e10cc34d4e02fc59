// The floating bar's icon in the shell's notification area.
#pragma once

#include <windows.h>

class ZCWebSearchTrayIcon {
public:
    ZCWebSearchTrayIcon() = default;
    ~ZCWebSearchTrayIcon();
    ZCWebSearchTrayIcon(const ZCWebSearchTrayIcon&) = delete;
    ZCWebSearchTrayIcon& operator=(const ZCWebSearchTrayIcon&) = delete;

    // Image 0 of bitmap 210, tip "Kiv Web Search", id 1111111 with the tray callback message.
    bool Add(HWND owner);
    void Remove();
    bool Shown() const { return m_shown; }

private:
    HWND m_owner = nullptr;
    HICON m_icon = nullptr;
    bool m_shown = false;
};
