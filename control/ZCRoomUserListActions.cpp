// What another program asks of a list's row: the actions the row's clicks and menus lead to,
// reachable before the menus and for automation. Each runs as that click would, with its
// dialogs for the user to answer; nothing is sent or granted without them.
#include "ZCChatFrame.h"
#include "ZCRoomUserList.h"

LRESULT ZCRoomUserList::OnUserAction(WPARAM action, LPARAM row) {
    if (row < 0 || row >= GetItemCount())
        return 0;
    BCRefPtr<ZCChatUser> user = GetItemUser(static_cast<int32_t>(row));
    auto* frame = dynamic_cast<ZCChatFrame*>(fw::FwWindow::FromHandlePermanent(GetParent()));
    if (!user || !frame)
        return 0;
    const uint32_t room = IsDomainRoom() ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
    switch (action) {
    case ZC_USER_ACTION_REQUEST_NUMBER:
        frame->RequestNumber(room, user);
        return 1;
    case ZC_USER_ACTION_ATTEND:
        ProcessPendingEvents(user);
        return 1;
    case ZC_USER_ACTION_HOVER: {
        RECT rect;
        RowRect(static_cast<int32_t>(row), rect);
        ShowHoverInfo({rect.left + 2, (rect.top + rect.bottom) / 2});
        return 1;
    }
    default:
        return 0;
    }
}
