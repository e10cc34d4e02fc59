// The status menu of the frame's connection status strip: the six statuses, or only Offline.
#pragma once

#include "BCMenu.h"

#include <windows.h>

class ZCStatusChangeMenu {
public:
    // Commands 7430 to 7435 stand for the statuses 0 to 5.
    static constexpr UINT kFirstCommand = 7430;
    static constexpr UINT kLastCommand = 7435;

    ZCStatusChangeMenu(HWND owner, bool anonymous, bool offlineOnly);
    virtual ~ZCStatusChangeMenu();
    ZCStatusChangeMenu(const ZCStatusChangeMenu&) = delete;
    ZCStatusChangeMenu& operator=(const ZCStatusChangeMenu&) = delete;

    // False when the menu or its icons cannot be made.
    bool Build();
    // Tracked at the screen point; the menu's notifications reach the owner. The command
    // chosen, 0 for none.
    UINT Track(POINT screen);
    HMENU Handle() const { return m_menu.Handle(); }
    BCMenu& Menu() { return m_menu; }

private:
    HWND m_owner;
    BCMenu m_menu;
    int m_anonymous;
    int m_offlineOnly;
    HIMAGELIST m_images = nullptr;
};
