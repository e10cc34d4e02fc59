// The floating bar's geometry beside browsers and at screen edges, dragging and sizing it, and
// the search-text record that any program may send the bar's window.
#include "ZCSearchBarDocking.h"
#include "ZCSearchTextRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const ZCRect kWork = {0, 0, 1280, 994};
const ZCRect kBrowser = {100, 200, 900, 700};

TEST(ZCSearchBarDocking, TheBarSpansItsBrowserOrTheWorkAreasEdge) {
    const ZCBarOffsets none;
    const ZCBarOffsets frame = DecodeBarOffsets(0x0028001E); // 30 to the left, 40 below
    EXPECT_EQ(frame.x, 30);
    EXPECT_EQ(frame.y, 40);
    EXPECT_EQ(BarBesideBrowser(kBrowser, true, none), (ZCRect{100, 164, 900, 200}));
    EXPECT_EQ(BarBesideBrowser(kBrowser, false, none), (ZCRect{100, 700, 900, 736}));
    EXPECT_EQ(BarBesideBrowser(kBrowser, true, frame), (ZCRect{70, 164, 900, 200}));
    EXPECT_EQ(BarBesideBrowser(kBrowser, false, frame), (ZCRect{70, 740, 900, 776}));

    EXPECT_EQ(BarStripOfWorkArea(kWork, true), (ZCRect{0, 0, 1280, 36}));
    EXPECT_EQ(BarStripOfWorkArea(kWork, false), (ZCRect{0, 958, 1280, 994}));
    EXPECT_EQ(BrowserRestOfWorkArea(kWork, true, none), (ZCRect{0, 36, 1280, 994}));
    EXPECT_EQ(BrowserRestOfWorkArea(kWork, false, frame), (ZCRect{30, 0, 1280, 918}));
    EXPECT_EQ(WorkAreaGivenBack(kWork, frame), (ZCRect{30, 0, 1280, 954}));

    EXPECT_EQ(EncodeDockedPlacement(true), 0x00240001u);
    EXPECT_EQ(EncodeDockedPlacement(false), 0x00240002u);
    EXPECT_FALSE(BarApartFromBrowser({100, 164, 900, 200}, kBrowser, true));
    EXPECT_TRUE(BarApartFromBrowser({100, 100, 900, 136}, kBrowser, true));
    EXPECT_FALSE(BarApartFromBrowser({100, 700, 900, 736}, kBrowser, false));
    EXPECT_TRUE(BarApartFromBrowser({100, 710, 900, 746}, kBrowser, false));
}

TEST(ZCSearchBarDocking, WidthsThatGiveTheSearchFieldItsRoom) {
    ZCSearchBarMetrics metrics;
    metrics.searchX = 300;
    EXPECT_EQ(BarWidthForField(80, metrics, true), 202);
    EXPECT_EQ(BarWidthForField(80, metrics, false), 300 + 146);
    EXPECT_EQ(DockedBarWidth(metrics, true), 210);
    EXPECT_EQ(DockedBarWidth(metrics, false), 300 + 154);
    EXPECT_EQ(SearchFieldWidth(BarWidthForField(123, metrics, false), metrics, false), 123);

    const struct {
        int left, right;
        bool subjectOnly;
        ZCSizedBar sized;
    } cases[] = {
        {100, 600, false, {100, 500}},
        {100, 400, false, {100, 300 + 154}}, // the field would get 34: it gets 88
        {100, 250, true, {100, 210}},
        {600, 100, false, {600, 300 + 154}}, // crossed over
    };
    for (const auto& c : cases) {
        const ZCSizedBar sized = SizedBar(c.left, c.right, metrics, c.subjectOnly);
        EXPECT_EQ(sized.left, c.sized.left) << c.left << ".." << c.right;
        EXPECT_EQ(sized.width, c.sized.width) << c.left << ".." << c.right;
    }
    const ZCRect bar = {100, 50, 558, 86};
    const struct {
        int x, border;
    } borders[] = {{100, -1}, {103, -1}, {104, 0}, {554, 0}, {555, 1}, {557, 1}};
    for (const auto& b : borders)
        EXPECT_EQ(SizingBorderAt(b.x, bar), b.border) << b.x;
}

TEST(ZCSearchBarDocking, AWindowOffTheWorkAreaComesBackToItsCorner) {
    EXPECT_EQ(BackInsideWorkArea({-800, -100, -342, -64}, kWork),
              (ZCRect{1280 - 10 - 458, 994 - 10 - 36, 1280 - 10, 994 - 10}));
    EXPECT_EQ(BackInsideWorkArea({-300, 10, 158, 46}, kWork), (ZCRect{-300, 10, 158, 46}))
        << "partly inside: it stays";
}

