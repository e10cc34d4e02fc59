// The own user's menu in a room list: the six statuses in a sub-menu, the current one checked,
// and the own information.
#pragma once

#include "ZCPopupMenu.h"

class ZCStatusMenu : public ZCPopupMenu {
public:
    // Commands 7430 to 7435 stand for the statuses 0 to 5; 7501 is the own information.
    static constexpr UINT kFirstStatusCommand = 7430;
    static constexpr UINT kLastStatusCommand = 7435;

    ZCStatusMenu(const BCRefPtr<ZCChatUser>& ownUser, ZCChatFrame* frame, HWND owner);

    // False when a menu or an icon strip cannot be made.
    bool Build() override;
    // The icon of a status in the status strip (1515): an unknown status shows as Online.
    static int StatusIcon(uint32_t status, bool anonymous);

private:
    fw::FwImageList m_statusImages;
};
