#include "SearchListFixture.h"
#include "ZCSearchEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const ZCSearchEngineList& list) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.Count(); ++i)
        names.push_back(list.Item(i).Name());
    return names;
}

// A list loaded from the tools with the stored selections.
struct Loaded {
    explicit Loaded(std::vector<FakeTool> tools, std::map<std::string, std::string> stored = {})
        : source(std::move(tools)) {
        store.values = std::move(stored);
        ok = list.Load(source, store);
    }
    int32_t At(const std::string& name) const { return IndexOf(list, name); }

    FakeSource source;
    FakeStore store;
    ZCSearchEngineList list;
    bool ok = false;
};

TEST(ZCSearchEngineList, SortsByGroupWithTheExchangeSort) {
    struct {
        std::vector<FakeTool> tools;
        std::vector<std::string> order;
    } cases[] = {
        {{{2, "x"}, {2, "y"}, {1, "z"}}, {"z", "y", "x"}},
        {{{3, "a"}, {1, "b"}, {2, "c"}, {1, "d"}}, {"b", "d", "c", "a"}},
        {{{5, "only"}}, {"only"}},
        {{{-1, "n"}, {0, "m"}, {-1, "o"}}, {"n", "o", "m"}},
    };
    for (auto& c : cases) {
        Loaded loaded(c.tools);
        ASSERT_TRUE(loaded.ok);
        EXPECT_EQ(Names(loaded.list), c.order) << c.order.front();
    }
}

TEST(ZCSearchEngineList, LeavesOutItemsThatLackAFieldOrHoldAnOverLongOne) {
    FakeTool noGroup{std::nullopt, "no group"};
    FakeTool noHomepage{2, "no homepage", std::nullopt};
    FakeTool longName{2, std::string(kZCMaxToolNameLength + 1, 'n')};
    FakeTool longestName{2, std::string(kZCMaxToolNameLength, 'n')};
    FakeTool longUrl{2, "long url"};
    longUrl.url = std::string(kZCMaxToolAddressLength + 1, 'u');
    FakeTool longDescription{2, "long description"};
    longDescription.description = std::string(kZCMaxToolDescriptionLength + 1, 'd');
    Loaded loaded(
        {{2, "kept"}, noGroup, noHomepage, longName, longestName, longUrl, longDescription});
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(Names(loaded.list), (std::vector<std::string>{"kept", longestName.name}));
    EXPECT_EQ(loaded.source.closed, 1);
}

TEST(ZCSearchEngineList, AListThatCannotBeHadFailsAndAnyCountIsBounded) {
    FakeSource missing({{1, "a"}});
    missing.available = false;
    FakeStore store;
    ZCSearchEngineList list;
    EXPECT_FALSE(list.Load(missing, store));
    EXPECT_TRUE(list.Empty());

    FakeSource negative({{1, "a"}});
    negative.count = -5;
    EXPECT_TRUE(list.Load(negative, store));
    EXPECT_TRUE(list.Empty());

    // More than the bar reads: the rest is never asked for.
    std::vector<FakeTool> many;
    for (int i = 0; i < kZCMaxSearchEngines + 50; ++i)
        many.push_back({1, "tool " + std::to_string(i)});
    FakeSource large(many);
    large.count = 1 << 30;
    EXPECT_TRUE(list.Load(large, store));
    EXPECT_EQ(list.Count(), kZCMaxSearchEngines);
}

TEST(ZCSearchEngineList, ClassifiesEntriesCaptionsAndMembers) {
    using K = ZCSearchItemKind;
    Loaded loaded(MenuCaseTools());
    const std::vector<K> kinds = {K::kGroupEntry, K::kGroupEntry, K::kGroupEntry,
                                  K::kMember,     K::kMember,     K::kCaption,
                                  K::kMember,     K::kCaption,    K::kGroupEntry};
    ASSERT_EQ(loaded.list.Count(), static_cast<int32_t>(kinds.size()));
    for (int32_t i = 0; i < loaded.list.Count(); ++i)
        EXPECT_EQ(loaded.list.Kind(i), kinds[i]) << loaded.list.Item(i).Name();
    EXPECT_TRUE(loaded.list.HasSeveralTools(loaded.At("Gamma")));
    EXPECT_TRUE(loaded.list.HasSeveralTools(loaded.At("_Tools")));
    EXPECT_FALSE(loaded.list.HasSeveralTools(loaded.At("Alpha"))) << "stand-alone tools";
    EXPECT_FALSE(loaded.list.HasSeveralTools(loaded.At("Eps")));
}

