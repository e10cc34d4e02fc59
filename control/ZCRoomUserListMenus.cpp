// The menus of a room's rows and what their commands do.
#include "ZCRoomUserList.h"

#include "BCPropertyValue.h"
#include "ZCChatFrame.h"
#include "ZCChatUserMenu.h"
#include "ZCClientActionsMenu.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCMenuRes.h"
#include "ZCNoteDialog.h"
#include "ZCStatusMenu.h"
#include "ZCUserMenuSelectionDialog.h"

#include <commctrl.h>

namespace {

// The notes shown when a user's messages are first hidden.
constexpr uint32_t kIgnorePersonalNote = 7453;
constexpr uint32_t kIgnorePublicNote = 7454;

ZCChatFrame* FrameOf(ZIRoomFrame* frame) {
    return dynamic_cast<ZCChatFrame*>(frame);
}

POINT Cursor() {
    POINT cursor = {};
    GetCursorPos(&cursor);
    return cursor;
}

// The cursor, or the row's bottom-left corner in screen coordinates.
POINT MenuPoint(ZCRoomUserList& list, bool atCursor, int32_t row) {
    RECT rect = {};
    if (atCursor || row < 0 || !list.IsWindow() ||
        !ListView_GetItemRect(list.Handle(), row, &rect, LVIR_BOUNDS))
        return Cursor();
    POINT corner = {rect.left, rect.bottom};
    ClientToScreen(list.Handle(), &corner);
    return corner;
}

// Hides the user's personal or public messages, or shows them again; the first hiding
// explains itself in a note.
void ToggleIgnore(ZCRoomUserList& list, const BCRefPtr<ZCChatUser>& user, bool personal,
                  HWND frameWindow) {
    const bool ignore = !(personal ? user->IsIgnoringPersonal() : user->IsIgnoringPublic());
    if (personal)
        user->SetIgnorePersonal(ignore);
    else
        user->SetIgnorePublic(ignore);
    list.RefreshUser(user, ZC_REDRAW_ROW);
    if (ignore)
        ZCShowNote(personal ? kIgnorePersonalNote : kIgnorePublicNote, frameWindow, frameWindow);
}

} // namespace

void ZCRoomUserList::ShowOwnStatusMenu(HWND requester, bool atCursor, int32_t row) {
    const BCRefPtr<ZCChatUser> own = GetOwnUser();
    ZCChatFrame* frame = FrameOf(Frame());
    if (!own || !frame || !frame->IsWindow())
        return;
    HWND owner = ZCMenuTracking::OwnerOnThisThread(requester, frame->Handle());
    UINT command = 0;
    {
        ZCStatusMenu menu(own, frame, owner);
        if (!menu.Build())
            return;
        command = menu.Track(MenuPoint(*this, atCursor, row));
    }
    if (command == IDS_MENU_OWN_USER_INFO) {
        if (requester && requester != frame->Handle())
            frame->PostMessage(ZM_SHOW_USER_INFO, reinterpret_cast<WPARAM>(requester),
                               static_cast<LPARAM>(own->GetId()));
        else
            EditOwnInfo();
        return;
    }
    if (command < ZCStatusMenu::kFirstStatusCommand || command > ZCStatusMenu::kLastStatusCommand)
        return;
    const uint32_t status = command - ZCStatusMenu::kFirstStatusCommand;
    if (status == own->GetStatus())
        return;
    // Whoever was granted the number saw it under the old status: a new one asks again.
    for (uint32_t room : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        if (ZCRoomUserList* list = frame->RoomList(room))
            list->ResetNumberGrantedFlags();
    }
    if (status == ZSTATUS_OFFLINE) {
        own->SetStatus(ZSTATUS_OFFLINE);
        frame->SetConnectionStatus(ZSTATUS_OFFLINE, IsDomainRoom());
    }
    const WPARAM domain = IsDomainRoom() ? 1 : 0;
    SendToDispatcher(ZM_SET_STATUS, domain << 16 | status,
                     reinterpret_cast<LPARAM>(frame->Browser()));
}

void ZCRoomUserList::ShowUserMenuForItem(const BCRefPtr<ZCChatUser>& user, int32_t row,
                                         bool atCursor) {
    HideHoverPopup();
    SetHoverState(-1);
    OpenRowMenu(user, row, atCursor);
    // Whatever the menu came to, the rows show their hover popup again.
    SetHoverState(1);
}

void ZCRoomUserList::OpenRowMenu(const BCRefPtr<ZCChatUser>& user, int32_t row, bool atCursor) {
    if (!user)
        return;
    if (user.Get() == GetOwnUser().Get()) {
        ShowOwnStatusMenu(nullptr, atCursor, row);
        return;
    }
    ZCChatFrame* frame = FrameOf(Frame());
    const BCRefPtr<ZCChatUser> own = GetOwnUser();
    if (!own || !frame || !frame->IsWindow())
        return;
    UINT command = 0;
    {
        ZCChatUserMenu menu(user, own, frame, frame->Handle());
        if (!menu.Build())
            return;
        command = menu.Track(MenuPoint(*this, atCursor, row));
    }
    ExecuteUserMenuCommand(command, user, nullptr);
}

