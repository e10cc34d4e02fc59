#include "SearchListFixture.h"
#include "ZCSearchMenuPlan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

bool operator==(const ZCMenuEntry& a, const ZCMenuEntry& b) {
    return a.kind == b.kind && a.id == b.id && a.text == b.text && a.checked == b.checked;
}

std::ostream& operator<<(std::ostream& out, const ZCMenuEntry& entry) {
    const char* kinds[] = {"text", "caption", "separator"};
    return out << kinds[static_cast<int>(entry.kind)] << " " << entry.id << " \"" << entry.text
               << "\"" << (entry.checked ? " checked" : "");
}

namespace {

constexpr ZCMenuEntryKind kText = ZCMenuEntryKind::kText;
constexpr ZCMenuEntryKind kCaption = ZCMenuEntryKind::kCaption;
constexpr ZCMenuEntryKind kSeparator = ZCMenuEntryKind::kSeparator;

struct MenuList {
    explicit MenuList(std::vector<FakeTool> tools) : source(std::move(tools)) {
        list.Load(source, store);
        list.SettleCurrent();
    }
    int32_t At(const std::string& name) const { return IndexOf(list, name); }

    FakeSource source;
    FakeStore store;
    ZCSearchEngineList list;
};

TEST(ZCSearchMenuPlan, GroupMenuListsEntriesCaptionsAndSeparators) {
    MenuList menu(MenuCaseTools());
    const std::vector<ZCMenuEntry> expected = {
        {kText, 45010, "Alpha", true},  {kText, 45011, "Beta", false},
        {kText, 45012, "Gamma", false}, {kCaption, 0, "Tools", false},
        {kSeparator, 0, "", false},     {kText, 45018, "Eps", false},
    };
    EXPECT_EQ(GroupMenuPlan(menu.list), expected);
    EXPECT_TRUE(ToolMenuPlan(menu.list).empty()) << "a stand-alone tool has no tool menu";
}

TEST(ZCSearchMenuPlan, ToolMenuListsTheCurrentGroupsTools) {
    MenuList menu(MenuCaseTools());
    menu.list.ChooseGroup(menu.At("Gamma"));
    menu.list.ChooseTool(menu.At("Gamma Two"));
    EXPECT_EQ(ToolMenuPlan(menu.list), (std::vector<ZCMenuEntry>{
                                           {kText, 45013, "Gamma One", false},
                                           {kText, 45014, "Gamma Two", true},
                                       }));
    EXPECT_TRUE(GroupMenuPlan(menu.list)[2].checked) << "Gamma is the current group";

    MenuList captioned({{7, "Web"}, {7, "_Engines"}, {7, "Alta"}, {7, "_"}, {7, "Vista"}});
    EXPECT_EQ(ToolMenuPlan(captioned.list), (std::vector<ZCMenuEntry>{
                                                {kCaption, 0, "Engines", false},
                                                {kText, 45012, "Alta", false},
                                                {kSeparator, 0, "", false},
                                                {kText, 45014, "Vista", false},
                                            }));
}

TEST(ZCSearchMenuPlan, OnlyTheCurrentOfTwoGroupsOfOneNameIsChecked) {
    MenuList menu({{10, "Web"}, {10, "Web A"}, {20, "Web"}, {20, "Web B"}});
    menu.list.ChooseGroup(2);
    EXPECT_EQ(GroupMenuPlan(menu.list), (std::vector<ZCMenuEntry>{
                                            {kText, 45010, "Web", false},
                                            {kText, 45012, "Web", true},
                                        }));
    EXPECT_EQ(ToolMenuPlan(menu.list), (std::vector<ZCMenuEntry>{{kText, 45013, "Web B", false}}));
}

TEST(ZCSearchMenuPlan, NoItemTakesAnIdPastTheToolRange) {
    std::vector<FakeTool> alone, grouped = {{2, "Big group"}};
    for (int i = 0; i < 300; ++i) {
        alone.push_back({1, "Tool " + std::to_string(i)});
        grouped.push_back({2, "Member " + std::to_string(i)});
    }
    MenuList standAlone(alone);
    const std::vector<ZCMenuEntry> groups = GroupMenuPlan(standAlone.list);
    ASSERT_EQ(groups.size(), 201u);
    EXPECT_EQ(groups.back().id, kZCLastToolCommand);

    MenuList big(grouped);
    const std::vector<ZCMenuEntry> tools = ToolMenuPlan(big.list);
    ASSERT_EQ(tools.size(), 200u) << "members 1 to 200";
    EXPECT_EQ(tools.back().id, kZCLastToolCommand);
}

TEST(ZCSearchMenuPlan, CommandsNameItemsOnlyInsideTheirRange) {
    struct {
        uint32_t command;
        bool named;
        int32_t index;
    } cases[] = {
        {45009, false, 0},  {45010, true, 0},  {45100, true, 90},
        {45210, true, 200}, {45211, false, 0}, {45220, false, 0},
    };
    for (const auto& c : cases) {
        int32_t index = -1;
        EXPECT_EQ(ToolIndexOf(c.command, index), c.named) << c.command;
        if (c.named) {
            EXPECT_EQ(index, c.index) << c.command;
        }
    }
    uint32_t command = 0;
    EXPECT_FALSE(ToolCommandOf(201, command));
    EXPECT_FALSE(ToolCommandOf(-1, command));
}

TEST(ZCSearchMenuPlan, EstimatesTheHeightAndOpensBelowWithoutRoomAbove) {
    const std::vector<ZCMenuEntry> plan = {{kText, 45010, "a", false},
                                           {kText, 45011, "b", false},
                                           {kCaption, 0, "c", false},
                                           {kSeparator, 0, "", false}};
    struct {
        const char* name;
        ZCMenuMetrics metrics;
        int height;
    } cases[] = {
        // text items: max(16, menu size) + (compact 0, NT 3, else -2), less 1; caption 10;
        // separator (compact 4, NT 8, else 10) + dialog frame
        {"nt", {false, true, 3, 18}, 2 * (18 + 3 - 1) + 10 + 8 + 3},
        {"9x", {false, false, 3, 18}, 2 * (18 - 2 - 1) + 10 + 10 + 3},
        {"compact", {true, true, 3, 12}, 2 * (16 - 1) + 10 + 4 + 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EstimateMenuHeight(plan, c.metrics), c.height) << c.name;

    const ZCMenuMetrics nt = {false, true, 3, 18};
    EXPECT_EQ(MenuTop(500, 520, 100, nt), 500 - 100 - 3 - 2);
    EXPECT_EQ(MenuTop(50, 70, 100, nt), 71) << "no room above";
}

} // namespace
