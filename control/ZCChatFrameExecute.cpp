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
            {ZX_ROOM_JOINED, true, &ZCChatFrame::OnRoomJoined},
            {ZX_ROOM_RECONNECTING, true, &ZCChatFrame::OnRoomReconnecting},
            {ZX_CLOSE_FRAME, false, &ZCChatFrame::OnCloseFrameCode},
            {ZX_AWAY_END, true, &ZCChatFrame::OnAway},
            {ZX_AWAY_BEGIN, true, &ZCChatFrame::OnAway},
            {ZX_NEW_PAGE, false, &ZCChatFrame::OnNewPage},
            {ZX_IS_ROOM_JOINED, true, &ZCChatFrame::OnIsRoomJoined},
            {ZX_ROOM_DISCONNECTED, true, &ZCChatFrame::OnRoomDisconnected},
            {ZX_ROOM_CONNECTING, true, &ZCChatFrame::OnRoomConnecting},
            {ZX_ROOM_ENTERING, true, &ZCChatFrame::OnRoomEntering},
            {ZX_SEND_OWN_INFO, false, &ZCChatFrame::OnSendOwnInfo},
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

// ZX_ROOM_ENTERING: the room's name, a text of at most the data's size (and of a frame's
// block); its NUL may be missing. Its title, and with parameter 0 the own information sent for
// the room, follow once the room lists exist.
int32_t ZCChatFrame::OnRoomEntering(const ZCExecuteCall& call) {
    if (!call.data || call.size > ZX_DATA_BLOCK_SIZE)
        return 0;
    const void* nul = std::memchr(call.data, 0, call.size);
    size_t length = nul ? static_cast<const uint8_t*>(nul) - call.data : call.size;
    m_rooms[RoomIndex(call.room)].name.assign(reinterpret_cast<const char*>(call.data), length);
    return 0;
}

// ZX_SEND_OWN_INFO: the site room's own information, unchanged, as ZCD_OWN_INFO with dwData 0.
int32_t ZCChatFrame::OnSendOwnInfo(const ZCExecuteCall&) {
    SendOwnInfo(0, RoomOwnInfo(ZX_SITE_ROOM).GetCollection());
    return 0;
}