void ZCRoomUserList::ShowUserMenuById(uint32_t number, uint32_t userId, HWND requester) {
    ZCChatFrame* frame = FrameOf(Frame());
    if (!frame || !frame->IsWindow() || (!number && !userId))
        return;
    const BCRefPtr<ZCChatUser> user = number ? FindUserByNumber(number) : FindUserById(userId);
    if (!user) {
        const uint32_t ownerNumber =
            static_cast<uint32_t>(SendToDispatcher(ZM_COPY_ROOM_FROM_PEERS, 0, 0));
        if (number && number != ownerNumber) {
            ZCClientActionsMenu menu(frame, number, requester);
            if (menu.Build())
                menu.Track(Cursor());
        } else if (!number) {
            frame->ShowMessage(ZCS_USER_NOT_AVAILABLE, ZCBoxIcon::Stop);
        }
        return;
    }
    const BCRefPtr<ZCChatUser> own = GetOwnUser();
    if (user.Get() == own.Get()) {
        ShowOwnStatusMenu(requester, true, -1);
        return;
    }
    if (!own)
        return;
    UINT command = 0;
    {
        ZCChatUserMenu menu(user, own, frame,
                            ZCMenuTracking::OwnerOnThisThread(requester, frame->Handle()));
        if (!menu.Build())
            return;
        command = menu.Track(Cursor());
    }
    ExecuteUserMenuCommand(command, user, requester);
}

void ZCRoomUserList::OpenUser(uint32_t number, uint32_t userId, HWND requester) {
    if (!number && !userId)
        return;
    const BCRefPtr<ZCChatUser> user = number ? FindUserByNumber(number) : FindUserById(userId);
    const BCRefPtr<ZCChatUser> own = GetOwnUser();
    ZCChatFrame* frame = FrameOf(Frame());
    if (!user) {
        if (number)
            SendToDispatcher(ZM_SEND_CLIENT_MESSAGE, own && own->IsAnonymous() ? 1 : 0,
                             static_cast<LPARAM>(number));
        else if (Frame())
            Frame()->ShowMessage(ZCS_USER_NOT_AVAILABLE, ZCBoxIcon::Stop);
        return;
    }
    if (requester && frame && frame->IsWindow()) {
        frame->PostMessage(ZM_SHOW_USER_INFO, reinterpret_cast<WPARAM>(requester),
                           static_cast<LPARAM>(user->GetId()));
        return;
    }
    if (user.Get() == own.Get())
        EditOwnInfo();
    else if (frame)
        frame->OpenPrivateChatChecked(IsDomainRoom() ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM, user);
}

void ZCRoomUserList::ExecuteUserMenuCommand(UINT command, const BCRefPtr<ZCChatUser>& user,
                                            HWND requester) {
    ZCChatFrame* frame = FrameOf(Frame());
    if (!user || !frame || !frame->IsWindow())
        return;
    const uint32_t room = IsDomainRoom() ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
    const LPARAM number = static_cast<LPARAM>(user->GetNumber());
    switch (command) {
    case IDS_MENU_PERSONAL_MESSAGE:
        frame->OpenPrivateChatChecked(room, user);
        break;
    case IDS_MENU_IGNORE_PERSONAL:
    case IDS_MENU_IGNORE_PUBLIC:
        ToggleIgnore(*this, user, command == IDS_MENU_IGNORE_PERSONAL, frame->Handle());
        break;
    case IDS_MENU_REQUEST_NUMBER:
        frame->RequestNumber(room, user);
        break;
    case IDS_MENU_OWN_USER_INFO:
        if (requester && requester != frame->Handle())
            frame->PostMessage(ZM_SHOW_USER_INFO, reinterpret_cast<WPARAM>(requester),
                               static_cast<LPARAM>(user->GetId()));
        else if (frame->RunUserInfo(user) == IDOK)
            FocusList();
        break;
    case IDS_MENU_SEND_CLIENT_MESSAGE: {
        const BCRefPtr<ZCChatUser> own = GetOwnUser();
        SendToDispatcher(ZM_SEND_CLIENT_MESSAGE, own && own->IsAnonymous() ? 1 : 0, number);
        break;
    }
    case IDS_MENU_ADD_TO_CONTACTS:
        SendToDispatcher(ZM_ADD_TO_CONTACTS, 0, number);
        break;
    case IDS_MENU_CLIENT_USER_INFO:
        SendToDispatcher(ZM_SHOW_CLIENT_USER_INFO, 0, number);
        break;
    case IDS_MENU_SEND_MY_NUMBER:
        if (!user->IsNumberGranted())
            frame->SendMyNumber(room, user);
        break;
    case IDS_MENU_GET_LOCATIONS:
        SendToDispatcher(ZM_GET_LOCATIONS, 1, number);
        break;
    case IDS_MENU_REQUEST_NUMBER_DATA:
        frame->RequestNumberData(room, user);
        break;
    default:
        break;
    }
}

void ZCRoomUserList::RunUserMenuSelection(bool leftPreselected) {
    ZCChatFrame* frame = FrameOf(Frame());
    HWND parent = frame && frame->IsWindow() ? frame->Handle() : Handle();
    ZCUserMenuSelectionDialog dialog(leftPreselected, parent);
    if (dialog.DoModal() != IDOK)
        return;
    if (BCPropertyValue* left = ZCControlModule::Setting("LeftButtonOpensMenu"))
        left->SetBool(dialog.LeftButtonOpensMenu() ? 1 : 0);
    if (BCPropertyValue* again = ZCControlModule::Setting("ShowChooseButtonDialog"))
        again->SetBool(dialog.ShowAgain() ? 1 : 0);
}
