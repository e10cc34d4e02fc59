#include "KivChooserScript.h"
#include "KivListData.h"
#include "KivLists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Name(const KivListItem& item) {
    return item.texts.at(KIVLIST_FIELD_NAME);
}

TEST(KivListData, BuiltInInterestsCarryTheCodesEveryCallerAssumes) {
    KivListSet lists = BuiltInLists();
    const KivListTable& interests = lists.at(KIVLIST_INTEREST);
    ASSERT_FALSE(interests.items.empty());
    EXPECT_LE(interests.items.size(), 100u) << "callers take codes 100 to 199";
    EXPECT_TRUE(interests.hasImages);
    for (size_t i = 0; i < interests.items.size(); ++i) {
        const KivListItem& item = interests.items[i];
        EXPECT_EQ(item.values.at(KIVLIST_FIELD_CODE), 100 + static_cast<int32_t>(i)) << i;
        EXPECT_EQ(item.values.at(KIVLIST_FIELD_ICON), static_cast<int32_t>(i)) << i;
        EXPECT_FALSE(Name(item).empty()) << i;
    }
    EXPECT_EQ(Name(interests.items[5]), "Cooking") << "the tests' scripted choice 105";
}

TEST(KivListData, BuiltInWebSearchHasEveryFieldAndTheGroupKinds) {
    KivListSet lists = BuiltInLists();
    const KivListTable& tools = lists.at(KIVLIST_WEBSEARCH);
    EXPECT_FALSE(tools.hasImages);
    bool standalone = false, caption = false, group = false;
    for (const KivListItem& item : tools.items) {
        for (const char* text : {KIVLIST_FIELD_NAME, KIVLIST_FIELD_URL, KIVLIST_FIELD_HOMEPAGE,
                                 KIVLIST_FIELD_DESCRIPTION})
            EXPECT_EQ(item.texts.count(text), 1u) << Name(item) << " " << text;
        int32_t number = item.values.at(KIVLIST_FIELD_GROUP);
        standalone = standalone || number == 1;
        caption = caption || Name(item)[0] == '_';
        group = group || number == 10;
    }
    EXPECT_TRUE(standalone && caption && group) << "the search bar's three kinds of entry";
}

TEST(KivListData, AFileReplacesOrRemovesListByList) {
    struct {
        const char* name;
        const char* file;
        size_t interests; // 0 with interestsGone
        bool interestsGone;
        size_t tools;
        bool toolsGone;
    } cases[] = {
        {"empty file", "", 15, false, 8, false},
        {"interests replaced", "[interest]\nJazz\n\n; a comment\nRock\r\n", 2, false, 8, false},
        {"web search removed", "[-websearch]\n", 15, false, 0, true},
        {"interest list emptied", "[interest]\n[websearch]\n1|A|u|h|d\n", 0, false, 1, false},
        {"malformed tools skipped",
         "[websearch]\nx|A|u|h|d\n1|B|u|h\n2||u|h|d\n3|C|u|h|d\n99999999999|D|u|h|d\n", 15, false,
         1, false},
        {"lines before a section ignored", "Stray\n[interest]\nOnly\n", 1, false, 8, false},
    };
    for (const auto& c : cases) {
        KivListSet lists = BuiltInLists();
        ApplyListFile(c.file, lists);
        EXPECT_EQ(lists.count(KIVLIST_INTEREST), c.interestsGone ? 0u : 1u) << c.name;
        if (!c.interestsGone) {
            EXPECT_EQ(lists[KIVLIST_INTEREST].items.size(), c.interests) << c.name;
        }
        EXPECT_EQ(lists.count(KIVLIST_WEBSEARCH), c.toolsGone ? 0u : 1u) << c.name;
        if (!c.toolsGone) {
            EXPECT_EQ(lists[KIVLIST_WEBSEARCH].items.size(), c.tools) << c.name;
        }
    }
}

TEST(KivListData, AWebSearchFieldWrittenTildeIsMissingFromItsItem) {
    KivListSet lists = BuiltInLists();
    ApplyListFile("[websearch]\n2|A|u|~|d\n~|B|u|h|d\n3|~|u|h|d\n", lists);
    const KivListTable& tools = lists.at(KIVLIST_WEBSEARCH);
    ASSERT_EQ(tools.items.size(), 3u);
    EXPECT_EQ(tools.items[0].texts.count(KIVLIST_FIELD_HOMEPAGE), 0u);
    EXPECT_EQ(tools.items[0].texts.at(KIVLIST_FIELD_URL), "u");
    EXPECT_EQ(tools.items[0].values.at(KIVLIST_FIELD_GROUP), 2);
    EXPECT_EQ(tools.items[1].values.count(KIVLIST_FIELD_GROUP), 0u);
    EXPECT_EQ(tools.items[2].texts.count(KIVLIST_FIELD_NAME), 0u);
}

TEST(KivListData, FileInterestsGetCodesByPositionAndStopAtTheLimit) {
    std::string file = "[interest]\n";
    for (size_t i = 0; i < kMaxListItems + 5; ++i)
        file += "Topic " + std::to_string(i) + "\n";
    KivListSet lists = BuiltInLists();
    ApplyListFile(file, lists);
    const KivListTable& interests = lists.at(KIVLIST_INTEREST);
    ASSERT_EQ(interests.items.size(), kMaxListItems);
    EXPECT_EQ(interests.items[120].values.at(KIVLIST_FIELD_CODE), 220);
    EXPECT_EQ(Name(interests.items[120]), "Topic 120");
}

TEST(KivChooserScript, Forms) {
    using K = KivChooserScript;
    struct {
        const char* text;
        K::Kind kind;
        int16_t code;
        bool replace;
        const char* keywords;
    } cases[] = {
        {"", K::Ask, 0, false, ""},
        {"cancel", K::Cancel, 0, false, ""},
        {"fail", K::Fail, 0, false, ""},
        {"105,cooking", K::Choose, 105, true, "cooking"},
        {"105,pasta, pizza", K::Choose, 105, true, "pasta, pizza"},
        {"0,", K::Choose, 0, true, ""},
        {"999", K::Choose, 999, false, ""},
        {"x,y", K::Fail, 0, false, ""},
        {"40000,big", K::Fail, 0, false, ""},
        {",text", K::Fail, 0, false, ""},
    };
    for (const auto& c : cases) {
        KivChooserScript s = ParseChooserScript(c.text);
        EXPECT_EQ(s.kind, c.kind) << c.text;
        EXPECT_EQ(s.code, c.code) << c.text;
        EXPECT_EQ(s.replaceKeywords, c.replace) << c.text;
        EXPECT_EQ(s.keywords, c.keywords) << c.text;
    }
}

} // namespace
