// The search field's rules without windows: the widths the bar and its field take as the text,
// the combos and the mode change; the ticker and the bar's texts; the arrows through the recent
// searches; the options menu for each state of the bar; the address the host makes of a search.
#include "SearchHostText.h"
#include "SearchListFixture.h"
#include "ZCOptionsMenuPlan.h"
#include "ZCSearchBarLayout.h"
#include "ZCSearchField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ZCSearchBarMetrics MetricsAt(int searchX) {
    ZCSearchBarMetrics metrics;
    metrics.searchX = searchX;
    return metrics;
}

TEST(ZCSearchBarLayout, AFixedBarKeepsItsWidthAndAFreeOneFollowsItsField) {
    const struct {
        const char* name;
        int clientWidth, searchX;
        bool subjectOnly, mayWiden;
        int field, widenBy;
    } fixed[] = {
        {"room enough", 600, 228, false, true, 600 - 66 - 228, 0},
        {"too narrow, floating", 350, 228, false, true, 80, 80 - (350 - 66 - 228)},
        {"too narrow, in the host's window", 350, 228, false, false, 80, 0},
        {"subject only", 350, 228, true, true, 350 - 66 - 56, 0},
    };
    for (const auto& c : fixed) {
        const ZCFixedBarFit fit =
            FitFixedBar(c.clientWidth, MetricsAt(c.searchX), c.subjectOnly, c.mayWiden);
        EXPECT_EQ(fit.fieldWidth, c.field) << c.name;
        EXPECT_EQ(fit.widenBy, c.widenBy) << c.name;
    }
    EXPECT_EQ(FixedBarField(ZCRect{251, 5, 551, 181}, 300), (ZCRect{251, 5, 543, 93}))
        << "8 narrower, a drop-down of 88";

    const struct {
        const char* name;
        int barWidth, fieldWidth, searchX;
        int width;
    } free[] = {
        {"the combos grew: so does the bar", 458, 110, 290, 458 + 110 - (450 - 66 - 290)},
        {"the combos shrank", 458, 110, 200, 458 + 110 - (450 - 66 - 200)},
        {"a field below the minimum gets it", 458, 50, 228, 458 + 80 - (450 - 66 - 228)},
        {"wider than the screen: the bar stays", 1200, 1000, 228, 1200},
    };
    for (const auto& c : free)
        EXPECT_EQ(FreeBarWidth(c.barWidth, 450, c.fieldWidth, MetricsAt(c.searchX), false, 1280),
                  c.width)
            << c.name;
}

// A free bar that the screen cannot widen keeps its width; its field still gets the minimum.
TEST(ZCSearchBarLayout, TheFieldNeverGetsLessThanItsMinimum) {
    const struct {
        const char* name;
        int clientWidth, searchX;
        bool subjectOnly;
        int field;
    } cases[] = {
        {"room enough", 600, 228, false, 600 - 66 - 228}, {"just the minimum", 374, 228, false, 80},
        {"less than the minimum", 350, 228, false, 80},   {"nothing left", 1192, 1150, false, 80},
        {"subject only, narrow", 150, 228, true, 80},
    };
    for (const auto& c : cases) {
        const ZCSearchBarLayout layout =
            LayOutSearchBar(c.clientWidth, MetricsAt(c.searchX), false, c.subjectOnly);
        EXPECT_EQ(layout.field.Width(), c.field) << c.name;
        EXPECT_EQ(layout.field.left, c.subjectOnly ? 79 : c.searchX + 23) << c.name;
    }
    // The combos grew past the screen: the bar stays as wide as it is.
    EXPECT_EQ(FreeBarWidth(1200, 1192, 82, MetricsAt(1150), false, 1280), 1200);
}

TEST(ZCSearchBarLayout, AFreeBarGrowsWithTheTextAndShrinksToItsNaturalWidth) {
    // A bar 458 wide (450 inside its frame) whose field is 156 wide.
    const ZCSearchBarMetrics metrics = MetricsAt(228);
    const struct {
        const char* name;
        int textWidth, barWidth, fieldWidth, natural;
        bool subjectOnly;
        int width;
    } cases[] = {
        {"a short text", 40, 458, 156, 458, false, 458},
        {"a text longer than the field", 300, 458, 156, 458, false, 458 + 300 - 156},
        {"deleted again", 0, 602, 300, 458, false, 458},
        {"no narrower than natural", 10, 458, 156, 500, false, 500},
        {"the field keeps its minimum", 0, 458, 156, 250, false, 382}, // 302 leaves it nothing
        {"never wider than the screen", 2000, 458, 156, 458, false, 1280},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedTextBarWidth(c.textWidth, c.barWidth, 8, c.fieldWidth, c.natural, metrics,
                                    c.subjectOnly, 1280),
                  c.width)
            << c.name;

    EXPECT_EQ(SubjectOnlyBarWidth(458, metrics, true, 1280), 458 - (228 - 56));
    EXPECT_EQ(SubjectOnlyBarWidth(286, metrics, false, 1280), 458);
    EXPECT_EQ(SubjectOnlyBarWidth(1200, metrics, false, 1280), 1200) << "no room to show it";
}

