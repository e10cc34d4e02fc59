#include "ZCIdentity.h"

#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZCIdentity, FromTheSettings) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    settings.GetOwnProperty("NickName")->SetString("alice");
    settings.GetOwnProperty("Description")->SetString("hello");
    FindPropertyByPath(settings, "InterestCategory[0]")->SetShort(103);
    FindPropertyByPath(settings, "InterestText[0]")->SetString("cars  ");
    FindPropertyByPath(settings, "InterestCategory[1]")->SetShort(104);
    FindPropertyByPath(settings, "InterestText[1]")->SetString("   ");
    FindPropertyByPath(settings, "InterestCategory[2]")->SetShort(0);
    FindPropertyByPath(settings, "InterestText[2]")->SetString("no category");
    ZCIdentity identity = PrepareIdentity(settings);
    EXPECT_EQ(identity.nickname, "alice");
    EXPECT_EQ(identity.description, "hello");
    struct {
        int16_t category;
        const char* text;
    } expected[] = {
        {103, "cars"}, {104, "No Description"}, {-1, "No Description"}, {-1, "No Description"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(identity.interests[i].category, expected[i].category) << "slot " << i;
        EXPECT_EQ(identity.interests[i].text, expected[i].text) << "slot " << i;
    }
}

struct MergeCase {
    const char* name;
    ZCInterestSlot in[4];
    ZCInterestSlot out[4];
};

TEST(ZCIdentity, SlotsOfOneCategoryMergeIntoTheFirst) {
    const MergeCase cases[] = {
        {"different categories stay",
         {{103, "a"}, {104, "b"}, {-1, ""}, {-1, ""}},
         {{103, "a"}, {104, "b"}, {-1, ""}, {-1, ""}}},
        {"two of one category, later slot first",
         {{103, "a"}, {104, "x"}, {103, "b"}, {103, "c"}},
         {{103, "a, c, b"}, {104, "x"}, {-1, ""}, {-1, ""}}},
        {"an empty first text is left out",
         {{103, "No Description"}, {103, "b"}, {-1, ""}, {-1, ""}},
         {{103, "b"}, {-1, ""}, {-1, ""}, {-1, ""}}},
        {"a later text without description adds nothing",
         {{103, "a"}, {103, "no description"}, {-1, ""}, {-1, ""}},
         {{103, "a"}, {-1, ""}, {-1, ""}, {-1, ""}}},
        {"empty slots are not merged",
         {{-1, "x"}, {-1, "y"}, {-1, ""}, {-1, ""}},
         {{-1, "x"}, {-1, "y"}, {-1, ""}, {-1, ""}}},
    };
    for (const MergeCase& c : cases) {
        ZCIdentity identity;
        for (int i = 0; i < 4; ++i)
            identity.interests[i] = c.in[i];
        MergeInterestDescriptions(identity);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(identity.interests[i].category, c.out[i].category)
                << c.name << ", slot " << i;
            EXPECT_EQ(identity.interests[i].text, c.out[i].text) << c.name << ", slot " << i;
        }
    }
}

TEST(ZCIdentity, AMergedTextIsCutTo255Characters) {
    ZCIdentity identity;
    identity.interests[0] = {103, std::string(200, 'a')};
    identity.interests[1] = {103, std::string(200, 'b')};
    MergeInterestDescriptions(identity);
    EXPECT_EQ(identity.interests[0].text.size(), 255u);
    EXPECT_EQ(identity.interests[0].text.substr(198, 4), "aa, ");
}

} // namespace
