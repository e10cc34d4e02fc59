#include "ZCHandleTabGeometry.h"

#include <algorithm>

namespace {

constexpr int32_t kTopWidths[] = {66, 58, 46, 38, 29, 24, 24};
constexpr int32_t kLastStep = 6;
// The shapes run down to 5 while a lane shrinks, and the expanded animation has 8 images.
constexpr int32_t kShrunkStep = 5;
constexpr int32_t kAnimationImages = 8;

int32_t Clamp(int32_t value, int32_t limit) {
    // Below 0 first, then above the limit: an area narrower than the tab puts it at the limit.
    return std::min(std::max(value, 0), limit);
}

bool IsAlongTopOrBottom(uint16_t side) {
    return side == kZCTabTopSide || side == kZCTabBottomSide;
}

const ZCTabLook kLooks[] = {
    // right edge
    {{40, 0}, 0, false, 0, {41, 9}, {9, 13}, {25, 13}, {9, 15}},
    // left edge
    {{0, 0}, 8, false, 7, {1, 9}, {41, 13}, {25, 13}, {27, 15}},
    // bottom edge
    {{22, 0}, 16, true, 0, {3, 2}, {42, 6}, {27, 6}, {29, 8}},
    // top edge
    {{22, 0}, 24, true, 7, {2, 6}, {42, 10}, {26, 10}, {28, 12}},
};

} // namespace

int32_t ZCTabTopWidth(int32_t step) {
    return kTopWidths[std::min(std::max(step, 0), kLastStep)];
}

ZCTabPlace ZCPlaceTab(BCPoint anchor, BCPoint grab, int32_t width, int32_t height,
                      int32_t topWidth) {
    ZCTabPlace place;
    BCPoint p(anchor.x - grab.x, anchor.y - grab.y);
    const double slope = static_cast<double>(height) / static_cast<double>(width);
    const bool belowMain = anchor.y >= slope * anchor.x;
    const bool belowOther = anchor.y >= height - slope * anchor.x;
    if (belowMain && belowOther) {
        place.side = kZCTabBottomSide;
        place.orientation = kZCTabFacesBottom;
        p.x = Clamp(p.x, width - kZCTabBottomWidth);
        p.y = height - kZCTabBottomHeight;
        place.offset = p.x + grab.x;
    } else if (belowMain) {
        place.side = kZCTabLeftSide;
        place.orientation = kZCTabFacesLeft;
        p.y = Clamp(p.y, height - kZCTabSideHeight);
        p.x = 0;
        place.offset = p.y + grab.y;
    } else if (belowOther) {
        place.side = kZCTabRightSide;
        place.orientation = kZCTabFacesRight;
        p.y = Clamp(p.y, height - kZCTabSideHeight);
        p.x = width - kZCTabSideWidth;
        place.offset = p.y + grab.y;
    } else {
        place.side = kZCTabTopSide;
        place.orientation = kZCTabFacesTop;
        p.x = Clamp(p.x, width - topWidth);
        p.y = 0;
        place.offset = p.x + grab.x;
    }
    place.topLeft = p;
    return place;
}

// Beyond the near edges too: an anchor on the near edge itself lies on a diagonal at the
// corner, which would hand a tab at the start of the top edge to the left edge.
BCPoint ZCTabSideAnchor(uint16_t side, int32_t offset) {
    switch (side) {
    case kZCTabLeftSide:
        return BCPoint(-kZCTabBeyond, offset);
    case kZCTabRightSide:
        return BCPoint(kZCTabBeyond, offset);
    case kZCTabTopSide:
        return BCPoint(offset, -kZCTabBeyond);
    default:
        return BCPoint(offset, kZCTabBeyond);
    }
}

BCPoint ZCTabOrientationAnchor(int32_t orientation, BCPoint anchor) {
    switch (orientation) {
    case kZCTabFacesRight:
        anchor.x = kZCTabBeyond;
        break;
    case kZCTabFacesLeft:
        anchor.x = -kZCTabBeyond;
        break;
    case kZCTabFacesBottom:
        anchor.y = kZCTabBeyond;
        break;
    default:
        anchor.y = -kZCTabBeyond;
        break;
    }
    return anchor;
}