TEST(ZCSearchField, TheTickerMovesLeftOneCharacterPerTickAndEnds) {
    ZCSearchTicker ticker;
    std::string shown;
    EXPECT_FALSE(ticker.Tick(shown)) << "not started";
    ticker.Start("abc");
    const char* const expected[] = {"abc", "bc", "c"};
    for (const char* text : expected) {
        ASSERT_TRUE(ticker.Tick(shown));
        EXPECT_EQ(shown, text);
    }
    EXPECT_FALSE(ticker.Tick(shown)) << "used up";
    EXPECT_FALSE(ticker.Running());

    ticker.Start(std::string(2000, 'x'));
    ASSERT_TRUE(ticker.Tick(shown));
    EXPECT_EQ(shown.size(), kZCTickerTextLimit);
    ticker.Stop();
    EXPECT_FALSE(ticker.Tick(shown));
}

TEST(ZCSearchField, TextsOfTheBarNeverTakeATextFromOutsideAsTheirFormat) {
    const std::string launch = "...Launching search in %s... ";
    const struct {
        const char* name;
        std::string format;
        std::vector<std::string> args;
        size_t limit;
        std::string text;
    } cases[] = {
        {"a tool's name", launch, {"Alpha"}, 511, "...Launching search in Alpha... "},
        {"a name that looks like a format",
         launch,
         {"%s%n%x"},
         511,
         "...Launching search in %s%n%x... "},
        {"no name", launch, {}, 511, "...Launching search in ... "},
        {"a text without a place for it",
         "...Launching Web Search Help Page... ",
         {"Alpha"},
         511,
         "...Launching Web Search Help Page... "},
        {"cut",
         launch,
         {std::string(600, 'n')},
         511,
         "...Launching search in " + std::string(511 - 23, 'n')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatBarText(c.format, c.args, c.limit), c.text) << c.name;

    EXPECT_EQ(TipNamingTool("Press GO", "Alpha"), "Press GO [Alpha]");
    EXPECT_EQ(TipNamingTool("Press GO", ""), "Press GO");
    EXPECT_EQ(AddressOfText("word"), "http://www.word.com");
    EXPECT_EQ(AddressOfText(std::string(300, 'w')), "http://www." + std::string(255, 'w') + ".com")
        << "the field's limit";
}

TEST(ZCSearchField, TheArrowsWalkTheListRound) {
    const struct {
        int last, count;
        bool up;
        int index;
    } cases[] = {
        {-1, 3, false, 0}, {0, 3, false, 1}, {2, 3, false, 0},   {-1, 3, true, 2}, {0, 3, true, 2},
        {2, 3, true, 1},   {5, 3, false, 0}, {-1, 0, false, -1}, {0, 0, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrowStep(c.last, c.count, c.up), c.index)
            << c.last << " of " << c.count << (c.up ? " up" : " down");
}

// The plan as one line: ids, texts, checks, sub-menus in braces.
std::string Describe(const std::vector<ZCOptionsMenuItem>& plan) {
    std::string line;
    for (const ZCOptionsMenuItem& item : plan) {
        if (!line.empty())
            line += " | ";
        if (item.IsSeparator())
            line += "-";
        else if (!item.items.empty())
            line += item.text + " { " + Describe(item.items) + " }";
        else
            line += std::to_string(item.id) + (item.checked ? " *" : "") + " " + item.text;
    }
    return line;
}

TEST(ZCOptionsMenuPlan, OffersWhatTheBarCanDoWhereItIs) {
    const std::string commands = "45227 About Kiv Plix! | 45231 Web Search Help Page | - | 45226 "
                                 "New Search | 45230 Clear Recent Searches | 45229";
    const std::string middle = commands + " Auto Submit Query";
    auto docking = [](const char* notDocking, const char* top, const char* bottom) {
        return std::string("Docking To Browser { 45223") + notDocking + " Not Docking | 45225" +
               top + " Docking To Top | 45224" + bottom + " Docking To Bottom } | ";
    };
    ZCOptionsMenuState floating;
    ZCOptionsMenuState dockedBelow = floating;
    dockedBelow.dockedToBrowser = dockedBelow.dockingEnabled = true;
    dockedBelow.dockAbove = false;
    ZCOptionsMenuState minimizedBrowser = dockedBelow;
    minimizedBrowser.browserMinimized = true;
    ZCOptionsMenuState inTray = floating;
    inTray.hiddenInTray = true;
    inTray.alwaysOnTop = false;
    inTray.autoSubmit = true;
    ZCOptionsMenuState registered = floating;
    registered.mainProgramRegistered = true;
    ZCOptionsMenuState otherKind = floating;
    otherKind.browserKind = 2;
    ZCOptionsMenuState registeredDocked = registered;
    registeredDocked.dockedToBrowser = true;
    ZCOptionsMenuState embedded;
    embedded.floating = false;
    const struct {
        const char* name;
        ZCOptionsMenuState state;
        std::string menu;
    } cases[] = {
        {"floating, free", floating,
         "45222 * Always On Top | " + docking(" *", "", "") + "- | " + middle +
             " | - | 45221 Minimize | 45220 Close"},
        {"docked below", dockedBelow,
         docking("", "", " *") + "- | " + middle + " | - | 45221 Minimize | 45220 Close"},
        {"docked to a minimised browser", minimizedBrowser,
         docking("", "", " *") + "- | " + middle + " | - | 45228 Restore | 45220 Close"},
        {"in the tray", inTray,
         "45222 Always On Top | " + docking(" *", "", "") + "- | " + commands +
             " * Auto Submit Query | - | 45228 Restore | 45220 Close"},
        {"beside the main program", registered,
         "45222 * Always On Top | - | " + middle + " | - | 45221 Minimize | 45220 Close"},
        {"a host of another browser", otherKind,
         "45222 * Always On Top | - | " + middle + " | - | 45221 Minimize | 45220 Close"},
        {"nothing of placement to offer", registeredDocked,
         middle + " | - | 45221 Minimize | 45220 Close"},
        {"in the host's window", embedded, middle + " | - | 45220 Close"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(OptionsMenuPlan(c.state)), c.menu) << c.name;
}

TEST(SearchHostText, ASearchForAnyTextOpensTheToolsOwnPage) {
    const std::string tool = "http://alpha.test/?q=%s&lang=en";
    const struct {
        const char* name;
        std::string url, text, address;
    } cases[] = {
        {"a word", tool, "cats", "http://alpha.test/?q=cats&lang=en"},
        {"words and signs", tool, "a b&c=d", "http://alpha.test/?q=a%20b%26c%3Dd&lang=en"},
        {"another host, path and fragment", tool, "@evil.test/../x#y?z",
         "http://alpha.test/?q=%40evil.test%2F..%2Fx%23y%3Fz&lang=en"},
        {"a format and escapes", tool, "%s%n%41\\\"",
         "http://alpha.test/?q=%25s%25n%2541%5C%22&lang=en"},
        {"control and high bytes", tool, "\r\n\t\xE9\x7F",
         "http://alpha.test/?q=%0D%0A%09%E9%7F&lang=en"},
        {"unreserved signs stay", tool, "A-z_0.9~", "http://alpha.test/?q=A-z_0.9~&lang=en"},
        {"a url without a place", "http://beta.test/find", "cats", "http://beta.test/find?q=cats"},
        {"a url with a query and no place", "http://beta.test/?x=1", "cats",
         "http://beta.test/?x=1&q=cats"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchAddress(c.url, c.text), c.address) << c.name;
}

// The host finds the tool of an index the bar hands over in the client's list, in the bar's
// order, without the bar's code.
TEST(SearchHostText, NumbersTheToolsAsTheBarDoes) {
    const std::vector<std::vector<int32_t>> lists = {
        {1, 1, 2, 2, 2, 3, 3, 4, 5}, {5, 4, 3, 2, 1}, {2, 1, 2, 1, 2, 1},
        {3, 1, 2, 1, 3, 2},          {7},             {},
        {-1, 0, -1, 2, 0},
    };
    for (const std::vector<int32_t>& groups : lists) {
        std::vector<FakeTool> tools;
        std::vector<SearchHostTool> hosts;
        for (size_t i = 0; i < groups.size(); ++i) {
            FakeTool tool{groups[i], "tool " + std::to_string(i)};
            tool.url = "http://t" + std::to_string(i) + ".test/";
            tools.push_back(tool);
            hosts.push_back({groups[i], tool.url, *tool.homepage});
        }
        FakeSource source(tools);
        FakeStore store;
        ZCSearchEngineList bar;
        ASSERT_TRUE(bar.Load(source, store));
        OrderToolsByGroup(hosts);
        ASSERT_EQ(hosts.size(), static_cast<size_t>(bar.Count()));
        for (int32_t i = 0; i < bar.Count(); ++i)
            EXPECT_EQ(hosts[static_cast<size_t>(i)].url, bar.Item(i).Url())
                << "tool " << i << " of a list of " << groups.size();
    }
}

} // namespace
