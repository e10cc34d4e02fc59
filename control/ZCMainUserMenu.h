// The frame's main menu (its menu button, the handle tab, the main-menu hot key): the service's
// pages, the views of the frame in a sub-menu, the own information, the preferences, help in a
// sub-menu, reconnecting and closing. It carries its commands out itself.
#pragma once

#include "BCMenu.h"
#include "FwImageList.h"

#include <windows.h>

#include <string>

class ZCChatFrame;

class ZCMainUserMenu {
public:
    explicit ZCMainUserMenu(ZCChatFrame* frame);
    virtual ~ZCMainUserMenu();
    ZCMainUserMenu(const ZCMainUserMenu&) = delete;
    ZCMainUserMenu& operator=(const ZCMainUserMenu&) = delete;

    // False when a menu or the icon strip cannot be made.
    bool Build();
    // Tracks the menu at the point with the frame as owner and carries the command out; 0 after
    // a command that may have ended the frame ("About Kiv Tolv...", "Close Kiv Tolv"), else 1.
    int Execute(POINT screen);
    // The command's effect on its own (Execute after tracking).
    int Carry(UINT command);
    HMENU Handle() const { return m_menu.Handle(); }

    // The help file in the install folder; empty without a folder.
    static std::string HelpFilePath(const std::string& installFolder);
    // The notes and warnings "Reactivate Help Dialogs" shows again.
    static const char* const kNotes[15];

private:
    void ShowView(int32_t mode);
    void OpenHelp();
    void Reconnect();

    ZCChatFrame* m_frame;
    BCMenu m_menu;
    BCMenu* m_viewMenu = nullptr; // owned by their entries in m_menu
    BCMenu* m_helpMenu = nullptr;
    fw::FwImageList m_images;
};
