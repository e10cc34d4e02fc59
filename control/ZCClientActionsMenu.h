// The menu of a messaging number that is not in the room (a number link in a chat view): the
// messaging client's actions for it. It carries its commands out itself.
#pragma once

#include "BCMenu.h"
#include "FwImageList.h"

#include <windows.h>

#include <cstdint>

class ZCChatFrame;

class ZCClientActionsMenu {
public:
    // The requesting window owns the tracked menu; the frame's window when there is none.
    ZCClientActionsMenu(ZCChatFrame* frame, uint32_t number, HWND requester);
    ZCClientActionsMenu(const ZCClientActionsMenu&) = delete;
    ZCClientActionsMenu& operator=(const ZCClientActionsMenu&) = delete;

    // False when the menu or its icons cannot be made.
    bool Build();
    // Tracks the menu and, with a frame, sends the command chosen to the main program; 1.
    int Track(POINT screen);
    HMENU Handle() const { return m_menu.Handle(); }

    // The main program's message for the command, 0 for another command.
    static UINT MessageOf(UINT command);

private:
    ZCChatFrame* m_frame;
    BCMenu m_menu;
    fw::FwImageList m_images;
    uint32_t m_number;
    HWND m_owner;
};

// Whether the messaging client's contact list holds the number (the main program answers).
bool ZCIsInContacts(uint32_t number);
