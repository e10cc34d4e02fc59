// The frame's user dialogs: the own information, another user's information, the number
// exchange and the events that bring them up.
#include "ZCChatFrame.h"

#include "ZCChangeUserInfoDialog.h"
#include "ZCDispatcherLink.h"
#include "ZCMessageCodes.h"
#include "ZCNumberDialogs.h"
#include "ZCUserInfoDialog.h"

namespace {

constexpr char kNotConnected[] = "Can not send the message : not connected to ChatRoom";

} // namespace

void ZCSetFrameInnerDialog(HWND frameWindow, HWND dialog, bool set) {
    auto* frame = dynamic_cast<ZCChatFrame*>(fw::FwWindow::FromHandlePermanent(frameWindow));
    if (frame)
        frame->SetInnerDialog(dialog, set);
}

void ZCChatFrame::SetInnerDialog(HWND dialog, bool set) {
    if (set)
        m_noticeBox = dialog;
    else if (m_noticeBox == dialog)
        m_noticeBox = nullptr;
}

int ZCChatFrame::RunNumberEventDialog(const BCRefPtr<ZCChatUser>& user,
                                      const BCRefPtr<ZCMessageEnvelope>& message) {
    const ZCChatMessage* body = message ? message->GetMessage() : nullptr;
    if (!user || !body || !IsWindow())
        return 0;
    switch (body->GetType()) {
    case ZMSG_NUMBER_REQUEST:
    case ZMSG_NUMBER_DATA_REQUEST: // asked like a request: the user decides
    case ZMSG_NUMBER_SENT: {
        ModalScope modal(m_modalDialogOpen);
        return RunNumberRequestDialog(Handle(), m_browser, user, message, Handle()) == IDOK
                   ? ZC_DIALOG_OK
                   : 0;
    }
    case ZMSG_NUMBER_ACCEPTED:
    case ZMSG_NUMBER_DECLINED:
        ShowMessage(body->GetType() == ZMSG_NUMBER_ACCEPTED ? ZCS_NUMBER_ACCEPTED
                                                            : ZCS_NUMBER_DECLINED,
                    ZCBoxIcon::Exclamation);
        return ZC_DIALOG_OK;
    default:
        return 0;
    }
}

int ZCChatFrame::ShowChangeUserInfoDialog() {
    ZCRoomUserList* list = RoomList(DisplayedRoom());
    if (!list || !list->GetOwnUser() || !IsWindow())
        return 0;
    ModalScope modal(m_modalDialogOpen);
    return ::ShowChangeUserInfoDialog(list->GetOwnUser(), this, nullptr);
}

int ZCChatFrame::ShowUserInfo(uint32_t room, uint32_t userId) {
    ZCRoomUserList* list = RoomList(room);
    BCRefPtr<ZCChatUser> user = list ? list->FindUserById(userId) : BCRefPtr<ZCChatUser>();
    if (!user) {
        if (list)
            ShowMessage(ZCS_USER_NOT_AVAILABLE, ZCBoxIcon::Stop);
        return 0;
    }
    if (user.Get() == list->GetOwnUser().Get())
        ShowChangeUserInfoDialog();
    else
        RunUserInfo(user);
    return 1;
}

int ZCChatFrame::RunUserInfo(const BCRefPtr<ZCChatUser>& user) {
    if (!user || !IsWindow())
        return 0;
    ModalScope modal(m_modalDialogOpen);
    return RunUserInfoDialog(user, Handle(), this);
}

// The room's list when the room is connected; else the box that says so, and null.
ZCRoomUserList* ZCChatFrame::ConnectedList(uint32_t room, const BCRefPtr<ZCChatUser>& user) {
    ZCRoomUserList* list = RoomList(room);
    if (!list || !user || !IsWindow())
        return nullptr;
    if (!list->IsConnected()) {
        ShowFrameBox(kNotConnected, MB_OK);
        return nullptr;
    }
    return list;
}

int ZCChatFrame::OpenPrivateChatChecked(uint32_t room, const BCRefPtr<ZCChatUser>& user) {
    ZCRoomUserList* list = ConnectedList(room, user);
    if (!list || !list->GetOwnUser())
        return 0;
    uint32_t refusal = 0;
    if (list->GetOwnUser()->GetStatus() == ZSTATUS_INVISIBLE)
        refusal = ZCS_INVISIBLE_NO_SEND;
    else if (user->GetStatus() == ZSTATUS_OCCUPIED)
        refusal = ZCS_USER_OCCUPIED;
    if (refusal) {
        ShowMessage(refusal, ZCBoxIcon::Stop);
        list->SetHoverState(1);
        return 0;
    }
    OpenPrivateChat(list->GetOwnUser(), user, list->GetRoomName());
    return 1;
}

int ZCChatFrame::RequestNumber(uint32_t room, const BCRefPtr<ZCChatUser>& user) {
    ZCRoomUserList* list = ConnectedList(room, user);
    if (!list)
        return 0;
    ModalScope modal(m_modalDialogOpen);
    if (RunRequestNumberDialog(Handle(), m_browser, user, Handle(), false) != IDOK)
        return 0;
    list->RefreshUser(user, ZC_REDRAW_ROW);
    return 1;
}

int ZCChatFrame::SendMyNumber(uint32_t room, const BCRefPtr<ZCChatUser>& user) {
    ZCRoomUserList* list = ConnectedList(room, user);
    if (!list)
        return 0;
    if (user->GetStatus() == ZSTATUS_OCCUPIED) {
        // An Occupied user takes no dialogs: the number is only granted.
        SendToDispatcher(ZM_GRANT_NUMBER, user->GetId(), reinterpret_cast<LPARAM>(m_browser));
        user->SetNumberGranted(true);
    } else {
        ModalScope modal(m_modalDialogOpen);
        if (RunSendNumberDialog(Handle(), m_browser, user, Handle()) != IDOK)
            return 0;
    }
    list->RefreshUser(user, ZC_REDRAW_ROW);
    return 1;
}

bool ZCChatFrame::RequestNumberData(uint32_t room, const BCRefPtr<ZCChatUser>& user) {
    return user && SendUserMessage(user, ZMSG_NUMBER_DATA_REQUEST, room == ZX_DOMAIN_ROOM ? 1 : 0);
}
