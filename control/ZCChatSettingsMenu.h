// The chat settings button's menu: each entry names the action that switches one setting
// (sounds, system messages, time stamps, numbers, Internet Time) from its current value.
#pragma once

#include "BCMenu.h"
#include "FwImageList.h"

#include <windows.h>

class ZCChatFrame;

class ZCChatSettingsMenu {
public:
    explicit ZCChatSettingsMenu(ZCChatFrame* frame);
    ZCChatSettingsMenu(const ZCChatSettingsMenu&) = delete;
    ZCChatSettingsMenu& operator=(const ZCChatSettingsMenu&) = delete;

    // False when the menu or its icons cannot be made.
    bool Build();
    // Tracked at the point with the frame as owner, without notifications; 0 for none.
    UINT Track(POINT screen);
    HMENU Handle() const { return m_menu.Handle(); }

    // What the command does to the settings: the setting's name and its new value; false for
    // a command of another menu.
    static bool SettingOf(UINT command, const char*& name, uint32_t& value);

private:
    ZCChatFrame* m_frame;
    BCMenu m_menu;
    fw::FwImageList m_images;
};
