#include <gtest/gtest.h>

#include "ChatServiceWire.h"
#include "EngineItem.h"

using namespace kivsim;

namespace {

std::vector<uint8_t> Body(const std::vector<uint8_t>& frame) {
    return std::vector<uint8_t>(frame.begin() + 4, frame.end());
}

} // namespace

TEST(EngineItem, DecodesTheFramesOfTheService) {
    EngineItem item;
    ASSERT_EQ(EngineItem::Decode(Body(WireWriter(kOk).U16(kService).Frame()), item),
              EngineItem::kTaken);
    EXPECT_EQ(item.kind, EngineItem::kOk);
    EXPECT_EQ(item.answered, kService);

    ASSERT_EQ(EngineItem::Decode(Body(WireWriter(kErr).U16(kJoin).Str("no").Frame()), item),
              EngineItem::kTaken);
    EXPECT_EQ(item.kind, EngineItem::kErr);
    EXPECT_EQ(item.text, "no");

    std::vector<uint8_t> data(1580, 7);
    ASSERT_EQ(EngineItem::Decode(
                  Body(WireWriter(kReport).Str("Room").U32(40).U32(2).Blob(data).Frame()), item),
              EngineItem::kTaken);
    EXPECT_EQ(item.kind, EngineItem::kReport);
    EXPECT_EQ(item.text, "Room");
    EXPECT_EQ(item.reportKind, 40u);
    EXPECT_EQ(item.value, 2u);
    EXPECT_EQ(item.bytes, data);

    ASSERT_EQ(EngineItem::Decode(Body(WireWriter(kPaused).Str("Room").U32(1).Frame()), item),
              EngineItem::kTaken);
    EXPECT_EQ(item.kind, EngineItem::kPaused);
    EXPECT_EQ(item.value, 1u);
}

TEST(EngineItem, RefusesHostileFrames) {
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        EngineItem::Decoded expected;
    } cases[] = {
        {"a room past the end", {0x90, 0, 9, 0, 'a', 'b'}, EngineItem::kMalformed},
        {"a report without its data", Body(WireWriter(kReport).Str("r").U32(40).Frame()),
         EngineItem::kMalformed},
        {"data longer than the frame",
         {0x90, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 1},
         EngineItem::kMalformed},
        {"bytes left over", Body(WireWriter(kOk).U16(1).U8(0).Frame()), EngineItem::kMalformed},
        {"a pause without its flag", Body(WireWriter(kPaused).Str("r").Frame()),
         EngineItem::kMalformed},
        {"a request type", Body(WireWriter(kJoin).Str("r").Frame()), EngineItem::kUnknownType},
        {"an unknown type", {0x55, 0x55, 1, 2}, EngineItem::kUnknownType},
        {"no type at all", {0x90}, EngineItem::kUnknownType},
    };
    for (const Case& c : cases) {
        EngineItem item;
        item.text = "stale";
        EXPECT_EQ(EngineItem::Decode(c.body, item), c.expected) << c.name;
        EXPECT_TRUE(item.text.empty()) << c.name;
    }
}
