#include "BCMemoryStream.h"
#include "BCStreamAdapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Written(BCMemoryStream& stream)
{
    const auto* data = reinterpret_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetPosition());
}

std::unique_ptr<BCMemoryStream> StreamOf(const Bytes& bytes)
{
    return std::make_unique<BCMemoryStream>(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

int CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const BCException& e) {
        return e.GetCode();
    }
    return -1;
}

TEST(BCMemoryStream, GrowsByAnEighthOfThePositionClampedToFourAndAKilobyte)
{
    BCMemoryStream stream;
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 100; ++i) {
        stream.WriteUInt8(static_cast<uint8_t>(i));
        if (capacities.empty() || capacities.back() != stream.GetSize())
            capacities.push_back(stream.GetSize());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 49, 55,
                                                 61, 68, 76, 85, 95, 106}));
    BCMemoryStream big;
    std::vector<char> block(20000);
    big.Write(block.data(), 9000);
    big.WriteUInt8(1); // position 9000: 9000 / 8 is clamped to 1024
    EXPECT_EQ(big.GetSize(), 9000u + 1024u);
}

TEST(BCMemoryStream, FixedGrowStepAndLargeWrites)
{
    BCMemoryStream stepped(10);
    stepped.WriteUInt8(1);
    EXPECT_EQ(stepped.GetSize(), 10u);
    char ten[10] = {};
    stepped.Write(ten, 9); // position + n reaches the capacity: grows
    EXPECT_EQ(stepped.GetSize(), 20u);
    stepped.Write(ten, 0);
    EXPECT_EQ(stepped.GetPosition(), 10u);

    struct Case { size_t length; uint32_t capacity; } cases[] = {{0, 0}, {3, 4}, {4, 4}, {10, 10}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.length, 7);
        BCMemoryStream s(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(s.GetSize(), c.capacity) << "length " << c.length;
        EXPECT_EQ(s.GetPosition(), 0u) << "length " << c.length;
    }
}

TEST(BCMemoryStream, TypedValuesAreLittleEndian)
{
    BCMemoryStream stream;
    stream.WriteUInt16(0x1234);
    EXPECT_EQ(Written(stream), (Bytes{0x34, 0x12}));
    EXPECT_EQ(stream.GetSize(), 4u);
    stream.WriteUInt32(0xA1B2C3D4);
    stream.WriteInt32(-2);
    stream.WriteInt8(-1);
    stream.WriteFloat(1.0f);
    EXPECT_EQ(Written(stream), (Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0xFE, 0xFF, 0xFF, 0xFF,
                                      0xFF, 0x00, 0x00, 0x80, 0x3F}));
    stream.Seek(0);
    EXPECT_EQ(stream.ReadUInt16(), 0x1234);
    EXPECT_EQ(stream.ReadUInt32(), 0xA1B2C3D4u);
    EXPECT_EQ(stream.ReadInt32(), -2);
    EXPECT_EQ(stream.ReadUInt8(), 0xFF);
    EXPECT_EQ(stream.ReadFloat(), 1.0f);
    // Reads are bounded by the capacity, whose tail is zero-filled.
    auto short3 = StreamOf({0xAB, 0xCD, 0xEF});
    EXPECT_EQ(short3->ReadUInt32(), 0x00EFCDABu);
}

TEST(BCMemoryStream, StringForms)
{
    struct Case { const char* name; std::function<void(BCMemoryStream&)> write; Bytes bytes; };
    const Case cases[] = {
        {"abc", [](BCMemoryStream& s) { s.WriteString("abc"); }, {4, 0, 'a', 'b', 'c', 0}},
        {"null", [](BCMemoryStream& s) { s.WriteString(nullptr); }, {0, 0}},
        {"empty", [](BCMemoryStream& s) { s.WriteString(""); }, {1, 0, 0}},
        {"std empty", [](BCMemoryStream& s) { s.WriteStdString(""); }, {0, 0}},
        {"std abc", [](BCMemoryStream& s) { s.WriteStdString("abc"); }, {4, 0, 'a', 'b', 'c', 0}},
        {"c null", [](BCMemoryStream& s) { s.WriteCString(nullptr); }, {0}},
        {"c ab", [](BCMemoryStream& s) { s.WriteCString("ab"); }, {'a', 'b', 0}},
        {"c std empty", [](BCMemoryStream& s) { s.WriteStdCString(""); }, {0}},
    };
    for (const Case& c : cases) {
        BCMemoryStream stream;
        c.write(stream);
        EXPECT_EQ(Written(stream), c.bytes) << c.name;
    }
}

