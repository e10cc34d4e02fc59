#include "ZCChatFrame.h"

#include "BCPropertyValue.h"
#include "ZCControlModule.h"
#include "ZCDispatcherLink.h"

// The rooms' connection state as the main program reports it: the own user joined, the room
// lost and being entered again, the room left, the join under way; and the own user away.

namespace {

// The room state codes the main program asks with, and their answers.
constexpr int32_t kJoinQuery = -1;
constexpr int32_t kAlreadyConnected = 0;
constexpr int32_t kNotYetConnected = 2;
constexpr int32_t kJoined = 1;
constexpr int32_t kOwnUserJoined = 0;
constexpr int32_t kAskOffline = -1;

} // namespace

// ZX_ROOM_JOINED: 0 when the room is connected already; the query -1 answers 2. Otherwise the
// room becomes connected (1): with parameter 0 the own user has joined; another parameter is
// the room's rate value, from the frame the room was copied from.
int32_t ZCChatFrame::OnRoomJoined(const ZCExecuteCall& call) {
    ZCRoomUserList& list = ListOf(call);
    if (list.IsConnected())
        return kAlreadyConnected;
    if (call.parameter == kJoinQuery)
        return kNotYetConnected;
    if (call.parameter == kOwnUserJoined) {
        LoadBanner();
        // Without the own user in the room its users are in another frame of the room.
        if (!list.FindUserByNumber(ZCControlModule::OwnNumber()))
            SendToDispatcher(ZM_COPY_ROOM_FROM_PEERS, 0, reinterpret_cast<LPARAM>(m_browser));
        OpenPanesForUsers(call.room);
        if (ZCControlModule::SettingBool("SoundEnableEnteringSite") &&
            list.userCount >=
                static_cast<uint32_t>(ZCControlModule::SettingInt("SoundEnteringSiteNumber", 10)))
            SendToDispatcher(ZM_PLAY_SOUND, reinterpret_cast<WPARAM>("EnteringSite"), 0);
    } else {
        RateMeter(call.room).SetValue(static_cast<uint32_t>(call.parameter));
    }
    ShowTabUserCount(call.room, static_cast<int32_t>(list.userCount));
    list.SetConnecting(false);
    list.reconnectAttempts = 0;
    list.SetConnected(true);
    RefreshStatusDisplay(call.room);
    List(ZX_DOMAIN_ROOM).RefreshAll(false);
    List(ZX_SITE_ROOM).RefreshAll(false);
    if (m_noticeBox && ::IsWindow(m_noticeBox))
        ::SendMessageA(m_noticeBox, WM_COMMAND, IDCANCEL, 0);
    return kJoined;
}

// The room was lost or left: no users, nothing connected or paused, the rate back at its start.
void ZCChatFrame::EmptyRoom(uint32_t room) {
    ZCRoomUserList& list = List(room);
    list.SetConnected(false);
    list.SetPaused(false);
    list.userCount = 0;
    ShowTabUserCount(room, 0);
    list.ClearRoom();
    RateMeter(room).Reset();
    ResetTabCounter();
    RefreshStatusDisplay(room);
}

// ZX_ROOM_RECONNECTING: the room is emptied and connecting again; 1 lets the others see where
// the user went ("DontShowWhereWent" of the room's own information is 0).
int32_t ZCChatFrame::OnRoomReconnecting(const ZCExecuteCall& call) {
    ShowLaterScope later(*this);
    ZCRoomUserList& list = ListOf(call);
    EmptyRoom(call.room);
    SetConnectionStatus(ZSTATUS_CONNECTING, call.room, false);
    ShowTabLane(call.room, &ZCHandleTabButton::ShowConnecting);
    SetUserCount(0, call.room);
    if (call.parameter != 0 && list.GetOwnUser() &&
        list.GetOwnUser()->GetStatus() == ZSTATUS_OFFLINE)
        list.GetOwnUser()->SetStatus(ZSTATUS_ONLINE);
    ResetTabCounter();
    RefreshStatusDisplay(call.room);
    BCPropertyValue* hidden = list.GetOwnInfo().GetCollection().GetOwnProperty("DontShowWhereWent");
    return hidden && hidden->GetBool() ? 0 : 1;
}

