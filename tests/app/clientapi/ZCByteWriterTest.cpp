// The byte writer: each write appends the little-endian layout that the byte reader reads back.
#include "ZCByteReader.h"
#include "ZCByteWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ZCByteWriter, AppendsLittleEndianLayouts) {
    const uint8_t raw[] = {0xDE, 0xAD};
    struct Case {
        const char* what;
        std::function<void(ZCByteWriter&)> write;
        Bytes expected;
    } cases[] = {
        {"a byte", [](ZCByteWriter& w) { w.WriteUInt8(0xA5); }, {0xA5}},
        {"a u16, low byte first", [](ZCByteWriter& w) { w.WriteUInt16(0x1234); }, {0x34, 0x12}},
        {"a u32, low byte first",
         [](ZCByteWriter& w) { w.WriteUInt32(0x12345678); },
         {0x78, 0x56, 0x34, 0x12}},
        {"bytes as they are", [&](ZCByteWriter& w) { w.WriteBytes(raw, 2); }, {0xDE, 0xAD}},
        {"no bytes from null", [](ZCByteWriter& w) { w.WriteBytes(nullptr, 4); }, {}},
        {"a counted text: count with the NUL, text, NUL",
         [](ZCByteWriter& w) { w.WriteCountedText("ab"); },
         {3, 0, 'a', 'b', 0}},
        {"an empty counted text", [](ZCByteWriter& w) { w.WriteCountedText(""); }, {1, 0, 0}},
        {"writes one after another",
         [](ZCByteWriter& w) { w.WriteUInt8(1).WriteUInt16(2).WriteUInt32(3); },
         {1, 2, 0, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Bytes bytes = {0xFF};
        ZCByteWriter writer(bytes);
        c.write(writer);
        Bytes expected = {0xFF};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(bytes, expected) << c.what << ": appended after what was there";
    }
}

TEST(ZCByteWriter, TheReaderReadsBackWhatItWrote) {
    Bytes bytes;
    ZCByteWriter(bytes)
        .WriteUInt8(7)
        .WriteUInt16(0xBEEF)
        .WriteUInt32(0xCAFEF00D)
        .WriteCountedText("room")
        .WriteCountedText("");
    ZCByteReader reader(bytes.data(), bytes.size());
    EXPECT_EQ(reader.ReadUInt8(), 7);
    EXPECT_EQ(reader.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(reader.ReadUInt32(), 0xCAFEF00Du);
    EXPECT_EQ(reader.ReadCountedText(), "room");
    EXPECT_EQ(reader.ReadCountedText(), "");
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(reader.Remaining(), 0u);
}

} // namespace
