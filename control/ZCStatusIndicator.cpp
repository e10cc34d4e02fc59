#include "ZCStatusIndicator.h"

#include "BCBitmapUtil.h"
#include "ZCChatFrame.h"
#include "ZCDispatcherLink.h"
#include "ZCSharedImages.h"
#include "ZCStatusChangeMenu.h"

void ZCStatusIndicator::Init(UINT bitmapId, int imageWidth, UINT menuId, COLORREF maskColor,
                             ZCChatFrame* frame) {
    m_bitmapId = bitmapId;
    m_imageWidth = imageWidth;
    m_menuId = menuId;
    m_maskColor = maskColor;
    m_frame = frame;
}

UINT ZCStatusIndicator::SetRange(int firstImage, int frameCount) {
    if (frameCount <= 1)
        return 0;
    m_first = firstImage;
    m_last = firstImage + frameCount - 1;
    m_current = m_first;
    return kFrameMs;
}

int ZCStatusIndicator::NextFrame() {
    m_current = m_current >= m_last ? m_first : m_current + 1;
    return m_current;
}

HIMAGELIST ZCStatusIndicator::LoadImages() {
    if (m_images.Handle() || !m_bitmapId)
        return m_images.Handle();
    // Every frame's strip draws the same pictures: one list for them all while the control
    // holds the shared ones.
    if (HIMAGELIST shared = ZCSharedImages::List(m_bitmapId))
        return shared;
    HDC screen = GetDC(nullptr);
    HIMAGELIST list = nullptr;
    HPALETTE palette =
        LoadBitmapImageList(screen, &list, m_bitmapId, m_imageWidth, 1, 1, m_maskColor);
    ReleaseDC(nullptr, screen);
    if (palette)
        DeleteObject(palette);
    m_images.Attach(list);
    return m_images.Handle();
}

void ZCStatusIndicator::OnClick() {
    if (!m_frame || !m_menuId || !m_frame->IsWindow())
        return;
    const uint32_t room = m_frame->DisplayedRoom();
    ZCRoomUserList* list = m_frame->RoomList(room);
    if (!list)
        return;
    const BCRefPtr<ZCChatUser>& own = list->GetOwnUser();
    // A paused room can only be left.
    ZCStatusChangeMenu menu(m_frame->Handle(), own && own->IsAnonymous(), list->IsPaused());
    if (!menu.Build())
        return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    const UINT command = m_tracker ? m_tracker(menu, cursor) : menu.Track(cursor);
    if (command >= ZCStatusChangeMenu::kFirstCommand && command <= ZCStatusChangeMenu::kLastCommand)
        ApplyStatus(command - ZCStatusChangeMenu::kFirstCommand);
}

void ZCStatusIndicator::ApplyStatus(uint32_t status) {
    if (!m_frame || status > ZSTATUS_OFFLINE)
        return;
    const uint32_t room = m_frame->DisplayedRoom();
    ZCRoomUserList* list = m_frame->RoomList(room);
    if (!list)
        return;
    const BCRefPtr<ZCChatUser> own = list->GetOwnUser();
    const uint32_t current = own ? own->GetStatus() : ZSTATUS_NONE;
    if (status == current)
        return;
    // Whoever was granted the number saw it under the old status: a new one asks again.
    for (uint32_t each : {ZX_SITE_ROOM, ZX_DOMAIN_ROOM}) {
        if (ZCRoomUserList* roomList = m_frame->RoomList(each))
            roomList->ResetNumberGrantedFlags();
    }
    if (status == ZSTATUS_OFFLINE)
        GoOffline(room);
    else if (current != ZSTATUS_OFFLINE && current != ZSTATUS_NONE)
        ChangeOnlineStatus(room, current, status);
    else
        ComeBackOnline(status);
}

void ZCStatusIndicator::GoOffline(uint32_t room) {
    m_frame->SetConnectionStatus(ZSTATUS_OFFLINE, room, false);
    if (const BCRefPtr<ZCChatUser>& own = m_frame->RoomList(room)->GetOwnUser())
        own->SetStatus(ZSTATUS_OFFLINE);
    m_frame->Execute(ZX_NEW_PAGE, 1, nullptr, 0);
    const WPARAM mode = room == ZX_DOMAIN_ROOM ? ZC_LEAVE_WHOLE_DOMAIN : ZC_LEAVE_OFFLINE;
    SendToDispatcher(ZM_LEAVE_FRAME_ROOMS, mode, reinterpret_cast<LPARAM>(m_frame->Browser()));
}

void ZCStatusIndicator::ChangeOnlineStatus(uint32_t room, uint32_t oldStatus, uint32_t status) {
    ZCRoomUserList* list = m_frame->RoomList(room);
    const BCRefPtr<ZCChatUser>& own = list->GetOwnUser();
    const uint32_t shown = own && own->IsAnonymous() ? status + kAnonymousImageOffset : status;
    m_frame->SetConnectionStatus(shown, room, false);
    const WPARAM domain = room == ZX_DOMAIN_ROOM ? 1 : 0;
    SendToDispatcher(ZM_SET_STATUS, domain << 16 | status,
                     reinterpret_cast<LPARAM>(m_frame->Browser()));
    if (oldStatus == ZSTATUS_INVISIBLE)
        list->RefreshAll(false);
}

void ZCStatusIndicator::ComeBackOnline(uint32_t status) {
    const uint32_t room = m_frame->DisplayedRoom();
    if (const BCRefPtr<ZCChatUser>& own = m_frame->RoomList(room)->GetOwnUser())
        own->SetStatus(status);
    m_frame->Execute(ZX_ROOM_STATE, ZX_STATE_CONNECTING, nullptr, 0);
    if (!m_frame->IsRoomConnected(ZX_DOMAIN_ROOM))
        m_frame->Execute(ZXRoomCode(ZX_ROOM_STATE, ZX_DOMAIN_ROOM), ZX_STATE_CONNECTING, nullptr,
                         0);
    // The main program enters the page's rooms again; the frame knows meanwhile why.
    m_frame->SetReturningOnline(true);
    SendToDispatcher(ZM_READ_FRAME_ADDRESS, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(m_frame->Browser()));
    m_frame->SetReturningOnline(false);
}
