// A browser window that has a chat frame, as the dispatcher window's frame table keeps it.
#pragma once

#include "ZCAddressBarTable.h"

#include <string>

struct ZCFrameRecord {
    ZCWindowId frame = 0;      // the browser's top-level window; names the frame everywhere
    ZCWindowId chatWindow = 0; // what the control's AddFrame answered
    ZCWindowId edit = 0;       // the browser's address-bar edit
    std::string siteRoom;      // the normalised address, or empty
    std::string domainRoom;    // "domain::" name, or empty
    bool notChattable = false; // the current address is a special one (rooms suspended)
    bool siteRoomLocked = false;
};
