#include "BCLayoutGeometry.h"
#include "BCMenuBanner.h"

#include <gtest/gtest.h>

namespace {

BCRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) {
    BCRect rect;
    rect.left = l;
    rect.top = t;
    rect.right = r;
    rect.bottom = b;
    return rect;
}

std::string Text(const BCRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST(BCLayoutPlace, AnchorsMoveOrStretchTheEdgesByTheChange) {
    const BCRect child = Rect(10, 20, 50, 40);
    struct Case {
        uint32_t flags;
        BCRect expected;
    } cases[] = {
        {0, Rect(10, 20, 50, 40)},  // stays
        {3, Rect(10, 20, 50, 40)},  // left and top alone decide nothing
        {4, Rect(50, 20, 90, 40)},  // moves right, same width
        {5, Rect(10, 20, 90, 40)},  // stretches
        {8, Rect(10, 50, 50, 70)},  // moves down
        {9, Rect(10, 50, 50, 70)},  // keeps x, moves down
        {12, Rect(50, 50, 90, 70)}, // moves with the bottom-right corner
        {13, Rect(10, 50, 90, 70)}, // stretches across, moves down
        {15, Rect(10, 20, 90, 70)}, // stretches both ways
        {7, Rect(10, 20, 90, 40)},  // stretches across, keeps top and bottom
    };
    for (const Case& c : cases) {
        BCLayoutRule rule;
        rule.flags = c.flags;
        rule.recorded = child;
        EXPECT_EQ(Text(BCLayoutPlace(rule, child, BCPoint(40, 30), BCPoint(40, 30))),
                  Text(c.expected))
            << "flags " << c.flags;
    }
}

TEST(BCLayoutPlace, FactorsPlaceAgainstTheRecordedRectangleAndTruncateTowardZero) {
    const BCRect recorded = Rect(10, 10, 30, 20);
    struct Case {
        const char* name;
        uint32_t flags;
        double left, width, top, height;
        BCPoint change, extra;
        BCRect present, expected;
    } cases[] = {
        {"left share, shrinking", 0, 0.5, 0, 0, 0, {-3, 0}, {-3, 0}, recorded, Rect(8, 10, 28, 20)},
        {"left share, growing", 0, 0.5, 0, 0, 0, {3, 0}, {3, 0}, recorded, Rect(11, 10, 31, 20)},
        {"width share overrides the right anchor",
         4,
         0,
         0.25,
         0,
         0,
         {8, 0},
         {8, 0},
         recorded,
         Rect(18, 10, 40, 20)},
        {"left share keeps the right anchor's edge",
         4,
         0.5,
         0,
         0,
         0,
         {8, 0},
         {8, 0},
         recorded,
         Rect(14, 10, 38, 20)},
        {"top and height shares",
         0,
         0,
         0,
         0.5,
         0.5,
         {0, 5},
         {0, 5},
         recorded,
         Rect(10, 12, 30, 24)},
        {"shares see the extra size, anchors the change",
         12,
         0.5,
         0,
         0,
         0,
         {2, 2},
         {10, 0},
         Rect(40, 40, 60, 50),
         Rect(15, 42, 62, 52)},
    };
    for (const Case& c : cases) {
        BCLayoutRule rule;
        rule.flags = c.flags;
        rule.recorded = recorded;
        rule.leftFactor = c.left;
        rule.widthFactor = c.width;
        rule.topFactor = c.top;
        rule.heightFactor = c.height;
        EXPECT_EQ(Text(BCLayoutPlace(rule, c.present, c.change, c.extra)), Text(c.expected))
            << c.name;
    }
}

TEST(BCLayoutPlace, WildFactorsStayInRange) {
    BCLayoutRule rule;
    rule.recorded = Rect(0, 0, 10, 10);
    rule.leftFactor = 1e300;
    BCRect r = BCLayoutPlace(rule, rule.recorded, BCPoint(1, 0), BCPoint(1000, 0));
    EXPECT_EQ(r.left, INT32_MAX);
}

TEST(BCLayoutSizing, ResizeReportsTheChangeAndRecordsTheSize) {
    BCLayoutSizing sizing(100, 80, BCBox(BCPoint(0, 0), BCPoint(1280, 1024)));
    sizing.SetReference(Rect(0, 0, 100, 80));
    BCLayoutSizing::Step same = sizing.BeginResize(100, 80);
    EXPECT_FALSE(same.move);
    EXPECT_EQ(same.change, BCPoint(0, 0));
    BCLayoutSizing::Step grown = sizing.BeginResize(140, 90);
    EXPECT_TRUE(grown.move);
    EXPECT_EQ(grown.change, BCPoint(40, 10));
    EXPECT_EQ(grown.extra, BCPoint(40, 10));
    EXPECT_EQ(sizing.CurrentSize(), BCPoint(140, 90));
    BCLayoutSizing::Step shrunk = sizing.BeginResize(120, 90);
    EXPECT_EQ(shrunk.change, BCPoint(-20, 0));
    EXPECT_EQ(shrunk.extra, BCPoint(20, 10)) << "extra is against the reference";
}

TEST(BCLayoutSizing, SetSizeGrowsTheLimitsAndTheReference) {
    BCLayoutSizing sizing(0, 0, BCBox(BCPoint(0, 0), BCPoint(1280, 1024)));
    sizing.SetReference(Rect(0, 0, 0, 0));
    EXPECT_EQ(sizing.SetSize(300, 200), BCPoint(300, 200));
    EXPECT_EQ(sizing.MinTrackBox().XExtent(), 300);
    EXPECT_EQ(sizing.MinTrackBox().YExtent(), 200);
    EXPECT_EQ(sizing.MaxTrackBox().XExtent(), 1580);
    EXPECT_EQ(sizing.MaxTrackBox().YExtent(), 1224);
    EXPECT_EQ(Text(sizing.Reference()), Text(Rect(0, 0, 300, 200)));
    EXPECT_EQ(sizing.SetSize(300, 200), BCPoint(0, 0)) << "the same size changes nothing";
    EXPECT_EQ(sizing.MinTrackBox().XExtent(), 300);
    EXPECT_FALSE(sizing.BeginResize(300, 200).move);
}

TEST(BCLayoutSizing, TrackWidthsAndHeightsMakeBoxesFromTheOrigin) {
    BCLayoutSizing sizing(0, 0, BCBox(BCPoint(-10, -20), BCPoint(1270, 1004)));
    sizing.SetMinTrackBox(BCBox(BCPoint(5, 6), BCPoint(50, 60)));
    sizing.SetMinTrackWidth(100);
    EXPECT_EQ(sizing.MinTrackBox(), BCBox(BCPoint(105, 54)));
    sizing.SetMinTrackHeight(70);
    EXPECT_EQ(sizing.MinTrackBox(), BCBox(BCPoint(105, 70)));
    sizing.SetMaxTrackWidth(900);
    EXPECT_EQ(sizing.MaxTrackBox(), BCBox(BCPoint(890, 1024)));
    sizing.SetMaxTrackHeight(700);
    EXPECT_EQ(sizing.MaxTrackBox(), BCBox(BCPoint(890, 700)));
}

TEST(BCLayoutSizing, ClampedBoxesHoldTheMinimumAndLieInTheMaximum) {
    BCLayoutSizing sizing(0, 0, BCBox(BCPoint(0, 0), BCPoint(500, 400)));
    sizing.SetMinTrackBox(BCBox(BCPoint(100, 100), BCPoint(200, 200)));
    struct Case {
        const char* name;
        BCBox box, expected;
    } cases[] = {
        {"inside both", BCBox(BCPoint(50, 60), BCPoint(300, 250)),
         BCBox(BCPoint(50, 60), BCPoint(300, 250))},
        {"too small", BCBox(BCPoint(150, 150), BCPoint(160, 160)),
         BCBox(BCPoint(100, 100), BCPoint(200, 200))},
        {"too large", BCBox(BCPoint(-5, -5), BCPoint(600, 450)),
         BCBox(BCPoint(0, 0), BCPoint(500, 400))},
    };
    for (const Case& c : cases) {
        BCBox box = c.box;
        sizing.ClampBox(&box);
        EXPECT_EQ(box, c.expected) << c.name;
    }
    sizing.ClampBox(nullptr);
}

TEST(BCBox, BuiltFromCornersOrASizeAndAssignedSafely) {
    BCBox corners(BCPoint(1, 2), BCPoint(11, 32));
    EXPECT_EQ(corners.XExtent(), 10);
    EXPECT_EQ(corners.YExtent(), 30);
    BCBox size(BCPoint(7, 8));
    EXPECT_EQ(size, BCBox(BCPoint(0, 0), BCPoint(7, 8)));
    BCBox target = size;
    target.Assign(&corners);
    EXPECT_EQ(target, corners);
    target.Assign(nullptr);
    EXPECT_EQ(target, corners);
    target.Assign(&target);
    EXPECT_EQ(target, corners);
    EXPECT_EQ(BCMakePoint(3, 4), BCPoint(3, 4));
    EXPECT_EQ(BCPoint(), BCPoint(0, 0));
}

TEST(BCComputeBannerSlice, ItemsTakeTheirRowsFromTheBannerBottomAligned) {
    // A banner 60 rows tall in menus of 18-row items.
    struct Case {
        const char* name;
        int menuHeight, bannerHeight, heightField, top, bottom;
        BCBannerSlice expected;
    } cases[] = {
        {"menu shorter than the banner: the bottom rows", 54, 60, 60, 0, 18, {0, 6, 18}},
        {"last item of a short menu", 54, 60, 60, 36, 54, {0, 42, 18}},
        {"item above the band: black", 90, 60, 18, 0, 18, {18, 0, 0}},
        {"item reaching into the band", 90, 60, 18, 20, 38, {10, 0, 8}},
        {"item inside the band", 90, 60, 18, 54, 72, {0, 24, 18}},
        {"item exactly as tall as the band", 18, 18, 18, 0, 18, {0, 0, 18}},
    };
    for (const Case& c : cases) {
        BCBannerSlice slice =
            BCComputeBannerSlice(c.menuHeight, c.bannerHeight, c.heightField, c.top, c.bottom);
        EXPECT_EQ(slice.blackRows, c.expected.blackRows) << c.name;
        EXPECT_EQ(slice.sourceY, c.expected.sourceY) << c.name;
        EXPECT_EQ(slice.copiedRows, c.expected.copiedRows) << c.name;
    }
}

} // namespace