TEST(ZCSearchEngineList, StoredSelectionsNameAToolOfTheirOwnGroup) {
    std::vector<FakeTool> tools = {{10, "News"}, {10, "Archive"}, {10, "Top"},
                                   {20, "Shop"}, {20, "Books"},   {20, "Archive"}};
    struct {
        const char* stored;
        const char* expected; // nullptr: no selection
    } cases[] = {
        {"Archive", "Archive"}, // the Shop's own, not the first item of that name
        {"Books", "Books"},     {"Books Two", nullptr}, // no longer in the list
        {"Top", nullptr},                               // another group's tool
        {"Shop", nullptr}, // the group's first item is none of its tools
    };
    for (const auto& c : cases) {
        Loaded loaded(tools, {{"Shop", c.stored}});
        const int32_t shop = loaded.At("Shop");
        const int32_t selected = loaded.list.SelectionOf(shop);
        if (!c.expected) {
            EXPECT_EQ(selected, -1) << c.stored;
            continue;
        }
        ASSERT_TRUE(loaded.list.Valid(selected)) << c.stored;
        EXPECT_EQ(loaded.list.Item(selected).Name(), c.expected) << c.stored;
        EXPECT_EQ(loaded.list.GroupStart(selected), shop) << c.stored;
    }
}

TEST(ZCSearchEngineList, ChoosingAGroupTakesItsRememberedTool) {
    Loaded loaded(MenuCaseTools(), {{"Gamma", "Gamma Nine"}});
    ZCSearchEngineList& list = loaded.list;
    list.SettleCurrent();
    EXPECT_EQ(list.CurrentTool(), loaded.At("Alpha"));

    ASSERT_TRUE(list.ChooseGroup(loaded.At("Gamma")));
    EXPECT_EQ(list.CurrentTool(), -1) << "the stored tool is gone";
    EXPECT_EQ(list.CurrentGroupToolText(), kZCSelectToolCaption);

    EXPECT_FALSE(list.ChooseTool(loaded.At("Delta"))) << "not a tool of the current group";
    ASSERT_TRUE(list.ChooseTool(loaded.At("Gamma Two")));
    ASSERT_TRUE(list.ChooseGroup(loaded.At("Beta")));
    EXPECT_EQ(list.CurrentTool(), loaded.At("Beta")) << "a stand-alone tool is its own tool";
    ASSERT_TRUE(list.ChooseGroup(loaded.At("Gamma")));
    EXPECT_EQ(list.CurrentToolName(), "Gamma Two");

    for (const char* notAnEntry : {"Gamma One", "_Tools", "_", "Delta"})
        EXPECT_FALSE(list.ChooseGroup(loaded.At(notAnEntry))) << notAnEntry;
    EXPECT_FALSE(list.ChooseGroup(-1));
    EXPECT_FALSE(list.ChooseGroup(list.Count()));
    EXPECT_EQ(list.CurrentToolName(), "Gamma Two");
}

// Two groups of one name: each keeps its own tool, in the run, in the menu and across a reload;
// the registry, which knows groups by name, gives its one tool to the group that has it.
TEST(ZCSearchEngineList, GroupsOfOneNameEachKeepTheirOwnTool) {
    const std::vector<FakeTool> tools = {{1, "Alpha"}, {10, "Web"},   {10, "Web A"}, {10, "Web B"},
                                         {20, "Web"},  {20, "Web C"}, {20, "Web D"}};
    Loaded loaded(tools, {{"Web", "Web D"}});
    ZCSearchEngineList& list = loaded.list;
    list.SettleCurrent();
    const int32_t first = 1, second = 4;
    ASSERT_EQ(list.Item(second).Name(), "Web");
    EXPECT_EQ(list.SelectionOf(first), -1) << "Web D is none of the first group's tools";
    EXPECT_EQ(list.NameOf(list.SelectionOf(second)), "Web D");

    const struct {
        const char* step;
        int32_t group;      // chosen from the group menu
        const char* choose; // then from the tool menu, or nullptr
        const char* tool;   // the current tool after the group was chosen ("" none)
    } steps[] = {
        {"the first group, nothing chosen yet", first, "Web A", ""},
        {"the second group has its stored tool", second, "Web C", "Web D"},
        {"back to the first", first, nullptr, "Web A"},
        {"and the second", second, nullptr, "Web C"},
        {"a tool of its own", 0, nullptr, "Alpha"},
        {"the first once more", first, "Web B", "Web A"},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(list.ChooseGroup(s.group)) << s.step;
        EXPECT_EQ(list.CurrentGroup(), s.group) << s.step;
        EXPECT_EQ(list.CurrentToolName(), s.tool) << s.step;
        if (list.Valid(list.CurrentTool()) && s.group != 0) {
            EXPECT_TRUE(list.IsMemberOf(list.CurrentTool(), s.group)) << s.step;
        }
        if (s.choose) {
            ASSERT_TRUE(list.ChooseTool(IndexOf(list, s.choose))) << s.step;
        }
    }

    loaded.source.tools.insert(loaded.source.tools.begin(), FakeTool{1, "Aardvark"});
    ASSERT_TRUE(list.Reload(loaded.source, loaded.store));
    EXPECT_EQ(list.NameOf(list.SelectionOf(first + 1)), "Web A");
    EXPECT_EQ(list.NameOf(list.SelectionOf(second + 1)), "Web C") << "carried by its place";
    EXPECT_EQ(list.CurrentToolName(), "Web B");
    EXPECT_EQ(list.CurrentGroup(), first + 1);
}

