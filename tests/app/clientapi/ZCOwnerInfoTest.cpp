#include "ZCOwnerInfo.h"

#include "Bytes.h"

#include <gtest/gtest.h>

namespace {

// The whole layout as the client gives it: the ignored fields after the nickname included.
Bytes FullOwnerInfo(uint32_t number, const std::string& nickname) {
    Bytes b;
    b.U32(number).U32(77).Text(nickname, true);
    for (int i = 0; i < 5; ++i)
        b.Text("x", true);
    b.U32(1).Text("", true).Text("", true).U32(2).Text("", true).U8(3).U32(4).U32(5);
    return b;
}

struct OwnerInfoCase {
    const char* name;
    Bytes bytes;
    bool ok;
    const char* nickname;
};

TEST(ZCOwnerInfo, ParsesOnlyWhatTheBytesHold) {
    const OwnerInfoCase cases[] = {
        {"full layout", FullOwnerInfo(1234, "alice"), true, "alice"},
        {"nickname and no ignored fields", Bytes().U32(1234).U32(77).Text("bob", true), true,
         "bob"},
        {"nickname is the number", FullOwnerInfo(1234, "1234"), true, ""},
        {"nickname only looks like the number", FullOwnerInfo(1234, "01234"), true, "01234"},
        {"empty nickname", Bytes().U32(1234).U32(77).Text("", true), true, ""},
        {"nothing", Bytes(), false, nullptr},
        {"number cut", Bytes().U32(1234).Cut(1), false, nullptr},
        {"no nickname", Bytes().U32(1234).U32(77), false, nullptr},
        {"nickname without terminator", Bytes().U32(1234).U32(77).Text("alice"), false, nullptr},
    };
    for (const OwnerInfoCase& c : cases) {
        ZCOwnerInfo info;
        info.nickname = "before";
        bool ok = ParseOwnerInfo(c.bytes.Data(), c.bytes.Size(), info);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(info.number, 1234u) << c.name;
            EXPECT_EQ(info.secondId, 77u) << c.name;
            EXPECT_EQ(info.nickname, c.nickname) << c.name;
        } else {
            EXPECT_EQ(info.nickname, "before") << c.name << ": a refused output changes nothing";
        }
    }
}

TEST(ZCOwnerInfo, NullOutputIsRefused) {
    ZCOwnerInfo info;
    EXPECT_FALSE(ParseOwnerInfo(nullptr, 20, info));
}

Bytes Interest(Bytes b, uint16_t category, const std::string& text) {
    return b.U16(category).Counted(text).Counted("ignored");
}

Bytes FourInterests() {
    Bytes b;
    b = Interest(b, 103, "jazz");
    b = Interest(b, 0, "left over");
    b = Interest(b, 110, "");
    b = Interest(b, 105, "cooking");
    return b;
}

struct InterestsCase {
    const char* name;
    Bytes bytes;
    bool ok;
};

TEST(ZCOwnerInterests, RefusesOutputThatDoesNotHoldFourSlots) {
    Bytes withoutTerminator = Interest(Interest(Interest(Bytes(), 103, "a"), 0, ""), 110, "");
    withoutTerminator.U16(105).U16(3).Text("abc").Counted("");
    Bytes countPastEnd = Interest(Interest(Interest(Bytes(), 103, "a"), 0, ""), 110, "");
    countPastEnd.U16(105).U16(200).Text("short", true);
    const InterestsCase cases[] = {
        {"four slots", FourInterests(), true},
        {"four slots and more bytes", FourInterests().Fill(3, 0xEE), true},
        {"nothing", Bytes(), false},
        {"three slots", Interest(Interest(Interest(Bytes(), 1, "a"), 2, "b"), 3, "c"), false},
        {"last second text missing", FourInterests().Cut(10), false},
        {"cut inside the last second text", FourInterests().Cut(3), false},
        {"cut inside a count", FourInterests().Cut(19), false},
        {"text without terminator", withoutTerminator, false},
        {"count past the end", countPastEnd, false},
    };
    for (const InterestsCase& c : cases) {
        ZCOwnerInterests interests;
        interests.slots[0].text = "before";
        EXPECT_EQ(ParseOwnerInterests(c.bytes.Data(), c.bytes.Size(), interests), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(interests.slots[0].text, "before") << c.name;
        }
    }
}

TEST(ZCOwnerInterests, ReadsCategoriesAndTexts) {
    Bytes b = FourInterests();
    ZCOwnerInterests interests;
    ASSERT_TRUE(ParseOwnerInterests(b.Data(), b.Size(), interests));
    const struct {
        uint16_t category;
        const char* text;
    } expected[] = {{103, "jazz"}, {0, ""}, {110, ""}, {105, "cooking"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(interests.slots[i].category, expected[i].category) << "slot " << i;
        EXPECT_EQ(interests.slots[i].text, expected[i].text) << "slot " << i;
    }
}

TEST(ZCOwnerInterests, TextEndsAtItsFirstNulAndCountZeroIsEmpty) {
    Bytes b;
    b.U16(101).U16(6).Text("ab", true).Text("cd", true).Counted("");
    b.U16(102).U16(0).U16(0);
    b = Interest(b, 103, "c");
    b = Interest(b, 104, "d");
    ZCOwnerInterests interests;
    ASSERT_TRUE(ParseOwnerInterests(b.Data(), b.Size(), interests));
    EXPECT_EQ(interests.slots[0].text, "ab");
    EXPECT_EQ(interests.slots[1].text, "");
    EXPECT_EQ(interests.slots[3].text, "d");
}

} // namespace