TEST(BCMemoryStream, StringReads)
{
    std::string text = "x";
    auto abc = StreamOf({4, 0, 'a', 'b', 'c', 0});
    abc->ReadStdString(text);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(abc->GetPosition(), 6u);

    abc->Seek(0);
    std::unique_ptr<char[]> block(abc->ReadString());
    ASSERT_TRUE(block);
    EXPECT_STREQ(block.get(), "abc");

    auto null = StreamOf({0, 0});
    EXPECT_EQ(null->ReadString(), nullptr);
    null->Seek(0);
    null->ReadStdString(text);
    EXPECT_EQ(text, "");

    auto empty = StreamOf({1, 0, 0});
    block.reset(empty->ReadString());
    ASSERT_TRUE(block);
    EXPECT_STREQ(block.get(), "");
    empty->Seek(0);
    empty->ReadStdString(text);
    EXPECT_EQ(text, "");

    char buffer[8] = "zzzzzzz";
    abc->Seek(0);
    EXPECT_STREQ(abc->ReadStringToBuffer(buffer, sizeof buffer), "abc");
    null->Seek(0);
    EXPECT_STREQ(null->ReadStringToBuffer(buffer, sizeof buffer), "");

    // A stored text without its NUL still comes back terminated.
    auto unterminated = StreamOf({3, 0, 'a', 'b', 'c', 'X'});
    block.reset(unterminated->ReadString());
    EXPECT_STREQ(block.get(), "abc");
    unterminated->Seek(0);
    EXPECT_STREQ(unterminated->ReadStringToBuffer(buffer, sizeof buffer), "abc");
    unterminated->Seek(0);
    unterminated->ReadStdString(text);
    EXPECT_EQ(text, "abc");
}

TEST(BCMemoryStream, CStringReads)
{
    std::string text;
    auto ab = StreamOf({'a', 'b', 0});
    std::unique_ptr<char[]> block(ab->ReadCString());
    EXPECT_STREQ(block.get(), "ab");
    EXPECT_EQ(ab->GetPosition(), 3u);
    ab->Seek(0);
    ab->ReadStdCString(text);
    EXPECT_EQ(text, std::string("ab\0", 3)); // keeps the stored NUL

    auto nul = StreamOf({0, 'q'});
    EXPECT_EQ(nul->ReadCString(), nullptr);
    EXPECT_EQ(nul->GetPosition(), 1u);
    nul->Seek(0);
    nul->ReadStdCString(text);
    EXPECT_EQ(text, "");
    char buffer[4];
    nul->Seek(0);
    EXPECT_STREQ(nul->ReadCStringToBuffer(buffer, sizeof buffer), "");
}

