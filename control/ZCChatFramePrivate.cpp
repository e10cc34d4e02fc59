#include "ZCChatFrame.h"

#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"
#include "ZCPrivateChatThread.h"
#include "ZCUserInfoDialog.h"

// The frame's private chats, each on a thread of its own: opened and found through the window
// registry, closed with the frame, reloaded with the settings; and what their threads ask of
// the frame, which it does here on its own thread, for a chat it knows by its window.

namespace {

ZCChatFrame::UserInfoDialogRunner g_userInfoRunner = nullptr;

uint32_t RoomOfChat(const ZCPrivateChatThread& chat) {
    // Domain rooms' names begin with "domain::".
    return !chat.RoomName().empty() && chat.RoomName()[0] == 'd' ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
}

} // namespace

void ZCChatFrame::SetUserInfoDialogRunner(UserInfoDialogRunner runner) {
    g_userInfoRunner = runner;
}

int ZCChatFrame::IsPrivateChatOpen(uint32_t userId, const std::string& roomName) {
    return ZCIsPrivateChatOpen(userId, roomName);
}

void ZCChatFrame::OpenPrivateChat(const BCRefPtr<ZCChatUser>& ownUser,
                                  const BCRefPtr<ZCChatUser>& user, const std::string& roomName) {
    if (!IsWindow() || !user)
        return;
    if (ZCOpenPrivateChat(Handle(), m_browser, ownUser, user, roomName))
        m_privateChatRooms.insert(roomName);
}

std::vector<std::string> ZCChatFrame::PrivateChatRooms() const {
    std::vector<std::string> rooms = {RoomName(ZX_SITE_ROOM), RoomName(ZX_DOMAIN_ROOM)};
    rooms.insert(rooms.end(), m_privateChatRooms.begin(), m_privateChatRooms.end());
    return rooms;
}

bool ZCChatFrame::ClosePrivateChatStep() {
    std::vector<BCRefPtr<ZCPrivateChatThread>> chats =
        ZCPrivateChatsOf(Handle(), PrivateChatRooms());
    if (chats.empty())
        return false;
    chats.front()->Close(Handle());
    return true;
}

void ZCChatFrame::ClosePrivateChats(const std::vector<std::string>& rooms) {
    for (const BCRefPtr<ZCPrivateChatThread>& chat : ZCPrivateChatsOf(Handle(), rooms))
        chat->Close(nullptr);
}

// Every chat of the frame's two rooms reads its settings again.
void ZCChatFrame::ReloadPrivateChats() {
    const std::vector<std::string> rooms = {RoomName(ZX_SITE_ROOM), RoomName(ZX_DOMAIN_ROOM)};
    for (const std::string& room : rooms) {
        if (room.empty())
            continue;
        for (BCWindowRegistry::Held entry = TheWindowRegistry().HoldFirstByName(room); entry;
             entry = TheWindowRegistry().HoldNextByName(entry.Get()))
            entry->Reload();
    }
}

// ZM_SHOW_USER_INFO: wParam the requesting window, one of the frame's lists or the window of
// one of its private chats (nothing for any other, since any program can post this), lParam
// the user's id in that room.
LRESULT ZCChatFrame::OnShowUserInfo(WPARAM requester, LPARAM userId) {
    HWND window = reinterpret_cast<HWND>(requester);
    BCRefPtr<ZCPrivateChatThread> chat = ZCFindPrivateChat(Handle(), window, PrivateChatRooms());
    ZCRoomUserList* list = nullptr;
    if (chat)
        list = RoomList(RoomOfChat(*chat));
    else if (m_lists[0] && window == m_lists[0]->Handle())
        list = m_lists[0].get();
    else if (m_lists[1] && window == m_lists[1]->Handle())
        list = m_lists[1].get();
    if (!list)
        return 0;
    BCRefPtr<ZCChatUser> user = list->FindUserById(static_cast<uint32_t>(userId));
    if (!user) {
        ShowMessage(ZCS_USER_NOT_AVAILABLE, ZCBoxIcon::Stop);
        return 0;
    }
    if (chat)
        chat->SetUserInfoOpen(true);
    else
        m_modalDialogOpen = true;
    if (user.Get() == list->GetOwnUser().Get())
        ShowChangeUserInfoDialog();
    else if (g_userInfoRunner)
        g_userInfoRunner(user, window);
    else // over the chat that asked, which closes it first when it is closed
        RunUserInfoDialog(user, chat ? window : Handle(), this);
    if (chat)
        chat->SetUserInfoOpen(false);
    else
        m_modalDialogOpen = false;
    return 1;
}

// A user link of a chat opened: the user of the displayed room, by messaging number or by id,
// as the room list opens a user for the chat.
void ZCChatFrame::OpenUserFromChat(HWND chatWindow, LPARAM user) {
    ZCRoomUserList* list = RoomList(DisplayedRoom());
    const bool byNumber = (user & ZC_LINK_NUMBER) != 0;
    const uint32_t value = static_cast<uint32_t>(user & ~ZC_LINK_NUMBER);
    if (list && value)
        list->OpenUser(byNumber ? value : 0, byNumber ? 0 : value, chatWindow);
}

// A user link of a chat asked for its menu: the menu of that user of the displayed room.
void ZCChatFrame::ShowUserMenuFromChat(HWND chatWindow, LPARAM user) {
    ZCRoomUserList* list = RoomList(DisplayedRoom());
    const bool byNumber = (user & ZC_LINK_NUMBER) != 0;
    const uint32_t value = static_cast<uint32_t>(user & ~ZC_LINK_NUMBER);
    if (list && value)
        list->ShowUserMenuById(byNumber ? value : 0, byNumber ? 0 : value, chatWindow);
}

LRESULT ZCChatFrame::OnPrivateChatRequest(UINT message, WPARAM chatWindow, LPARAM value) {
    HWND window = reinterpret_cast<HWND>(chatWindow);
    BCRefPtr<ZCPrivateChatThread> chat = ZCFindPrivateChat(Handle(), window, PrivateChatRooms());
    if (!chat)
        return 0;
    switch (message) {
    case ZM_PRIVATE_PEER_SHOWN: {
        ZCRoomUserList* list = RoomList(RoomOfChat(*chat));
        BCRefPtr<ZCChatUser> peer = list && list->GetRoomName() == chat->RoomName()
                                        ? list->FindUserById(chat->GetId())
                                        : BCRefPtr<ZCChatUser>();
        if (peer)
            list->RefreshUser(peer, ZC_REDRAW_ROW);
        return 1;
    }
    case ZM_PRIVATE_ACKNOWLEDGE:
        AcknowledgeUserEvent(chat->GetId(), chat->RoomName());
        return 1;
    case ZM_PRIVATE_OPEN_USER:
        OpenUserFromChat(window, value);
        return 1;
    case ZM_PRIVATE_USER_MENU:
        ShowUserMenuFromChat(window, value);
        return 1;
    case ZM_PRIVATE_SETTINGS:
        ZCSavePrivateDisplaySettings(static_cast<uint32_t>(value));
        return 1;
    default:
        return 0;
    }
}
