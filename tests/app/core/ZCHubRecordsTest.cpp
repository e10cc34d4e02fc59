#include "ZCHubRecords.h"

#include "Bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Chars(size_t count, char c = 'a') {
    return std::string(count, c);
}

struct TextCase {
    const char* name;
    Bytes bytes;
    bool ok;
    std::string text;
};

TEST(ZCHubRecords, TextRecordsNeedTheirNulWithinTheRecordAndTheLimit) {
    const TextCase cases[] = {
        {"short: empty record", Bytes(), false, ""},
        {"short: no NUL", Bytes().Text("abc"), false, ""},
        {"exact", Bytes().Text("room", true), true, "room"},
        {"empty text", Bytes().U8(0), true, ""},
        {"long: bytes after the NUL", Bytes().Text("room", true).Fill(10, 'x'), true, "room"},
        {"at the limit", Bytes().Text(Chars(255), true), true, Chars(255)},
        {"over the limit", Bytes().Text(Chars(256), true), false, ""},
    };
    for (const TextCase& c : cases) {
        std::string text = "unchanged";
        EXPECT_EQ(ReadRecordText(c.bytes.Data(), c.bytes.Size(), 255, text), c.ok) << c.name;
        EXPECT_EQ(text, c.ok ? c.text : std::string("unchanged")) << c.name;
    }
}

struct RoomDataCase {
    const char* name;
    Bytes bytes;
    bool ok;
    size_t message;
};

TEST(ZCHubRecords, RoomDataIsWhatTheEngineCarries) {
    const RoomDataCase cases[] = {
        {"short: room without NUL", Bytes().Text("r"), false, 0},
        {"short: no message", Bytes().Text("r", true), false, 0},
        {"exact: one byte", Bytes().Text("r", true).U8(1), true, 1},
        {"exact: a full block", Bytes().Text("r", true).Fill(1020, 7), true, 1020},
        {"past a frame block", Bytes().Text("r", true).Fill(1021, 7), true, 1021},
        {"exact: the engine's longest", Bytes().Text("r", true).Fill(2048, 7), true, 2048},
        {"long: over the engine's", Bytes().Text("r", true).Fill(2049, 7), false, 0},
        {"long room name", Bytes().Text(Chars(256), true).U8(1), false, 0},
    };
    for (const RoomDataCase& c : cases) {
        ZCRoomRecord record;
        EXPECT_EQ(ReadRoomData(c.bytes.Data(), c.bytes.Size(), record), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(record.room, "r") << c.name;
            EXPECT_EQ(record.rest.size, c.message) << c.name;
        }
    }
}

TEST(ZCHubRecords, AFrameBlockIsTheLengthTheBytesAndZeros) {
    const uint8_t message[3] = {'a', 'b', 'c'};
    std::vector<uint8_t> block = MakeFrameBlock(message, sizeof message);
    ASSERT_EQ(block.size(), ZX_DATA_BLOCK_SIZE);
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 8),
              (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c', 0}));
    std::vector<uint8_t> full(1020, 9);
    EXPECT_EQ(MakeFrameBlock(full.data(), full.size()).size(), ZX_DATA_BLOCK_SIZE);
    // Longer messages, up to what the engine carries, get a block just long enough.
    std::vector<uint8_t> longer(1021, 9);
    std::vector<uint8_t> longBlock = MakeFrameBlock(longer.data(), longer.size());
    ASSERT_EQ(longBlock.size(), 1025u);
    EXPECT_EQ(std::vector<uint8_t>(longBlock.begin(), longBlock.begin() + 4),
              (std::vector<uint8_t>{0xFD, 3, 0, 0}));
    std::vector<uint8_t> longest(2048, 9);
    EXPECT_EQ(MakeFrameBlock(longest.data(), longest.size()).size(), 2052u);
    std::vector<uint8_t> over(2049, 9);
    EXPECT_TRUE(MakeFrameBlock(over.data(), over.size()).empty());
}

Bytes UserInfo(int16_t c0, int16_t c1, int16_t c2, int16_t c3) {
    ZCUserInfoRecord record = {};
    std::strcpy(record.room, "http://a.b");
    std::strcpy(record.nickname, "bob");
    record.interests[0].category = c0;
    record.interests[1].category = c1;
    record.interests[2].category = c2;
    record.interests[3].category = c3;
    Bytes bytes;
    bytes.Text(std::string(reinterpret_cast<const char*>(&record), sizeof record));
    return bytes;
}

