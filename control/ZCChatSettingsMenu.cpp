#include "ZCChatSettingsMenu.h"

#include "BCTextUtil.h"
#include "ZCChatFrame.h"
#include "ZCControlModule.h"
#include "ZCMenuRes.h"
#include "ZCPopupMenu.h"

namespace {

struct Entry {
    const char* setting;
    UINT whileOn;  // switches it off
    UINT whileOff; // switches it on
    int icon;
};

const Entry kEntries[] = {
    {"EnableAllSounds", IDS_MENU_DISABLE_SOUNDS, IDS_MENU_ENABLE_SOUNDS, 10},
    {"ShowSysMessage", IDS_MENU_HIDE_SYSTEM, IDS_MENU_SHOW_SYSTEM, 11},
    {"AlwaysViewTimestamp", IDS_MENU_HIDE_TIMESTAMP, IDS_MENU_SHOW_TIMESTAMP, 12},
    {"ViewUINOrID", IDS_MENU_HIDE_NUMBERS, IDS_MENU_SHOW_NUMBERS, 13},
    {"ViewInternetTime", IDS_MENU_HIDE_INTERNET_TIME, IDS_MENU_SHOW_INTERNET_TIME, 14},
};

} // namespace

ZCChatSettingsMenu::ZCChatSettingsMenu(ZCChatFrame* frame) : m_frame(frame) {}

bool ZCChatSettingsMenu::Build() {
    if (!m_menu.CreatePopup() || !ZCMenuTracking::LoadStrip(m_images, IDB_MENU_ICONS))
        return false;
    for (const Entry& entry : kEntries) {
        const UINT command =
            ZCControlModule::SettingBool(entry.setting) ? entry.whileOn : entry.whileOff;
        m_menu.AddItem(command, LoadResourceString(command).c_str(), m_images.Handle(), entry.icon,
                       FALSE, nullptr);
    }
    return m_menu.Count() > 0;
}

UINT ZCChatSettingsMenu::Track(POINT screen) {
    HWND owner = m_frame ? m_frame->Handle() : nullptr;
    return ZCMenuTracking::Track(m_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen,
                                 owner);
}

bool ZCChatSettingsMenu::SettingOf(UINT command, const char*& name, uint32_t& value) {
    for (const Entry& entry : kEntries) {
        if (command == entry.whileOn || command == entry.whileOff) {
            name = entry.setting;
            value = command == entry.whileOn ? 0 : 1;
            return true;
        }
    }
    return false;
}
