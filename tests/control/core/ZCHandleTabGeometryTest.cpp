// The handle tab's arithmetic: the edge the diagonals pick and the place along it, the anchor
// that puts a placed tab back on its edge, the shifts, and the lanes' runs of shapes.
#include "ZCHandleTabGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t W = 400;
constexpr int32_t H = 300;

TEST(HandleTabPlacement, TheDiagonalsPickTheEdgeAndTheTabStaysInsideAlongIt) {
    const struct {
        const char* name;
        BCPoint anchor, grab;
        int32_t topWidth;
        uint16_t side;
        int32_t orientation, x, y, offset;
    } cases[] = {
        {"lower half, middle",
         {200, 250},
         {10, 10},
         66,
         kZCTabBottomSide,
         kZCTabFacesBottom,
         190,
         H - 28,
         200},
        {"exact centre",
         {200, 150},
         {0, 0},
         66,
         kZCTabBottomSide,
         kZCTabFacesBottom,
         200,
         H - 28,
         200},
        {"bottom, beyond the right end",
         {380, 299},
         {5, 5},
         66,
         kZCTabBottomSide,
         kZCTabFacesBottom,
         W - 63,
         H - 28,
         W - 63 + 5},
        {"left half, middle", {20, 150}, {4, 8}, 66, kZCTabLeftSide, kZCTabFacesLeft, 0, 142, 150},
        {"left, above the top", {-50, -20}, {0, 0}, 66, kZCTabLeftSide, kZCTabFacesLeft, 0, 0, 0},
        {"right half, middle",
         {380, 150},
         {30, 8},
         66,
         kZCTabRightSide,
         kZCTabFacesRight,
         W - 66,
         142,
         150},
        {"top, middle", {200, 20}, {30, 8}, 66, kZCTabTopSide, kZCTabFacesTop, 170, 0, 200},
        {"top, beyond the right end at step 0",
         {390, -20},
         {0, 0},
         66,
         kZCTabTopSide,
         kZCTabFacesTop,
         W - 66,
         0,
         W - 66},
        {"top, beyond the right end at step 5",
         {390, -20},
         {0, 0},
         24,
         kZCTabTopSide,
         kZCTabFacesTop,
         W - 24,
         0,
         W - 24},
        {"top, before the left end",
         {-5, -100},
         {20, 5},
         66,
         kZCTabTopSide,
         kZCTabFacesTop,
         0,
         0,
         20},
    };
    for (const auto& c : cases) {
        const ZCTabPlace place = ZCPlaceTab(c.anchor, c.grab, W, H, c.topWidth);
        EXPECT_EQ(place.side, c.side) << c.name;
        EXPECT_EQ(place.orientation, c.orientation) << c.name;
        EXPECT_EQ(place.topLeft, BCPoint(c.x, c.y)) << c.name;
        EXPECT_EQ(place.offset, c.offset) << c.name;
    }
    // An area narrower than the tab puts it at the limit.
    EXPECT_EQ(ZCPlaceTab({30, 2}, {0, 0}, 50, 300, 66).topLeft, BCPoint(-16, 0));
}

TEST(HandleTabPlacement, PlacingAgainKeepsEveryEdgeAndItsOffsetAlsoAtTheCorners) {
    const struct {
        uint16_t side;
        int32_t offset;
        BCPoint topLeft;
    } cases[] = {
        {kZCTabLeftSide, 120, {0, 120}},
        {kZCTabLeftSide, 0, {0, 0}},
        {kZCTabLeftSide, 900, {0, H - 38}},
        {kZCTabRightSide, 120, {W - 66, 120}},
        {kZCTabRightSide, 0, {W - 66, 0}},
        {kZCTabTopSide, 150, {150, 0}},
        {kZCTabTopSide, 0, {0, 0}},
        {kZCTabTopSide, 900, {W - 66, 0}},
        {kZCTabBottomSide, 150, {150, H - 28}},
        {kZCTabBottomSide, 0, {0, H - 28}},
    };
    for (const auto& c : cases) {
        const ZCTabPlace place =
            ZCPlaceTab(ZCTabSideAnchor(c.side, c.offset), BCPoint(0, 0), W, H, 66);
        EXPECT_EQ(place.side, c.side) << c.side << " at " << c.offset;
        EXPECT_EQ(place.topLeft, c.topLeft) << c.side << " at " << c.offset;
    }
    // Before the first placement the stored orientation decides the edge.
    const struct {
        int32_t orientation;
        uint16_t side;
    } stored[] = {{kZCTabFacesRight, kZCTabRightSide},
                  {kZCTabFacesLeft, kZCTabLeftSide},
                  {kZCTabFacesBottom, kZCTabBottomSide},
                  {kZCTabFacesTop, kZCTabTopSide}};
    for (const auto& s : stored) {
        const BCPoint anchor = ZCTabOrientationAnchor(s.orientation, BCPoint(0, 0));
        EXPECT_EQ(ZCPlaceTab(anchor, BCPoint(0, 0), W, H, 66).side, s.side) << s.orientation;
    }
    EXPECT_EQ(ZCTabOrientationAnchor(kZCTabFacesTop, BCPoint(77, 55)).x, 77);
}

