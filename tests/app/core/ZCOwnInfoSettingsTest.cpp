#include "ZCOwnInfoSettings.h"

#include "BCPreferenceStore.h"
#include "BCPropertyPath.h"
#include "BCPropertyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(BCPropertyContainer& settings, const char* path) {
    const char* text = FindPropertyByPath(settings, path)->GetString();
    return text ? text : "";
}

TEST(ZCOwnInfoSettings, AFramesRecordBecomesTheIdentitySettings) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    ZCOwnInfo info;
    info.startStatus = 2;
    info.description = "hello";
    info.loginWithNumber = false;
    info.nickname = "bob";
    info.categories[0] = 103;
    info.texts[0] = "cars";
    info.categories[3] = 0xFFFFFFFF;
    info.texts[3] = "x";
    info.dontShowWhereWent = true;
    StoreOwnInfo(settings, info);

    EXPECT_EQ(settings.GetOwnProperty("StartStatus")->GetInt(), 2);
    EXPECT_EQ(Text(settings, "Description"), "hello");
    EXPECT_FALSE(settings.GetOwnProperty("LoginWithKivNumber")->GetBool());
    EXPECT_EQ(Text(settings, "NickName"), "bob");
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[0]")->GetShort(), 103);
    EXPECT_EQ(Text(settings, "InterestText[0]"), "cars");
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[1]")->GetShort(), 0);
    EXPECT_EQ(FindPropertyByPath(settings, "InterestCategory[3]")->GetShort(), -1);
    EXPECT_TRUE(settings.GetOwnProperty("DontShowWhereWent")->GetBool());
}

TEST(ZCOwnInfoSettings, ThePublishedIdentity) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    settings.GetOwnProperty("NickName")->SetString("alice");
    settings.GetOwnProperty("Description")->SetString("here");
    const struct {
        int16_t category;
        const char* text;
        int16_t published;
        const char* publishedText;
    } slots[] = {
        {103, "cars  ", 103, "cars  "}, // texts as stored
        {104, "", 104, "No Description"},
        {0x100, "low byte 0", -1, "low byte 0"},
        {0, "", -1, "No Description"},
    };
    for (int i = 0; i < 4; ++i) {
        std::string index = "[" + std::to_string(i) + "]";
        FindPropertyByPath(settings, ("InterestCategory" + index).c_str())
            ->SetShort(slots[i].category);
        FindPropertyByPath(settings, ("InterestText" + index).c_str())->SetString(slots[i].text);
    }
    ZCIdentity identity = PublishedIdentity(settings);
    EXPECT_EQ(identity.nickname, "alice");
    EXPECT_EQ(identity.description, "here");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(identity.interests[i].category, slots[i].published) << "slot " << i;
        EXPECT_EQ(identity.interests[i].text, slots[i].publishedText) << "slot " << i;
    }
}

} // namespace