// The room's join and the delayed connect stop, and the room shows Offline.
void ZCChatFrame::StopJoin(uint32_t room) {
    ZCRoomUserList& list = List(room);
    list.SetConnecting(false);
    list.secondsConnecting = 0;
    list.reconnectAttempts = 0;
    m_delayedConnect = false;
    m_delayTicks = 0;
    SetConnectionStatus(ZSTATUS_OFFLINE, room, false);
    ShowTabLane(room, &ZCHandleTabButton::ShowOffline);
}

// ZX_ROOM_DISCONNECTED: the room is emptied and offline; the own status it had is remembered
// for the return (unless it is only away).
int32_t ZCChatFrame::OnRoomDisconnected(const ZCExecuteCall& call) {
    ZCRoomUserList& list = ListOf(call);
    EmptyRoom(call.room);
    StopJoin(call.room);
    const BCRefPtr<ZCChatUser>& own = list.GetOwnUser();
    if (!m_awayInEffect)
        list.SetRememberedStatus(own ? own->GetStatus() : ZSTATUS_NONE);
    if (own)
        own->SetStatus(ZSTATUS_OFFLINE);
    ResetTabCounter();
    SetUserCount(0, call.room);
    RefreshStatusDisplay(call.room);
    return 0;
}

// ZX_ROOM_CONNECTING: 0, the join has started; non-zero starts the delayed connect, which the
// frame's timer counts.
int32_t ZCChatFrame::OnRoomConnecting(const ZCExecuteCall& call) {
    if (call.parameter == 0) {
        ListOf(call).secondsConnecting = 0;
        ListOf(call).SetConnecting(true);
    } else {
        m_delayedConnect = true;
        m_delayTicks = 0;
    }
    return 0;
}

// ZX_IS_ROOM_JOINED: the connected flag; with -1 whether the own site status is Offline.
int32_t ZCChatFrame::OnIsRoomJoined(const ZCExecuteCall& call) {
    if (call.parameter == kAskOffline)
        return OwnStatus(ZX_SITE_ROOM) == ZSTATUS_OFFLINE ? 1 : 0;
    return ListOf(call).IsConnected() ? 1 : 0;
}

// ZX_NEW_PAGE: the site room starts again for the new page; 0 when the own site status is
// Offline, else 1.
int32_t ZCChatFrame::OnNewPage(const ZCExecuteCall& call) {
    ZCRoomUserList& site = List(ZX_SITE_ROOM);
    site.SetConnecting(false);
    site.SetPaused(false);
    if (call.parameter == 1)
        SetRoomTitle(std::string(), ZX_SITE_ROOM);
    if (m_noticeBox && ::IsWindow(m_noticeBox))
        ::SendMessageA(m_noticeBox, WM_COMMAND, IDCANCEL, 0);
    return OwnStatus(ZX_SITE_ROOM) == ZSTATUS_OFFLINE ? 0 : 1;
}

// ZX_AWAY_BEGIN: an own user of a connected room that is not invisible goes away; its status is
// remembered and answered. Otherwise nothing to restore.
int32_t ZCChatFrame::OnAwayBegin(const ZCExecuteCall& call) {
    ZCRoomUserList& list = ListOf(call);
    const BCRefPtr<ZCChatUser>& own = list.GetOwnUser();
    if (list.IsConnecting() || !list.IsConnected() || !own)
        return ZSTATUS_NONE;
    uint32_t status = own->GetStatus();
    list.SetRememberedStatus(status);
    if (status == ZSTATUS_INVISIBLE)
        return ZSTATUS_NONE;
    m_awayInEffect = true;
    return static_cast<int32_t>(status);
}

// ZX_AWAY_END: the away ends; the status to restore, under the same conditions (and not while
// invisible).
int32_t ZCChatFrame::OnAwayEnd(const ZCExecuteCall& call) {
    m_awayInEffect = false;
    ZCRoomUserList& list = ListOf(call);
    const BCRefPtr<ZCChatUser>& own = list.GetOwnUser();
    if (list.IsConnecting() || !list.IsConnected() || !own || own->GetStatus() == ZSTATUS_INVISIBLE)
        return ZSTATUS_NONE;
    return static_cast<int32_t>(list.GetRememberedStatus());
}
