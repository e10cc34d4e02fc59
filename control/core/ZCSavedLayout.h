// The chat frame's layout as the settings keep it: what a new frame reads from the "New" keys,
// brought within the work area, and what a frame writes back, with the statistics counters
// that record it. Window-free: the frame reads and writes the keys, this says what they hold.
#pragma once

#include "ZCFrameGeometry.h"

#include <cstdint>

// The layout keys (the plain ones, and their "New" twins alike).
struct ZCLayoutKeys {
    uint32_t isFloating = 0;
    uint32_t floatLocation = 0;  // left low, top high 16 bits
    uint32_t floatDimension = 0; // chat width low, height high 16 bits
    uint32_t bottomBar = 0;
    uint32_t leftBar = 0;
    uint32_t leftFloaterBar = 0;
    uint32_t dockerSide = 0;
    uint32_t dockerOffset = 0;
    uint32_t showBars = 0;
};

// Each key's name (the twin adds "New"), its field and the schema's default.
struct ZCLayoutKey {
    const char* name;
    uint32_t ZCLayoutKeys::*field;
    uint32_t fallback;
};
extern const ZCLayoutKey kZCLayoutKeys[9];

// The start choices of the Preferences.
struct ZCStartChoices {
    bool usePrefsWindowSettings = false;
    bool startMinimized = false;
    bool startShowUserList = false;
    bool startShowChat = false;
    bool startFloating = false;
};

struct ZCLoadedLayout {
    ZCPaneSizes sizes;
    bool floating = false;
    bool listShown = false;
    bool chatShown = false;
    uint32_t dockSide = 0;
    uint32_t dockOffset = 0;
};

// The stored layout within the work area (screen coordinates).
ZCLoadedLayout ZCReadStoredLayout(const ZCLayoutKeys& stored, const ZCStartChoices& start,
                                  const BCRect& work);

// A frame's layout now: its sizes, its mode and panes, its window rectangle (screen
// coordinates), the handle tab's place, and the two room states that the statistics record.
struct ZCLayoutState {
    ZCPaneSizes sizes;
    bool floating = false;
    bool listShown = false;
    bool chatShown = false;
    BCRect window;
    uint32_t dockSide = 0;
    uint32_t dockOffset = 0;
    bool siteRoomLocked = false;
    bool domainDisplayed = false;
};

// The values a frame writes: the layout keys (plain or "New" alike) and the statistics
// counters of a closing frame.
struct ZCLayoutValues {
    ZCLayoutKeys keys;
    // Floating: the floating place and size taken from the window.
    ZCPaneSizes sizes;
    // Counters 11 to 15 and 28 of the statistics block.
    uint32_t chatHeightCounter = 0;
    uint32_t listWidthCounter = 0;
    uint32_t floatDimensionCounter = 0;
    uint32_t dockCounter = 0;
    uint32_t siteLockedCounter = 0;
    uint32_t domainShownCounter = 0;
};
ZCLayoutValues ZCLayoutToSave(const ZCLayoutState& state);
