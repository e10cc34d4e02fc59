// The menu of another user of the room (its row, a user link): personal messages, the number
// exchange, the messaging client's actions, ignoring and the user's information. The room list
// carries the commands out.
#pragma once

#include "ZCPopupMenu.h"

class ZCChatUserMenu : public ZCPopupMenu {
public:
    ZCChatUserMenu(const BCRefPtr<ZCChatUser>& user, const BCRefPtr<ZCChatUser>& ownUser,
                   ZCChatFrame* frame, HWND owner);

    // False when a menu or the icon strip cannot be made.
    bool Build() override;

private:
    BCRefPtr<ZCChatUser> m_ownUser;
};