TEST(ZCSearchBarDocking, DraggingSnapsToTheWorkAreasEdgesAndFreesAgain) {
    const ZCRect free = {200, 300, 658, 336};
    const ZCRect topStrip = {0, 0, 1280, 36};
    const ZCRect bottomStrip = {0, 958, 1280, 994};
    ZCBarDragState plain;
    plain.floatingWidth = 458;
    plain.offsetX = 50;
    plain.offsetY = 10;
    ZCBarDragState topReserved = plain;
    topReserved.reservedEdge = kZCEdgeTop;
    topReserved.reservedStrip = {0, 20, 1280, 56}; // below another application bar
    ZCBarDragState snappedTop = topReserved;
    snappedTop.snappedEdge = kZCEdgeTop;
    ZCBarDragState snappedBottom = plain;
    snappedBottom.snappedEdge = kZCEdgeBottom;
    const struct {
        const char* name;
        ZCBarDragState state;
        ZCRect window;
        int x, y;
        ZCRect moved;
        int edge;
        bool freshStrip, unsnapped;
    } cases[] = {
        {"free", plain, free, 400, 500, {350, 490, 808, 526}, kZCEdgeNone, false, false},
        {"to the top", plain, free, 400, 0, topStrip, kZCEdgeTop, true, false},
        {"above the top", plain, free, 400, -5, topStrip, kZCEdgeTop, true, false},
        {"to the bottom", plain, free, 400, 993, bottomStrip, kZCEdgeBottom, true, false},
        {"to a reserved top",
         topReserved,
         free,
         400,
         0,
         {0, 20, 1280, 56},
         kZCEdgeTop,
         false,
         false},
        {"free while a strip is reserved",
         topReserved,
         free,
         400,
         500,
         {171, 500, 629, 536},
         kZCEdgeNone,
         false,
         false},
        {"at the top still", snappedTop, topStrip, 400, 0, topStrip, kZCEdgeTop, false, false},
        {"away from the top",
         snappedTop,
         topStrip,
         400,
         1,
         {171, 1, 629, 37},
         kZCEdgeNone,
         false,
         true},
        {"at the bottom still", snappedBottom, bottomStrip, 400, 993, bottomStrip, kZCEdgeBottom,
         false, false},
        {"away from the bottom",
         snappedBottom,
         bottomStrip,
         400,
         992,
         {171, 992, 629, 1028},
         kZCEdgeNone,
         false,
         true},
    };
    for (const auto& c : cases) {
        const ZCBarDragStep step = DragBar(c.state, c.window, c.x, c.y, kWork, 1280);
        EXPECT_EQ(step.window, c.moved) << c.name;
        EXPECT_EQ(step.moved, !(c.moved == c.window)) << c.name;
        EXPECT_EQ(step.snappedEdge, c.edge) << c.name;
        EXPECT_EQ(step.freshStrip, c.freshStrip) << c.name;
        EXPECT_EQ(step.unsnapped, c.unsnapped) << c.name;
    }
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string data;
    for (int b : bytes)
        data += static_cast<char>(b);
    return data;
}

TEST(ZCSearchTextRecord, ReadsOnlyWhatWasSent) {
    const std::string hello = Bytes({1, 0, 0, 0, 6, 0, 'h', 'e', 'l', 'l', 'o', 0});
    const std::string longText(300, 'x');
    const struct {
        const char* name;
        std::string data;
        bool read;
        bool hasText;
        std::string text;
    } cases[] = {
        {"a text", hello, true, true, "hello"},
        {"no text", Bytes({0, 0, 0, 0}), true, false, ""},
        {"no text, whatever follows", Bytes({0, 0, 0, 0, 50}), true, false, ""},
        {"an empty text", Bytes({1, 0, 0, 0, 0, 0}), true, true, ""},
        {"a text without its NUL", Bytes({1, 0, 0, 0, 2, 0, 'h', 'i'}), true, true, "hi"},
        {"a text with a NUL inside", Bytes({2, 0, 0, 0, 4, 0, 'a', 0, 'b', 0}), true, true, "a"},
        {"a long text", WriteSearchTextRecord({true, longText}), true, true, std::string(255, 'x')},
        {"shorter than its flag", Bytes({1, 0, 0}), false, false, ""},
        {"shorter than a flag of none", Bytes({0, 0, 0}), false, false, ""},
        {"no room for the length", Bytes({1, 0, 0, 0, 6}), false, false, ""},
        {"shorter than it announces", Bytes({1, 0, 0, 0, 50, 0, 'h', 'e', 'l', 'l', 'o', 0}), false,
         false, ""},
        {"a length no writer makes", Bytes({1, 0, 0, 0, 0, 0x80}), false, false, ""},
    };
    for (const auto& c : cases) {
        ZCSearchTextRecord record;
        record.text = "before";
        ASSERT_EQ(ReadSearchTextRecord(c.data.data(), c.data.size(), record), c.read) << c.name;
        if (!c.read) {
            EXPECT_EQ(record.text, "before") << c.name << ": untouched";
            continue;
        }
        EXPECT_EQ(record.hasText, c.hasText) << c.name;
        EXPECT_EQ(record.text, c.text) << c.name;
    }
    ZCSearchTextRecord record;
    EXPECT_FALSE(ReadSearchTextRecord(nullptr, 12, record));
    EXPECT_EQ(WriteSearchTextRecord({true, "hello"}), hello);
}

} // namespace
