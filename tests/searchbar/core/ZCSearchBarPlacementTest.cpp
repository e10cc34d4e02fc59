#include "SearchHostText.h"
#include "ZCRecentSearches.h"
#include "ZCSearchBarLayout.h"
#include "ZCSearchBarPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ZCSearchBarPlacement, EncodesTheThreeRegistryValues) {
    ZCSearchBarSettings settings;
    settings.width = 458;
    settings.autoSubmit = true;
    settings.left = -5;
    settings.top = 300;
    settings.snappedEdge = kZCEdgeTop;
    settings.dockingEnabled = true;
    EXPECT_EQ(EncodeSizeAndZOrder(settings), 0xF0FF01CAu);
    EXPECT_EQ(EncodeWindowPos(settings), 0x012C0000u) << "negative coordinates are kept as 0";
    EXPECT_EQ(EncodeDockedState(settings), 0xFFFFFF01u);

    settings.alwaysOnTop = false;
    settings.subjectOnly = true;
    settings.autoSubmit = false;
    settings.dockAbove = false;
    settings.shown = false;
    settings.dockingEnabled = false;
    settings.snappedEdge = kZCEdgeBottom;
    settings.left = 70000;
    EXPECT_EQ(EncodeSizeAndZOrder(settings), 0x0F0001CAu);
    EXPECT_EQ(EncodeWindowPos(settings), 0x012CFFFFu);
    EXPECT_EQ(EncodeDockedState(settings), 0x00000002u);
}

TEST(ZCSearchBarPlacement, DecodesWhatWasSaved) {
    struct {
        uint32_t size, position, docked;
        int width, left, top, edge;
        bool onTop, subjectOnly, autoSubmit, above, shown, docking;
        int resume;
    } cases[] = {
        {0xF0FF01CA, 0x012C0064, 0xFFFFFF01, 458, 100, 300, 1, true, false, true, true, true, true,
         kZCResumeAbove},
        {0x0F000500, 0x00000000, 0xFF000002, 1280 * 2 / 3, 0, 0, 2, false, true, false, false,
         false, true, kZCResumeBelow},
        {0x00000258, 0xFFFF0000, 0x00FFFF07, 600, 0, 0xFFFF, 0, false, false, false, true, true,
         false, 0},
    };
    for (const auto& c : cases) {
        ZCSearchBarSettings s;
        DecodeSizeAndZOrder(c.size, 1280, s);
        DecodeWindowPos(c.position, s);
        DecodeDockedState(c.docked, s);
        EXPECT_EQ(s.width, c.width) << std::hex << c.size;
        EXPECT_EQ(s.left, c.left) << std::hex << c.position;
        EXPECT_EQ(s.top, c.top) << std::hex << c.position;
        EXPECT_EQ(s.snappedEdge, c.edge) << std::hex << c.docked;
        EXPECT_EQ(s.alwaysOnTop, c.onTop) << std::hex << c.size;
        EXPECT_EQ(s.subjectOnly, c.subjectOnly) << std::hex << c.size;
        EXPECT_EQ(s.autoSubmit, c.autoSubmit) << std::hex << c.size;
        EXPECT_EQ(s.dockAbove, c.above) << std::hex << c.docked;
        EXPECT_EQ(s.shown, c.shown) << std::hex << c.docked;
        EXPECT_EQ(s.dockingEnabled, c.docking) << std::hex << c.docked;
        EXPECT_EQ(s.resumeSide, c.resume) << std::hex << c.docked;
    }
}