int32_t ZCTabShiftForListPane(uint16_t side, int32_t offset, int32_t listWidth,
                              int32_t savedListWidth) {
    if (!IsAlongTopOrBottom(side))
        return offset;
    return listWidth != 0 ? offset + listWidth : offset - savedListWidth;
}

int32_t ZCTabShiftOffset(uint16_t side, int32_t offset, int32_t dx, int32_t dy) {
    if (side == kZCTabNoSide)
        return offset;
    return IsAlongTopOrBottom(side) ? offset + dx : offset + dy;
}

ZCLaneEffect ZCLaneShow(ZCTabLane& lane, ZCLaneKind kind, bool reconnecting) {
    ZCLaneEffect effect;
    lane.kind = kind;
    lane.step = 0;
    lane.period = kZCLanePeriod;
    effect.restartTimer = true;
    switch (kind) {
    case ZCLaneKind::Nudge:
        lane.reverse = false;
        [[fallthrough]];
    case ZCLaneKind::Offline:
        if (lane.expanded) {
            lane.expanded = false;
            effect.placeAgain = true;
        }
        break;
    case ZCLaneKind::Connecting:
        if (reconnecting && !lane.expanded) {
            lane.expanded = true;
            effect.placeAgain = true;
        } else if (!reconnecting && lane.expanded) {
            lane.expanded = false;
            effect.placeAgain = true;
        }
        break;
    case ZCLaneKind::Joined:
        // From the narrowest shape back to the full tab.
        if (lane.expanded) {
            lane.expanded = false;
            lane.step = kShrunkStep;
        }
        effect.placeAgain = true;
        break;
    case ZCLaneKind::Idle:
        break;
    }
    return effect;
}

ZCLaneEffect ZCLaneTick(ZCTabLane& lane) {
    ZCLaneEffect effect;
    auto stop = [&] {
        lane.reverse = false;
        lane.kind = ZCLaneKind::Idle;
        lane.period = 0;
    };
    switch (lane.kind) {
    case ZCLaneKind::Idle:
        lane.step = 0;
        if (lane.expanded) {
            lane.expanded = false;
            effect.placeAgain = true;
        }
        stop();
        break;
    case ZCLaneKind::Nudge:
        if (lane.step >= kShrunkStep) {
            lane.reverse = true;
            --lane.step;
        } else if (lane.step <= 0 && lane.reverse) {
            if (lane.expanded) {
                lane.expanded = false;
                effect.placeAgain = true;
            }
            stop();
        } else {
            lane.step += lane.reverse ? -1 : 1;
        }
        break;
    case ZCLaneKind::Connecting:
        if (!lane.expanded && lane.step >= kShrunkStep) {
            lane.step = 0;
            lane.expanded = true;
            lane.period = kZCLaneExpandedPeriod;
            effect.grabToAnchor = true;
            effect.placeAgain = true;
            effect.restartTimer = true;
        } else {
            lane.step = (lane.step + 1) % kAnimationImages;
        }
        break;
    case ZCLaneKind::Joined:
        lane.reverse = true;
        if (lane.expanded) {
            lane.step = kShrunkStep;
            lane.expanded = false;
            effect.placeAgain = true;
        } else if (lane.step <= 0) {
            stop();
        } else {
            --lane.step;
        }
        break;
    case ZCLaneKind::Offline:
        if (lane.step < kLastStep)
            ++lane.step;
        if (lane.step >= kLastStep)
            lane.period = 0; // the lane stays at the narrowest shape
        break;
    }
    return effect;
}

int32_t ZCLaneShape(const ZCTabLane& lane) {
    return lane.expanded ? kShrunkStep : std::min(std::max(lane.step, 0), kLastStep);
}

int32_t ZCLaneTopWidth(const ZCTabLane& lane) {
    return lane.expanded ? kZCTabExpandedWidth : ZCTabTopWidth(lane.step);
}

const ZCTabLook& ZCTabLookOf(int32_t orientation) {
    if (orientation < kZCTabFacesRight || orientation > kZCTabFacesTop)
        orientation = kZCTabFacesTop;
    return kLooks[orientation];
}