TEST(ZCHubRecords, UserInfoNeedsTheWholeRecordWithItsTextsTerminated) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
    } cases[] = {
        {"short by one", UserInfo(0, 0, 0, 0).Cut(1), false},
        {"exact", UserInfo(0, 0, 0, 0), true},
        {"long: bytes after the record", UserInfo(0, 0, 0, 0).Fill(20, 1), true},
    };
    for (const Case& c : cases) {
        ZCUserInfoRecord out = {};
        EXPECT_EQ(ReadUserInfo(c.bytes.Data(), c.bytes.Size(), out), c.ok) << c.name;
    }

    Bytes open = UserInfo(0, 0, 0, 0);
    std::vector<uint8_t> bytes = open.Get();
    std::memset(bytes.data() + offsetof(ZCUserInfoRecord, nickname), 'n', 128);
    ZCUserInfoRecord out = {};
    EXPECT_FALSE(ReadUserInfo(bytes.data(), bytes.size(), out)) << "nickname without its NUL";
}

TEST(ZCHubRecords, UserInfoCategoriesBecomeCodes) {
    Bytes bytes = UserInfo(0, 5, -1, 2);
    ZCUserInfoRecord out = {};
    ASSERT_TRUE(ReadUserInfo(bytes.Data(), bytes.Size(), out));
    EXPECT_EQ(out.interests[0].category, 100);
    EXPECT_EQ(out.interests[1].category, 105);
    EXPECT_EQ(out.interests[2].category, -1);
    EXPECT_EQ(out.interests[3].category, 102);
    EXPECT_STREQ(out.room, "http://a.b");
}

TEST(ZCHubRecords, UserInterestsAreReencodedForTheFrames) {
    Bytes record =
        Bytes().Text("room", true).U16(2).U16(3).Text("cars", true).U16(0).Text("", true);
    std::string room;
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(ReadUserInterests(record.Data(), record.Size(), 77, room, encoded));
    EXPECT_EQ(room, "room");
    Bytes expected = Bytes().U32(77).U32(2).U32(103).Counted("cars").U32(100).Counted("");
    EXPECT_EQ(encoded, expected.Get());

    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
    } cases[] = {
        {"short: count missing", Bytes().Text("room", true).U8(1), false},
        {"short: entry cut", Bytes().Text("room", true).U16(1).U16(3).Text("ca"), false},
        {"exact: no entries", Bytes().Text("room", true).U16(0), true},
        {"long: bytes after the entries", Bytes().Text("room", true).U16(0).Fill(5, 1), true},
        {"more entries than a user has", Bytes().Text("room", true).U16(5), false},
    };
    for (const Case& c : cases) {
        std::string r = "unchanged";
        std::vector<uint8_t> e;
        EXPECT_EQ(ReadUserInterests(c.bytes.Data(), c.bytes.Size(), 1, r, e), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(r, "unchanged") << c.name;
        }
    }
}

TEST(ZCHubRecords, FrameUrlIsTheAddressItsNulAndTheTypedFlag) {
    std::vector<uint8_t> made = MakeFrameUrlRecord("http://a/", true);
    EXPECT_EQ(made.size(), std::string("http://a/").size() + 2);
    std::string address;
    bool typed = false;
    ASSERT_TRUE(ReadFrameUrl(made.data(), made.size(), address, typed));
    EXPECT_EQ(address, "http://a/");
    EXPECT_TRUE(typed);

    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
        bool typed;
    } cases[] = {
        {"short: no flag", Bytes().Text("http://a", true), false, false},
        {"exact, not typed", Bytes().Text("http://a", true).U8(0), true, false},
        {"long", Bytes().Text("http://a", true).U8(1).Fill(3, 9), true, true},
        {"address over the limit", Bytes().Text(Chars(256), true).U8(1), false, false},
    };
    for (const Case& c : cases) {
        std::string a;
        bool t = false;
        EXPECT_EQ(ReadFrameUrl(c.bytes.Data(), c.bytes.Size(), a, t), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(t, c.typed) << c.name;
        }
    }
}

