// The frame's main menu and its chat settings menu.
#include "ZCChatFrame.h"

#include "CKivTolvWrapperCtrl.h"
#include "ZCChatSettingsMenu.h"
#include "ZCControlModule.h"
#include "ZCMainUserMenu.h"
#include "ZCMenuRes.h"

namespace {

POINT PointOrCursor(const POINT* screen) {
    POINT point = {};
    if (screen)
        point = *screen;
    else
        GetCursorPos(&point);
    return point;
}

} // namespace

int ZCChatFrame::ShowMainMenu(const POINT* screen) {
    if (!IsWindow())
        return 1;
    ZCMainUserMenu menu(this);
    if (!menu.Build())
        return 1;
    return menu.Execute(PointOrCursor(screen));
}

// The setting the entry names is switched; time stamps and Internet Time change in every frame
// at once. The input has the focus afterwards, chosen or not.
void ZCChatFrame::OnChatSettingsMenu() {
    UINT command = 0;
    {
        ZCChatSettingsMenu menu(this);
        if (menu.Build())
            command = menu.Track(PointOrCursor(nullptr));
    }
    const char* name = nullptr;
    uint32_t value = 0;
    if (IsWindow() && ZCChatSettingsMenu::SettingOf(command, name, value)) {
        ZCControlModule::SetSettingUInt(name, value);
        if (command == IDS_MENU_HIDE_TIMESTAMP || command == IDS_MENU_SHOW_TIMESTAMP) {
            if (m_control)
                m_control->ShowTimestampsAll(value != 0);
            else
                ShowTimestamps(value != 0);
        } else if (command == IDS_MENU_HIDE_INTERNET_TIME ||
                   command == IDS_MENU_SHOW_INTERNET_TIME) {
            if (m_control)
                m_control->RefreshInternetTimeAll();
            else
                RefreshInternetTime();
        }
    }
    if (IsWindow())
        FocusInput();
}

void ZCChatFrame::OnMainMenuButton() {
    ShowMainMenu(nullptr);
}