TEST(HandleTabPlacement, OnlyTheTopAndBottomEdgesFollowTheListPane) {
    EXPECT_EQ(ZCTabShiftForListPane(kZCTabTopSide, 100, 150, 0), 250);
    EXPECT_EQ(ZCTabShiftForListPane(kZCTabBottomSide, 250, 0, 150), 100);
    EXPECT_EQ(ZCTabShiftForListPane(kZCTabLeftSide, 100, 150, 0), 100);
    EXPECT_EQ(ZCTabShiftForListPane(kZCTabRightSide, 100, 0, 150), 100);
    EXPECT_EQ(ZCTabShiftOffset(kZCTabTopSide, 100, -30, 7), 70);
    EXPECT_EQ(ZCTabShiftOffset(kZCTabRightSide, 100, -30, 7), 107);
    EXPECT_EQ(ZCTabShiftOffset(kZCTabNoSide, 100, -30, 7), 100);
}

// The shapes a lane shows after each tick until its timer stops, with the ticks that placed the
// tab again.
struct LaneRun {
    std::vector<int32_t> shapes;
    std::vector<int> placed;
    int ticks = 0;
};

LaneRun RunLane(ZCTabLane& lane, int maxTicks) {
    LaneRun run;
    while (lane.period != 0 && run.ticks < maxTicks) {
        const ZCLaneEffect effect = ZCLaneTick(lane);
        ++run.ticks;
        if (effect.placeAgain)
            run.placed.push_back(run.ticks);
        run.shapes.push_back(ZCLaneShape(lane));
    }
    return run;
}

TEST(HandleTabLanes, ANudgeShrinksToTheNarrowestAndBackThenStops) {
    ZCTabLane lane;
    ZCLaneShow(lane, ZCLaneKind::Nudge);
    EXPECT_EQ(lane.period, kZCLanePeriod);
    const LaneRun run = RunLane(lane, 50);
    EXPECT_EQ(run.shapes, (std::vector<int32_t>{1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(lane.kind, ZCLaneKind::Idle);
    EXPECT_FALSE(lane.reverse);
}

TEST(HandleTabLanes, ConnectingShrinksThenAnimatesExpandedUntilJoinedBringsItBack) {
    ZCTabLane lane;
    EXPECT_FALSE(ZCLaneShow(lane, ZCLaneKind::Connecting).placeAgain);
    std::vector<int32_t> shapes;
    ZCLaneEffect effect;
    for (int tick = 0; tick < 5; ++tick) {
        effect = ZCLaneTick(lane);
        shapes.push_back(ZCLaneShape(lane));
        EXPECT_FALSE(effect.placeAgain) << tick;
    }
    EXPECT_EQ(shapes, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    effect = ZCLaneTick(lane);
    EXPECT_TRUE(lane.expanded);
    EXPECT_TRUE(effect.placeAgain);
    EXPECT_TRUE(effect.grabToAnchor);
    EXPECT_TRUE(effect.restartTimer);
    EXPECT_EQ(lane.period, kZCLaneExpandedPeriod);
    EXPECT_EQ(ZCLaneTopWidth(lane), 66);
    std::vector<int32_t> steps;
    for (int tick = 0; tick < 9; ++tick) {
        ZCLaneTick(lane);
        steps.push_back(lane.step);
    }
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 0, 1}));

    effect = ZCLaneShow(lane, ZCLaneKind::Joined);
    EXPECT_TRUE(effect.placeAgain);
    EXPECT_FALSE(lane.expanded);
    EXPECT_EQ(lane.step, 5);
    EXPECT_EQ(ZCLaneTopWidth(lane), 24);
    const LaneRun back = RunLane(lane, 50);
    EXPECT_EQ(back.shapes, (std::vector<int32_t>{4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(lane.kind, ZCLaneKind::Idle);
}

TEST(HandleTabLanes, ReconnectingExpandsAtOnceAndOfflineStaysNarrowest) {
    ZCTabLane lane;
    ZCLaneEffect effect = ZCLaneShow(lane, ZCLaneKind::Connecting, true);
    EXPECT_TRUE(lane.expanded);
    EXPECT_TRUE(effect.placeAgain);
    // Reconnecting again changes no width.
    EXPECT_FALSE(ZCLaneShow(lane, ZCLaneKind::Connecting, true).placeAgain);

    effect = ZCLaneShow(lane, ZCLaneKind::Offline);
    EXPECT_TRUE(effect.placeAgain);
    EXPECT_FALSE(lane.expanded);
    const LaneRun run = RunLane(lane, 50);
    EXPECT_EQ(run.shapes, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(lane.kind, ZCLaneKind::Offline);
    EXPECT_EQ(ZCLaneTopWidth(lane), 24);

    // Joined on a narrow lane that never expanded ends at the next tick.
    ZCTabLane plain;
    ZCLaneShow(plain, ZCLaneKind::Joined);
    EXPECT_EQ(RunLane(plain, 50).ticks, 1);
}

TEST(HandleTabLook, EachEdgeHasItsImagesAndPlaces) {
    EXPECT_FALSE(ZCTabLookOf(kZCTabFacesRight).topBottomFaces);
    EXPECT_EQ(ZCTabLookOf(kZCTabFacesLeft).faceFirst, 7);
    EXPECT_EQ(ZCTabLookOf(kZCTabFacesBottom).animationFirst, 16);
    EXPECT_EQ(ZCTabLookOf(kZCTabFacesTop).counter, BCPoint(42, 10));
    EXPECT_EQ(ZCTabLookOf(99).marker, ZCTabLookOf(kZCTabFacesTop).marker);
    const int32_t widths[] = {66, 58, 46, 38, 29, 24, 24};
    for (int32_t step = 0; step < 7; ++step)
        EXPECT_EQ(ZCTabTopWidth(step), widths[step]) << step;
}

} // namespace