TEST(ZCHubRecords, MessagesForTheEngineHoldAtMost2048Bytes) {
    struct Case {
        const char* name;
        size_t size;
        bool ok;
    } cases[] = {{"empty", 0, false},
                 {"one byte", 1, true},
                 {"at the limit", 2048, true},
                 {"over the limit", 2049, false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> envelope(c.size, 5);
        ZCBytes room;
        EXPECT_EQ(ReadRoomMessage(envelope.data(), envelope.size(), room), c.ok)
            << "room message, " << c.name;
        Bytes user = Bytes().U32(42).U32(ZCD_SELECT_CURRENT_ROOM).Fill(c.size, 5);
        ZCUserMessage message;
        EXPECT_EQ(ReadUserMessage(user.Data(), user.Size(), message), c.ok)
            << "user message, " << c.name;
        if (c.ok) {
            EXPECT_EQ(message.peer, 42u);
            EXPECT_EQ(message.selector, ZCD_SELECT_CURRENT_ROOM);
            EXPECT_EQ(message.message.size, c.size);
        }
    }
    Bytes header = Bytes().U32(42).U16(0);
    ZCUserMessage message;
    EXPECT_FALSE(ReadUserMessage(header.Data(), header.Size(), message)) << "header cut";
}

TEST(ZCHubRecords, OwnInfoOfEmptyTextsIs46Bytes) {
    ZCOwnInfo info;
    std::vector<uint8_t> bytes = WriteOwnInfo(info);
    EXPECT_EQ(bytes.size(), 46u);
    ZCOwnInfo back;
    back.nickname = "x";
    ASSERT_TRUE(ReadOwnInfo(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.nickname, "");
}

TEST(ZCHubRecords, OwnInfoRoundTripAndRefusals) {
    ZCOwnInfo info;
    info.startStatus = 2;
    info.description = "I seek car collectors";
    info.loginWithNumber = true;
    info.nickname = "alice";
    info.categories[1] = 105;
    info.texts[1] = "cooking";
    info.dontShowWhereWent = true;
    std::vector<uint8_t> bytes = WriteOwnInfo(info);
    ZCOwnInfo back;
    ASSERT_TRUE(ReadOwnInfo(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.startStatus, 2u);
    EXPECT_EQ(back.description, info.description);
    EXPECT_TRUE(back.loginWithNumber);
    EXPECT_EQ(back.nickname, "alice");
    EXPECT_EQ(back.categories[1], 105u);
    EXPECT_EQ(back.texts[1], "cooking");
    EXPECT_TRUE(back.dontShowWhereWent);

    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cut by one", Bytes().Text(std::string(bytes.begin(), bytes.end())).Cut(1)},
        {"unset strings are fine but the record is cut", Bytes().U32(0).U16(0).U32(0)},
        {"string count of 0x8000", Bytes().U32(0).U16(0x8000).Fill(0x8000, 0)},
        {"string without its NUL", Bytes().U32(0).U16(2).Text("ab")},
    };
    for (const Case& c : cases) {
        ZCOwnInfo out;
        out.nickname = "unchanged";
        EXPECT_FALSE(ReadOwnInfo(c.bytes.Data(), c.bytes.Size(), out)) << c.name;
        EXPECT_EQ(out.nickname, "unchanged") << c.name;
    }
}

TEST(ZCHubRecords, HotPlacesEntriesMustAllBePresent) {
    Bytes sites = Bytes()
                      .U16(0)
                      .Text("http://a", true)
                      .U16(0)
                      .U16(2)
                      .U16(0)
                      .Text("http://b", true)
                      .U16(0)
                      .U16(1);
    EXPECT_TRUE(CheckHotPlaces(ZCHotPlacesWord(3, 2), sites.Data(), sites.Size(), false));
    EXPECT_FALSE(CheckHotPlaces(ZCHotPlacesWord(3, 3), sites.Data(), sites.Size(), false))
        << "more entries counted than present";
    EXPECT_FALSE(CheckHotPlaces(ZCHotPlacesWord(3, 2), sites.Data(), sites.Size() - 1, false))
        << "last count cut";
    EXPECT_TRUE(CheckHotPlaces(ZCHotPlacesWord(3, 0), nullptr, 0, false)) << "no entries";
    Bytes domains = Bytes().U16(0).Text("domain::http://a", true).U16(0).U32(7);
    EXPECT_TRUE(CheckHotPlaces(ZCHotPlacesWord(3, 1), domains.Data(), domains.Size(), true));
    EXPECT_FALSE(CheckHotPlaces(ZCHotPlacesWord(3, 1), domains.Data(), domains.Size() - 2, true));
}

TEST(ZCHubRecords, EngineErrorOfNoHotPlacesNeedsItsCategory) {
    Bytes category = Bytes().U32(4);
    ZCEngineError error;
    ASSERT_TRUE(ReadEngineError(ZCD_ENGINE_ERROR_NO_HOT_PLACES << 16 | 9, category.Data(),
                                category.Size(), error));
    EXPECT_EQ(error.value, ZCD_ENGINE_ERROR_NO_HOT_PLACES);
    EXPECT_EQ(error.code, 9);
    EXPECT_EQ(error.category, 4u);
    EXPECT_FALSE(ReadEngineError(ZCD_ENGINE_ERROR_NO_HOT_PLACES << 16, category.Data(), 3, error));
    EXPECT_TRUE(ReadEngineError(5u << 16, nullptr, 0, error)) << "another value carries nothing";
}

} // namespace