// Refusals: code 1 and the position where it was.
TEST(BCMemoryStream, BadInputIsRefusedWithoutMoving)
{
    struct Case {
        const char* name;
        Bytes bytes;
        uint32_t start;
        std::function<void(BCMemoryStream&)> read;
    };
    char small[4];
    std::string text;
    const Case cases[] = {
        {"u32 past capacity", {1, 2, 3, 4}, 2, [](BCMemoryStream& s) { s.ReadUInt32(); }},
        {"u16 at end", {1, 2, 3, 4}, 4, [](BCMemoryStream& s) { s.ReadUInt16(); }},
        {"read past end", {1, 2, 3, 4, 5}, 1, [](BCMemoryStream& s) { char b[8]; s.Read(b, 5); }},
        {"length FF FF", {0xFF, 0xFF, 1, 2, 3, 4}, 0,
         [](BCMemoryStream& s) { delete[] s.ReadString(); }},
        {"length 0x8000 std", {0x00, 0x80, 1, 2}, 0,
         [&](BCMemoryStream& s) { s.ReadStdString(text); }},
        {"length 0x8000 buffer", {0x00, 0x80, 1, 2}, 0,
         [&](BCMemoryStream& s) { s.ReadStringToBuffer(small, sizeof small); }},
        {"length beyond data", {9, 0, 'a', 'b'}, 0,
         [](BCMemoryStream& s) { delete[] s.ReadString(); }},
        {"length beyond data std", {9, 0, 'a', 'b'}, 0,
         [&](BCMemoryStream& s) { s.ReadStdString(text); }},
        {"text longer than buffer", {5, 0, 'a', 'b', 'c', 'd', 0}, 0,
         [&](BCMemoryStream& s) { s.ReadStringToBuffer(small, sizeof small); }},
        {"c text without NUL", {'a', 'b', 'c', 'd'}, 0,
         [](BCMemoryStream& s) { delete[] s.ReadCString(); }},
        {"c text without NUL std", {'a', 'b', 'c', 'd'}, 1,
         [&](BCMemoryStream& s) { s.ReadStdCString(text); }},
        {"c text longer than buffer", {'a', 'b', 'c', 'd', 'e', 0}, 0,
         [&](BCMemoryStream& s) { s.ReadCStringToBuffer(small, sizeof small); }},
        {"c text at capacity", {'a', 'b', 'c', 'd'}, 4, [](BCMemoryStream& s) { delete[] s.ReadCString(); }},
    };
    for (const Case& c : cases) {
        auto stream = StreamOf(c.bytes);
        ASSERT_TRUE(stream->Seek(c.start)) << c.name;
        EXPECT_EQ(CodeOf([&] { c.read(*stream); }), 1) << c.name;
        EXPECT_EQ(stream->GetPosition(), c.start) << c.name;
    }
    BCMemoryStream empty;
    EXPECT_EQ(CodeOf([&] { empty.ReadUInt8(); }), 1);
    EXPECT_EQ(CodeOf([&] { delete[] empty.ReadCString(); }), 1);
}

TEST(BCMemoryStream, StringLengthLimit)
{
    BCMemoryStream stream;
    std::string longest(32766, 'x');
    stream.WriteString(longest.c_str());
    EXPECT_EQ(stream.GetBuffer()[0], '\xFF');
    EXPECT_EQ(stream.GetBuffer()[1], '\x7F');
    EXPECT_EQ(stream.GetPosition(), 2u + 32767u);

    BCMemoryStream refused;
    std::string tooLong(32767, 'x');
    EXPECT_EQ(CodeOf([&] { refused.WriteString(tooLong.c_str()); }), 1);
    EXPECT_EQ(CodeOf([&] { refused.WriteStdString(tooLong); }), 1);
    EXPECT_EQ(refused.GetPosition(), 0u);
    EXPECT_EQ(refused.GetSize(), 0u);

    stream.Seek(0);
    std::string back;
    stream.ReadStdString(back);
    EXPECT_EQ(back, longest);
}

