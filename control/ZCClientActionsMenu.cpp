#include "ZCClientActionsMenu.h"

#include "BCTextUtil.h"
#include "ZCChatFrame.h"
#include "ZCDispatcherLink.h"
#include "ZCMenuRes.h"
#include "ZCPopupMenu.h"

namespace {

constexpr int kIconSendMessage = 1;
constexpr int kIconClientUserInfo = 4;
constexpr int kIconAddToContacts = 9;

} // namespace

bool ZCIsInContacts(uint32_t number) {
    return SendToDispatcher(ZM_IS_IN_CONTACTS, 0, static_cast<LPARAM>(number)) != 0;
}

ZCClientActionsMenu::ZCClientActionsMenu(ZCChatFrame* frame, uint32_t number, HWND requester)
    : m_frame(frame), m_number(number),
      m_owner(requester ? requester : (frame ? frame->Handle() : nullptr)) {}

bool ZCClientActionsMenu::Build() {
    if (!m_menu.CreatePopup() || !ZCMenuTracking::LoadStrip(m_images, IDB_MENU_ICONS))
        return false;
    const bool inContacts = ZCIsInContacts(m_number);
    auto add = [this](UINT command, int icon) {
        m_menu.AddItem(command, LoadResourceString(command).c_str(), m_images.Handle(), icon, FALSE,
                       nullptr);
    };
    add(IDS_MENU_SEND_CLIENT_MESSAGE, kIconSendMessage);
    if (!inContacts) {
        m_menu.AppendSeparator();
        add(IDS_MENU_ADD_TO_CONTACTS, kIconAddToContacts);
    }
    add(IDS_MENU_CLIENT_USER_INFO, kIconClientUserInfo);
    return true;
}

UINT ZCClientActionsMenu::MessageOf(UINT command) {
    switch (command) {
    case IDS_MENU_SEND_CLIENT_MESSAGE:
        return ZM_SEND_CLIENT_MESSAGE;
    case IDS_MENU_ADD_TO_CONTACTS:
        return ZM_ADD_TO_CONTACTS;
    case IDS_MENU_CLIENT_USER_INFO:
        return ZM_SHOW_CLIENT_USER_INFO;
    default:
        return 0;
    }
}

int ZCClientActionsMenu::Track(POINT screen) {
    const UINT command = ZCMenuTracking::Track(
        m_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen,
        ZCMenuTracking::OwnerOnThisThread(m_owner, m_frame ? m_frame->Handle() : nullptr));
    const UINT message = MessageOf(command);
    if (m_frame && message)
        SendToDispatcher(message, 0, static_cast<LPARAM>(m_number));
    return 1;
}
