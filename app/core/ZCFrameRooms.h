// The rooms of the frames in the hub's frame table: which frame holds which room, and the forms
// in which frames ask for their rooms again.
#pragma once

#include "ZCFrameTable.h"

#include <cstdint>
#include <string>

// Both room names of the frame from its page's site room name (empty: no rooms); the domain room
// follows from it. Names are kept as the chat engine knows them, so that its reports, which name
// the room that way, find the frame.
void SetFrameRooms(ZCFrameRecord& frame, const std::string& siteRoom);

// The frame's room of that kind (ZX_SITE_ROOM or ZX_DOMAIN_ROOM).
std::string& FrameRoom(ZCFrameRecord& frame, uint32_t kind);
const std::string& FrameRoom(const ZCFrameRecord& frame, uint32_t kind);

// The frame is in the room: its room of the name's kind is that room, without regard to case,
// and its browser window still exists. The window is asked about only once the name matched.
using ZCBrowserExists = bool (*)(ZCWindowId browser);
bool FrameInRoom(const ZCFrameRecord& frame, const std::string& room, ZCBrowserExists exists);

// What ZM_REENTER_ROOMS asks for with a number in lParam: the room kind, and whether the room is
// left first. False for any other value, which is a room name text.
struct ZCReenterForm {
    uint32_t kind = 0;
    bool leave = false;
};
bool ReadReenterForm(intptr_t form, ZCReenterForm& out);

// Counter ZSTAT_MOST_FRAMES once a browser is registered: the larger of its value, the frames
// that are chattable, and the frame records plus one.
uint32_t MostFrames(uint32_t counter, const ZCFrameTable& frames);