TEST(ZCSearchEngineList, SavesOnlyGroupsOfSeveralTools) {
    Loaded loaded(MenuCaseTools(), {{"Alpha", "Alpha"}, {"Eps", "Eps"}});
    ZCSearchEngineList& list = loaded.list;
    list.SettleCurrent();
    list.ChooseGroup(loaded.At("Gamma"));
    list.ChooseTool(loaded.At("Gamma Two"));
    list.ChooseGroup(loaded.At("Eps"));
    list.ChooseGroup(loaded.At("Beta"));
    list.SaveOnDestroy(loaded.store);
    EXPECT_EQ(loaded.store.values, (std::map<std::string, std::string>{{"Gamma", "Gamma Two"}}));

    // Nothing that was stored is wiped by a bar that never had its list.
    FakeSource missing;
    missing.available = false;
    ZCSearchEngineList empty;
    empty.Load(missing, loaded.store);
    empty.SaveOnDestroy(loaded.store);
    EXPECT_EQ(loaded.store.replaced, 1);
}

TEST(ZCSearchEngineList, FollowingAToolSwitchesToItsGroup) {
    struct {
        const char* tool;
        const char* group;
        const char* current; // nullptr: no current tool
    } cases[] = {
        {"Beta", "Beta", "Beta"}, // a stand-alone tool is a group of its own
        {"Eps", "Eps", "Eps"},           {"Gamma Two", "Gamma", "Gamma Two"},
        {"Gamma", "Gamma", "Gamma One"}, // the group's entry: its remembered tool
        {"Delta", "_Tools", "Delta"},
    };
    for (const auto& c : cases) {
        Loaded loaded(MenuCaseTools(), {{"Gamma", "Gamma One"}});
        loaded.list.SettleCurrent();
        ASSERT_TRUE(loaded.list.FollowTool(loaded.At(c.tool))) << c.tool;
        EXPECT_EQ(loaded.list.CurrentGroupName(), c.group) << c.tool;
        EXPECT_EQ(loaded.list.CurrentToolName(), c.current) << c.tool;
    }
    Loaded loaded(MenuCaseTools());
    loaded.list.SettleCurrent();
    EXPECT_FALSE(loaded.list.FollowTool(-1));
    EXPECT_FALSE(loaded.list.FollowTool(loaded.list.Count()));
    EXPECT_EQ(loaded.list.CurrentToolName(), "Alpha");
}

TEST(ZCSearchEngineList, ReloadKeepsTheCurrentToolAndTheChoicesOfThisRun) {
    Loaded loaded(MenuCaseTools());
    ZCSearchEngineList& list = loaded.list;
    list.SettleCurrent();
    list.ChooseGroup(loaded.At("Gamma"));
    list.ChooseTool(loaded.At("Gamma One"));
    list.ChooseGroup(loaded.At("Eps"));

    // The client's list changes: a new first tool, Gamma One gone.
    std::vector<FakeTool> changed = MenuCaseTools();
    changed.insert(changed.begin(), FakeTool{1, "Aardvark"});
    changed.erase(changed.begin() + 4);
    loaded.source.tools = changed;
    ASSERT_TRUE(list.Reload(loaded.source, loaded.store));
    list.SettleCurrent();
    EXPECT_EQ(list.CurrentToolName(), "Eps");
    EXPECT_EQ(list.CurrentGroupName(), "Eps");
    EXPECT_EQ(list.SelectionOf(loaded.At("Gamma")), -1) << "its tool is gone";

    loaded.source.tools = MenuCaseTools();
    list.ChooseGroup(loaded.At("Gamma"));
    list.ChooseTool(loaded.At("Gamma Two"));
    list.ChooseGroup(loaded.At("Alpha"));
    ASSERT_TRUE(list.Reload(loaded.source, loaded.store));
    EXPECT_EQ(list.Item(list.SelectionOf(loaded.At("Gamma"))).Name(), "Gamma Two");
    EXPECT_TRUE(loaded.store.values.empty()) << "nothing is stored before the bar ends";

    loaded.source.available = false;
    EXPECT_FALSE(list.Reload(loaded.source, loaded.store));
    EXPECT_TRUE(list.Empty());
}

} // namespace
