#include "ZCOwnInfoRecord.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "Bytes.h"
#include "ZCHubRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A room's own information as the frames keep it.
class OwnInfo : public ::testing::Test {
protected:
    BCPropertyContainer& Set() { return store.GetCollection(); }
    void SetInterest(int i, int16_t category, const char* text) {
        Set().GetOwnProperty("InterestCategory")->GetElement(i)->SetShort(category);
        Set().GetOwnProperty("InterestText")->GetElement(i)->SetString(text);
    }
    std::vector<uint8_t> Record() {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(ZCOwnInfoRecord::Build(Set(), bytes));
        return bytes;
    }

    BCOwnInfoStore store;
};

TEST_F(OwnInfo, EmptyTextsGiveTheShortestRecord) {
    Set().GetOwnProperty("StartStatus")->SetInt(2);
    Set().GetOwnProperty("Description")->SetString("");
    Set().GetOwnProperty("LoginWithKivNumber")->SetBool(1);
    Set().GetOwnProperty("NickName")->SetString("");
    for (int i = 0; i < 4; ++i)
        SetInterest(i, static_cast<int16_t>(i == 0 ? 103 : -1), "");
    Set().GetOwnProperty("DontShowWhereWent")->SetBool(1);

    Bytes expected = Bytes().U32(2).Counted("").U32(1).Counted("").U32(103).Counted("");
    for (int i = 1; i < 4; ++i)
        expected.U32(0xFFFFFFFF).Counted("");
    expected.U32(1);
    EXPECT_EQ(expected.Size(), 46u);
    EXPECT_EQ(Record(), expected.Get());
}

TEST_F(OwnInfo, TheMainProgramReadsBackWhatAFrameWrote) {
    Set().GetOwnProperty("StartStatus")->SetInt(3);
    Set().GetOwnProperty("Description")->SetString("hello there");
    Set().GetOwnProperty("LoginWithKivNumber")->SetBool(0);
    Set().GetOwnProperty("NickName")->SetString("bob");
    SetInterest(0, 104, "cars");
    SetInterest(2, 150, "boats");
    std::vector<uint8_t> bytes = Record();

    ZCOwnInfo info;
    ASSERT_TRUE(ReadOwnInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.startStatus, 3u);
    EXPECT_EQ(info.description, "hello there");
    EXPECT_FALSE(info.loginWithNumber);
    EXPECT_EQ(info.nickname, "bob");
    EXPECT_EQ(info.categories[0], 104u);
    EXPECT_EQ(info.texts[0], "cars");
    EXPECT_EQ(info.categories[2], 150u);
    EXPECT_EQ(info.texts[2], "boats");
    EXPECT_FALSE(info.dontShowWhereWent);
}

TEST_F(OwnInfo, AnUnsetTextIsItsCountAlone) {
    // The interest texts have no default: each is the count 0 without bytes.
    std::vector<uint8_t> bytes = Record();
    Bytes expected = Bytes().U32(0).Counted("").U32(1).Counted("");
    for (int i = 0; i < 4; ++i)
        expected.U32(0).U16(0);
    expected.U32(0);
    EXPECT_EQ(bytes, expected.Get());
}

TEST_F(OwnInfo, ATextTooLongForTheClassLibrarysStringsIsNotSent) {
    Set().GetOwnProperty("NickName")->SetStdString(std::string(32766, 'n'));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ZCOwnInfoRecord::Build(Set(), bytes));
    Set().GetOwnProperty("NickName")->SetStdString(std::string(32767, 'n'));
    std::vector<uint8_t> kept = {1, 2, 3};
    EXPECT_FALSE(ZCOwnInfoRecord::Build(Set(), kept));
    EXPECT_EQ(kept, (std::vector<uint8_t>{1, 2, 3}));
}

} // namespace
