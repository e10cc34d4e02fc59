#include "ZCFrameRooms.h"

#include "ZCDispatcherProtocol.h"
#include "ZCRoomNames.h"

#include <algorithm>

void SetFrameRooms(ZCFrameRecord& frame, const std::string& siteRoom) {
    frame.siteRoom = EngineRoomName(siteRoom);
    frame.domainRoom = EngineRoomName(MakeDomainRoomName(siteRoom));
}

std::string& FrameRoom(ZCFrameRecord& frame, uint32_t kind) {
    return kind == ZX_DOMAIN_ROOM ? frame.domainRoom : frame.siteRoom;
}

const std::string& FrameRoom(const ZCFrameRecord& frame, uint32_t kind) {
    return kind == ZX_DOMAIN_ROOM ? frame.domainRoom : frame.siteRoom;
}

// The name first: asking the window system costs a request to it per frame under Wine, and every
// engine report asks about every frame.
bool FrameInRoom(const ZCFrameRecord& frame, const std::string& room, ZCBrowserExists exists) {
    return SameRoomName(FrameRoom(frame, RoomKindOf(room)), room) && exists &&
           exists(frame.browser);
}

bool ReadReenterForm(intptr_t form, ZCReenterForm& out) {
    switch (form) {
    case -1:
        out = {ZX_DOMAIN_ROOM, false};
        return true;
    case 0:
        out = {ZX_SITE_ROOM, false};
        return true;
    case 1:
        out = {ZX_SITE_ROOM, true};
        return true;
    case 2:
        out = {ZX_DOMAIN_ROOM, true};
        return true;
    default:
        return false;
    }
}

uint32_t MostFrames(uint32_t counter, const ZCFrameTable& frames) {
    const auto chattable = static_cast<uint32_t>(
        std::count_if(frames.Records().begin(), frames.Records().end(),
                      [](const ZCFrameRecord& frame) { return !frame.notChattable; }));
    const auto records = static_cast<uint32_t>(frames.Count());
    return std::max({counter, chattable, records + 1});
}
