#include "ZCChatFrame.h"

#include "ZCDispatcherLink.h"

#include <cstring>

// The command table: one entry per code. A paired entry takes both rooms' codes (N00 site,
// N01 domain); every other code answers 0 and does nothing.
struct ZCExecuteTable {
    using Handler = int32_t (ZCChatFrame::*)(const ZCExecuteCall& call);
    struct Entry {
        uint32_t code;
        bool paired;
        Handler handler;
    };

    static const Entry* Find(uint32_t code, uint32_t& room) {
        static const Entry kEntries[] = {
            {ZX_GET_EVENT_ROOM, false, &ZCChatFrame::OnGetEventRoom},
            {ZX_ROOM_JOINED, true, &ZCChatFrame::OnRoomJoined},
            {ZX_ROOM_DATA, true, &ZCChatFrame::OnRoomData},
            {ZX_USER_INFO, true, &ZCChatFrame::OnUserInfo},
            {ZX_COPY_ROOM_TO_FRAME, true, &ZCChatFrame::OnCopyRoomToFrame},
            {ZX_ROOM_RECONNECTING, true, &ZCChatFrame::OnRoomReconnecting},
            {ZX_CLOSE_FRAME, false, &ZCChatFrame::OnCloseFrameCode},
            {ZX_AWAY_END, true, &ZCChatFrame::OnAwayEnd},
            {ZX_AWAY_BEGIN, true, &ZCChatFrame::OnAwayBegin},
            {ZX_USER_INTERESTS, true, &ZCChatFrame::OnUserInterests},
            {ZX_RATE_METER_TICK, true, &ZCChatFrame::OnRateMeterTick},
            {ZX_NEW_PAGE, false, &ZCChatFrame::OnNewPage},
            {ZX_IS_ROOM_JOINED, true, &ZCChatFrame::OnIsRoomJoined},
            {ZX_ROOM_DISCONNECTED, true, &ZCChatFrame::OnRoomDisconnected},
            {ZX_ROOM_CONNECTING, true, &ZCChatFrame::OnRoomConnecting},
            {ZX_ROOM_ENTERING, true, &ZCChatFrame::OnRoomEntering},
            {ZX_SET_USER_COUNT, true, &ZCChatFrame::OnSetUserCount},
            {ZX_SEND_OWN_INFO, false, &ZCChatFrame::OnSendOwnInfo},
            {ZX_ACK_USER_EVENT, true, &ZCChatFrame::OnAckUserEvent},
            {ZX_PRIVATE_ECHO, true, &ZCChatFrame::OnPrivateEcho},
            {ZX_REPLAY_USER_MESSAGES, true, &ZCChatFrame::OnReplayUserMessages},
            {ZX_GET_DOCK_POSITION, false, &ZCChatFrame::OnGetDockPosition},
            {ZX_PREFS_CHANGED, false, &ZCChatFrame::OnPrefsChanged},
            {ZX_ROOM_STATE, true, &ZCChatFrame::OnRoomState},
            {ZX_HOT_KEY, false, &ZCChatFrame::OnHotKey},
            {ZX_TAKE_REJOIN_FLAG, false, &ZCChatFrame::OnTakeRejoinFlag},
            {ZX_ROOM_PAUSED, true, &ZCChatFrame::OnRoomPaused},
            {ZX_SAVE_INPUT_FONT, false, &ZCChatFrame::OnSaveInputFont},
            {ZX_SAVE_LAYOUT, false, &ZCChatFrame::OnSaveLayoutCode},
            {ZX_SET_TOPMOST, false, &ZCChatFrame::OnSetTopmost},
        };
        for (const Entry& entry : kEntries) {
            if (code == entry.code) {
                room = ZX_SITE_ROOM;
                return &entry;
            }
            if (entry.paired && code == ZXRoomCode(entry.code, ZX_DOMAIN_ROOM)) {
                room = ZX_DOMAIN_ROOM;
                return &entry;
            }
        }
        return nullptr;
    }
};

int32_t ZCChatFrame::Execute(uint32_t code, int32_t parameter, const void* data, uint32_t size) {
    if (!IsWindow())
        return 0;
    ZCExecuteCall call = {code, ZX_SITE_ROOM, parameter, static_cast<const uint8_t*>(data),
                          data ? size : 0};
    const ZCExecuteTable::Entry* entry = ZCExecuteTable::Find(code, call.room);
    return entry ? (this->*entry->handler)(call) : 0;
}

// ZX_GET_EVENT_ROOM: the room of a number request being handed on, else the displayed room.
int32_t ZCChatFrame::OnGetEventRoom(const ZCExecuteCall&) {
    if (m_eventRoomActive)
        return static_cast<int32_t>(m_eventRoom);
    return m_siteDisplayed ? 0 : 1;
}

// ZX_ROOM_ENTERING: the room's name and title, a text of at most the data's size (and of a
// frame's block); its NUL may be missing. Parameter 0 also sends the own information.
int32_t ZCChatFrame::OnRoomEntering(const ZCExecuteCall& call) {
    if (!call.data || call.size > ZX_DATA_BLOCK_SIZE)
        return 0;
    const void* nul = std::memchr(call.data, 0, call.size);
    size_t length = nul ? static_cast<const uint8_t*>(nul) - call.data : call.size;
    std::string name(reinterpret_cast<const char*>(call.data), length);
    ShowLaterScope later(*this);
    ListOf(call).SetRoomName(name);
    SetRoomTitle(name, call.room);
    if (call.parameter == 0)
        ListOf(call).SendOwnInfo();
    return 0;
}

// ZX_SEND_OWN_INFO: the site room's own information, unchanged, as ZCD_OWN_INFO with dwData 0.
int32_t ZCChatFrame::OnSendOwnInfo(const ZCExecuteCall&) {
    ::SendOwnInfo(0, RoomOwnInfo(ZX_SITE_ROOM).GetCollection());
    return 0;
}

// ZX_RATE_METER_TICK: another frame of the user said a line in the room; the room's rate meter
// counts it as its own.
int32_t ZCChatFrame::OnRateMeterTick(const ZCExecuteCall& call) {
    RateMeter(call.room).SetValue(0);
    return 0;
}

int32_t ZCChatFrame::OnSetUserCount(const ZCExecuteCall& call) {
    SetUserCount(call.parameter, call.room);
    return 0;
}

// ZX_ACK_USER_EVENT: another frame handled the user's event; this frame's copy of it goes too.
int32_t ZCChatFrame::OnAckUserEvent(const ZCExecuteCall& call) {
    ZCRoomUserList& list = ListOf(call);
    if (list.IsConnected() && !list.IsConnecting())
        list.AcknowledgeUserEvent(static_cast<uint32_t>(call.parameter));
    return 0;
}

// ZX_GET_DOCK_POSITION: 1 while floating; docked, the frame's left and bottom on the screen.
int32_t ZCChatFrame::OnGetDockPosition(const ZCExecuteCall&) {
    if (m_floating)
        return 1;
    RECT rect = GetWindowRect();
    return static_cast<int32_t>((static_cast<uint32_t>(rect.bottom) << 16) |
                                (static_cast<uint32_t>(rect.left) & 0xFFFF));
}
