// The handle tab's arithmetic, apart from its windows: which edge of the reference window the
// tab sits on and where along it, the anchor that puts it back there, the shifts the frame asks
// for, the two animation lanes (one per room) and where the button draws its parts for each
// edge. Coordinates are the reference window's client coordinates unless a name says otherwise.
#pragma once

#include "BCLayoutGeometry.h"

#include <cstdint>

// The edge the tab was placed on (0 before the first placement).
enum : uint16_t {
    kZCTabNoSide = 0,
    kZCTabLeftSide = 1,
    kZCTabRightSide = 2,
    kZCTabTopSide = 3,
    kZCTabBottomSide = 4,
};

// The orientation: which faces and shapes the tab shows; the frame stores it as its dock side.
enum : int32_t {
    kZCTabFacesRight = 0,
    kZCTabFacesLeft = 1,
    kZCTabFacesBottom = 2,
    kZCTabFacesTop = 3,
};

// The tab's sizes: the side edges' faces, the bottom face, the expanded top face, and the drawing
// the button paints into.
constexpr int32_t kZCTabSideWidth = 66;
constexpr int32_t kZCTabSideHeight = 38;
constexpr int32_t kZCTabBottomWidth = 63;
constexpr int32_t kZCTabBottomHeight = 28;
constexpr int32_t kZCTabExpandedWidth = 66;
constexpr int32_t kZCTabDrawWidth = 66;
constexpr int32_t kZCTabDrawHeight = 38;
// A coordinate beyond every far edge: an anchor there makes the diagonals pick that edge.
constexpr int32_t kZCTabBeyond = 10000;

// The top face's width at a lane step (0 to 6; others as the nearest).
int32_t ZCTabTopWidth(int32_t step);

// Where a placement puts the tab: its top-left corner, its edge, the orientation and the offset
// along the edge (the tab's x or y plus the grab point's).
struct ZCTabPlace {
    BCPoint topLeft;
    uint16_t side = kZCTabNoSide;
    int32_t orientation = kZCTabFacesTop;
    int32_t offset = 0;
};

// The tab held at grab (button client coordinates) with that point at anchor, in a reference
// client area width x height; topWidth is the top face's width now. The edge is the one the
// anchor is nearest to by the two diagonals (a point on a diagonal counts as below it); along
// the edge the tab stays inside the area.
ZCTabPlace ZCPlaceTab(BCPoint anchor, BCPoint grab, int32_t width, int32_t height,
                      int32_t topWidth);

// The anchor that puts a placed tab back on its side at the offset: beyond that edge across it,
// the offset along it.
BCPoint ZCTabSideAnchor(uint16_t side, int32_t offset);
// Before the first placement only the coordinate across the stored orientation's edge is
// replaced (screen coordinates); the other stays where the frame put it.
BCPoint ZCTabOrientationAnchor(int32_t orientation, BCPoint anchor);

// The offset after the user-list pane was shown (listWidth) or hidden (0: the saved width goes):
// only along the top and bottom edges, which the pane pushes.
int32_t ZCTabShiftForListPane(uint16_t side, int32_t offset, int32_t listWidth,
                              int32_t savedListWidth);
// The offset moved by dx along the top and bottom edges, by dy along the others.
int32_t ZCTabShiftOffset(uint16_t side, int32_t offset, int32_t dx, int32_t dy);

// One room's animation lane: the shapes it runs through and the timer that steps it.
enum class ZCLaneKind : int32_t { Idle = 0, Nudge = 1, Connecting = 2, Joined = 3, Offline = 4 };

constexpr uint32_t kZCLanePeriod = 100;         // ms between two steps
constexpr uint32_t kZCLaneExpandedPeriod = 300; // the expanded connecting animation

struct ZCTabLane {
    ZCLaneKind kind = ZCLaneKind::Idle;
    int32_t step = 0;
    bool expanded = false;
    bool reverse = false;
    uint32_t period = 0; // the lane timer's period; 0 while it is stopped
};

// What a lane's change asks of the button besides repainting.
struct ZCLaneEffect {
    bool placeAgain = false;   // the tab's width changed: it is placed again
    bool grabToAnchor = false; // the grab point becomes the anchor (the tab grows around it)
    bool restartTimer = false; // the lane timer starts again at the lane's period
};

// The lane setters; each restarts the lane timer at 100 ms from step 0. Reconnecting is the
// connecting kind expanded at once.
ZCLaneEffect ZCLaneShow(ZCTabLane& lane, ZCLaneKind kind, bool reconnecting = false);
// One tick of the lane timer; a stopped timer has period 0 afterwards.
ZCLaneEffect ZCLaneTick(ZCTabLane& lane);
// The window shape of the lane (5 while expanded) and the top face's width it takes.
int32_t ZCLaneShape(const ZCTabLane& lane);
int32_t ZCLaneTopWidth(const ZCTabLane& lane);

// Where the button draws, by orientation (its drawing's coordinates): the expanded lane's
// animation image and its first index in its list, the face's first index in its list and
// whether that is the list of the top and bottom faces, the hover mark, the digit counter, the
// event marker (its rectangle 12 x 12 from there) and the mark of a user alone in the room.
struct ZCTabLook {
    BCPoint animation;
    int32_t animationFirst;
    bool topBottomFaces;
    int32_t faceFirst;
    BCPoint hover;
    BCPoint counter;
    BCPoint marker;
    BCPoint alone;
};
constexpr int32_t kZCTabMarkerSize = 12;
// The look of an orientation (0 to 3; others as the top edge).
const ZCTabLook& ZCTabLookOf(int32_t orientation);