TEST(ZCSearchBarPlacement, FirstPlacementAndEdgeStrips) {
    EXPECT_EQ(CursorBarRect(300, 300, 1280), (ZCRect{186, 291, 644, 327}));
    EXPECT_EQ(CursorBarRect(1180, 40, 1280), (ZCRect{822, 31, 1280, 67})) << "near the right edge";
    EXPECT_EQ(CursorBarRect(936, 40, 1280), (ZCRect{822, 31, 1280, 67}));
    EXPECT_EQ(CursorBarRect(935, 40, 1280), (ZCRect{821, 31, 1279, 67}));
    ZCSearchBarSettings saved;
    saved.left = 20;
    saved.top = 30;
    saved.width = 500;
    EXPECT_EQ(SavedBarRect(saved), (ZCRect{20, 30, 520, 66}));
    const ZCRect screen = {0, 20, 1280, 1000};
    EXPECT_EQ(EdgeStrip(screen, kZCEdgeTop), (ZCRect{0, 20, 1280, 56}));
    EXPECT_EQ(EdgeStrip(screen, kZCEdgeBottom), (ZCRect{0, 964, 1280, 1000}));
}

TEST(ZCSearchBarLayout, TheSearchPartFollowsTheCombos) {
    ZCSearchBarMetrics metrics;
    PlaceGroupCombo(metrics, 100, false);
    EXPECT_EQ(metrics.searchX, 228);
    ZCSearchBarLayout layout = LayOutSearchBar(450, metrics, false, false);
    EXPECT_EQ(layout.forLabel.left, 226) << "group width + 126";
    EXPECT_EQ(layout.field, (ZCRect{251, 5, 251 + 450 - 66 - 228, 181}));
    EXPECT_EQ(layout.go, (ZCRect{412, 5, 435, 26}));
    EXPECT_EQ(layout.close, (ZCRect{440, 9, 450, 18}));

    PlaceGroupCombo(metrics, 100, true);
    PlaceToolCombo(metrics, 90);
    EXPECT_EQ(metrics.toolX, 228);
    EXPECT_EQ(metrics.searchX, 228 + 90 + 5);
    layout = LayOutSearchBar(450, metrics, true, true);
    EXPECT_EQ(layout.field.left, 79) << "subject only";
    EXPECT_EQ(layout.field.Width(), 450 - 66 - 56);
    EXPECT_EQ(layout.searchLabel.Width(), 40) << "compact";
    EXPECT_EQ(layout.forLabel.left, metrics.searchX);
}

TEST(ZCRecentSearches, ReadsTheHostsListWithinItsBounds) {
    std::string longText(300, 'x');
    // A text with no end within the field's limit: nothing past the limit is read.
    std::vector<char> unterminated(kZCSearchTextLimit, 'u');
    const char* items[] = {"cats", nullptr, longText.c_str(), unterminated.data()};
    ZCRecentSearchesLayout list = {nullptr, items, 4};
    const std::vector<std::string> texts = ReadRecentSearches(&list);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "cats");
    EXPECT_EQ(texts[1], std::string(kZCSearchTextLimit, 'x'));
    EXPECT_EQ(texts[2], std::string(kZCSearchTextLimit, 'u'));

    ZCRecentSearchesLayout negative = {nullptr, items, -1};
    ZCRecentSearchesLayout noItems = {nullptr, nullptr, 3};
    EXPECT_TRUE(ReadRecentSearches(&negative).empty());
    EXPECT_TRUE(ReadRecentSearches(&noItems).empty());
    EXPECT_TRUE(ReadRecentSearches(nullptr).empty());
    EXPECT_EQ(FieldText(nullptr), "");
}

// What the host's list lends (the class library's vector) is what the bar reads.
TEST(ZCRecentSearches, ReadsWhatTheHostLends) {
    using Texts = std::vector<std::string>;
    const struct {
        const char* what;
        Texts lent;
        Texts read;
    } cases[] = {
        {"texts in order", {"cats", "dogs", "owls"}, {"cats", "dogs", "owls"}},
        {"no texts", {}, {}},
        {"an empty text", {"", "x"}, {"", "x"}},
        {"a text over the field's limit",
         {std::string(300, 'y')},
         {std::string(kZCSearchTextLimit, 'y')}},
        {"more texts than the list's first array holds", Texts(9, "again"), Texts(9, "again")},
    };
    for (const auto& c : cases) {
        const SearchHostRecentList list(c.lent);
        EXPECT_EQ(ReadRecentSearches(static_cast<const ZCRecentSearchesLayout*>(list.Address())),
                  c.read)
            << c.what;
    }
}

} // namespace