TEST(BCMemoryStream, SeekSkipCopyAndClose)
{
    BCMemoryStream stream;
    for (uint8_t i = 0; i < 10; ++i)
        stream.WriteUInt8(i);
    uint32_t capacity = stream.GetSize();
    EXPECT_TRUE(stream.Seek(capacity));
    EXPECT_FALSE(stream.Seek(capacity + 1));
    EXPECT_EQ(stream.GetPosition(), capacity);
    EXPECT_TRUE(stream.Seek(4));
    EXPECT_FALSE(stream.Skip(capacity));
    EXPECT_EQ(stream.GetPosition(), 4u);
    EXPECT_TRUE(stream.Skip(2));
    EXPECT_EQ(stream.GetPosition(), 6u);

    stream.Seek(4);
    std::unique_ptr<char[]> copy(stream.CopyData());
    EXPECT_EQ(std::memcmp(copy.get(), "\0\1\2\3", 4), 0);

    EXPECT_TRUE(stream.IsOpen());
    EXPECT_FALSE(stream.IsEOF());
    EXPECT_EQ(stream.ReservedStatus(), 0);
    EXPECT_EQ(stream.UnsupportedQuery(), -1);
    stream.Close();
    EXPECT_EQ(stream.GetSize(), 0u);
    EXPECT_EQ(stream.GetPosition(), 0u);
}

TEST(BCStreamAdapter, PositioningAndTypedReads)
{
    Bytes bytes(20);
    for (int i = 0; i < 20; ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
    auto stream = StreamOf(bytes);
    BCInputStreamAdapter in(stream.get());
    struct SeekCase { int32_t offset; int origin; uint32_t expected; } seeks[] = {
        {4, 1, 14}, {4, 0, 4}, {4, 2, 4}};
    for (const SeekCase& c : seeks) {
        in.SetPosition(10);
        EXPECT_TRUE(in.Seek(c.offset, c.origin));
        EXPECT_EQ(in.GetPosition(), c.expected) << "origin " << c.origin;
    }
    in.SetPosition(0);
    int16_t i16; uint32_t u32; int64_t i64; uint8_t u8; char c;
    in.Read2(&i16).Read4(&u32).Read8(&i64).Read1(&u8).Read1(&c);
    EXPECT_EQ(i16, 0x0201);
    EXPECT_EQ(u32, 0x06050403u);
    EXPECT_EQ(i64, 0x0E0D0C0B0A090807);
    EXPECT_EQ(u8, 0x0F);
    EXPECT_EQ(c, 0x10);
    in.SetPosition(5);
    in.Skip(100);
    EXPECT_EQ(in.GetPosition(), 5u);
    in.SetPosition(4);
    uint8_t guid[16];
    in.Read16(guid);
    EXPECT_EQ(std::memcmp(guid, bytes.data() + 4, 16), 0);
    in.SetPosition(18);
    EXPECT_EQ(CodeOf([&] { in.Read4(&u32); }), 1);
    EXPECT_EQ(in.GetPosition(), 18u);

    auto pair = StreamOf({0x34, 0x12});
    BCInputStreamAdapter two(pair.get());
    uint16_t u16;
    two.Read2(&u16);
    EXPECT_EQ(u16, 0x1234);
}

TEST(BCStreamAdapter, TypedWritesWriteLowBytes)
{
    BCMemoryStream stream;
    BCOutputStreamAdapter out(&stream);
    const uint32_t words[4] = {1, 2, 3, 4};
    out.Write2(uint16_t{0x3344}).Write1(uint8_t{0xFF});
    out.Write16(words).Write8(int64_t{0x0807060504030201});
    // long and unsigned long are as wide as the build makes them (64 bits natively): only their
    // low four bytes go out.
    const long wideSigned =
        static_cast<long>(sizeof(long) > 4 ? 0x1122334455667788LL : 0x55667788L);
    const unsigned long wideUnsigned =
        static_cast<unsigned long>(sizeof(long) > 4 ? 0xFFEEDDCC99AABBCCULL : 0x99AABBCCUL);
    out.Write4(wideSigned).Write4(wideUnsigned).Write4(0x0A0B0C0Du);
    EXPECT_EQ(Written(stream),
              (Bytes{0x44, 0x33, 0xFF, 1,    0,    0,    0,    2,    0,    0,    0,   3, 0, 0,
                     0,    4,    0,    0,    0,    1,    2,    3,    4,    5,    6,   7, 8, 0x88,
                     0x77, 0x66, 0x55, 0xCC, 0xBB, 0xAA, 0x99, 0x0D, 0x0C, 0x0B, 0x0A}));
}

} // namespace
