#include "ZCChatFrame.h"

#include "BCPropertyValue.h"

// The rooms' connection state. What else each code does to the room's users, views, status
// strip and handle tab is added as those parts of the frame arrive; until a room has its own
// user, the own status is "none" (never Offline).

namespace {

// The room state codes the main program asks with, and their answers.
constexpr int32_t kJoinQuery = -1;
constexpr int32_t kAlreadyConnected = 0;
constexpr int32_t kNotYetConnected = 2;
constexpr int32_t kJoined = 1;
constexpr int32_t kAskOffline = -1;

} // namespace

// ZX_ROOM_JOINED: 0 when the room is connected already; the query -1 answers 2; otherwise the
// room becomes connected: 1.
int32_t ZCChatFrame::OnRoomJoined(const ZCExecuteCall& call) {
    Room& room = RoomOf(call);
    if (room.connected)
        return kAlreadyConnected;
    if (call.parameter == kJoinQuery)
        return kNotYetConnected;
    room.connecting = false;
    room.connected = true;
    return kJoined;
}

// ZX_ROOM_RECONNECTING: the room is emptied and connecting again; 1 lets the others see where
// the user went ("DontShowWhereWent" of the room's own information is 0).
int32_t ZCChatFrame::OnRoomReconnecting(const ZCExecuteCall& call) {
    Room& room = RoomOf(call);
    room.connected = false;
    return room.ownInfo.GetCollection().GetOwnProperty("DontShowWhereWent")->GetBool() ? 0 : 1;
}

// ZX_ROOM_DISCONNECTED: the room is emptied and offline.
int32_t ZCChatFrame::OnRoomDisconnected(const ZCExecuteCall& call) {
    Room& room = RoomOf(call);
    room.connected = false;
    room.connecting = false;
    return 0;
}

// ZX_ROOM_CONNECTING: 0, the join has started; non-zero starts the delayed connect, which the
// frame's timer counts.
int32_t ZCChatFrame::OnRoomConnecting(const ZCExecuteCall& call) {
    if (call.parameter == 0)
        RoomOf(call).connecting = true;
    return 0;
}

// ZX_IS_ROOM_JOINED: the connected flag; with -1 whether the own site status is Offline.
int32_t ZCChatFrame::OnIsRoomJoined(const ZCExecuteCall& call) {
    if (call.parameter == kAskOffline)
        return 0;
    return RoomOf(call).connected ? 1 : 0;
}

// ZX_NEW_PAGE: the site room starts again for the new page; 0 when the own site status is
// Offline, else 1.
int32_t ZCChatFrame::OnNewPage(const ZCExecuteCall&) {
    m_rooms[RoomIndex(ZX_SITE_ROOM)].connecting = false;
    return 1;
}

// ZX_AWAY_BEGIN and ZX_AWAY_END: the own status to restore, or "none" without an own user.
int32_t ZCChatFrame::OnAway(const ZCExecuteCall&) {
    return ZSTATUS_NONE;
}
