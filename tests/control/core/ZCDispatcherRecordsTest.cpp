#include "ZCDispatcherRecords.h"

#include "Bytes.h"
#include "ZCDispatcherProtocol.h"
#include "ZCHubRecords.h"
#include "ZCMessageFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(DispatcherRecords, AUserMessageNamesTheAddresseeAndTheRoomBeforeTheEnvelope) {
    ZCMessageEnvelope envelope(ZENV_SENT, 0x01020304,
                               ZCMessageFactory::CreateTextMessage(ZMSG_CHAT_OPEN, ""));
    std::vector<uint8_t> bytes = ZCUserMessageRecord(7, ZCD_SELECT_SITE_ROOM, envelope);
    EXPECT_EQ(bytes, Bytes().U32(7).U32(0).U16(4).U32(0x01020304).U8(0x6F).U8(0x43).U16(0).Get());
    EXPECT_EQ(bytes.size(), 18u);

    // As the main program reads it.
    ZCUserMessage read;
    ASSERT_TRUE(ReadUserMessage(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.peer, 7u);
    EXPECT_EQ(read.selector, ZCD_SELECT_SITE_ROOM);
    EXPECT_EQ(read.message.size, 10u);

    ZCMessageEnvelope none;
    EXPECT_TRUE(ZCUserMessageRecord(7, ZCD_SELECT_CURRENT_ROOM, none).empty());
}

TEST(DispatcherRecords, TextRecordsEndWithOneNul) {
    const std::string name(22, 'r');
    EXPECT_EQ(ZCTextRecord(name).size(), 23u);
    EXPECT_EQ(ZCTextRecord("a@b.c"), Bytes().Text("a@b.c", true).Get());
    EXPECT_EQ(ZCTextRecord(std::string("ab\0cd", 5)), Bytes().Text("ab", true).Get());
    EXPECT_EQ(ZCTextRecord(""), Bytes().U8(0).Get());
}

} // namespace
