#include <gtest/gtest.h>

#include "ChatServiceWire.h"

using namespace kivsim;

namespace {

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

} // namespace

TEST(ChatServiceWire, IdentityRoundTripsThroughAFrame) {
    Identity ident;
    ident.nick = "alice";
    ident.description = "hello there";
    ident.anonymous = 1;
    ident.status = 0x10002;
    ident.secondId = 77;
    ident.interests[1] = {3, "cooking"};
    std::vector<uint8_t> frame = WireWriter(kJoin).Str("room").Ident(ident).Frame();

    FrameAssembler frames;
    frames.Feed(frame.data(), frame.size());
    std::vector<uint8_t> body;
    ASSERT_TRUE(frames.Next(body));
    EXPECT_EQ(FrameTypeOf(body), kJoin);
    WireReader reader = BodyReader(body);
    EXPECT_EQ(reader.Str(), "room");
    Identity back = reader.Ident();
    ASSERT_TRUE(reader.Ok());
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(back.nick, "alice");
    EXPECT_EQ(back.description, "hello there");
    EXPECT_EQ(back.anonymous, 1);
    EXPECT_EQ(back.status, 0x10002u);
    EXPECT_EQ(back.secondId, 77u);
    EXPECT_EQ(back.interests[0].category, -1);
    EXPECT_EQ(back.interests[1].category, 3);
    EXPECT_EQ(back.interests[1].text, "cooking");
}

TEST(ChatServiceWire, ReaderRefusesWhatIsNotThere) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int read; // 0 u32, 1 str, 2 blob limited to 4
    } cases[] = {
        {"u32 from 3 bytes", Bytes({1, 2, 3}), 0},
        {"str longer than the frame", Bytes({5, 0, 'a', 'b'}), 1},
        {"str length cut off", Bytes({5}), 1},
        {"str over 255",
         [] {
             std::vector<uint8_t> b = {0, 1};
             b.resize(2 + 256, 'x');
             return b;
         }(),
         1},
        {"blob over its limit", Bytes({5, 0, 1, 2, 3, 4, 5}), 2},
    };
    for (const Case& c : cases) {
        WireReader reader(c.bytes.data(), c.bytes.size());
        if (c.read == 0)
            EXPECT_EQ(reader.U32(), 0u) << c.name;
        else if (c.read == 1)
            EXPECT_EQ(reader.Str(), "") << c.name;
        else
            EXPECT_TRUE(reader.Blob(4).empty()) << c.name;
        EXPECT_FALSE(reader.Ok()) << c.name;
        // The failure sticks: a later read that would fit gives nothing either.
        EXPECT_EQ(reader.U8(), 0) << c.name;
        EXPECT_FALSE(reader.Ok()) << c.name;
    }
}

TEST(ChatServiceWire, AssemblerCutsFramesAcrossArbitrarySplits) {
    std::vector<uint8_t> stream;
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> frame = WireWriter(kRenew).Str("room" + std::to_string(i)).Frame();
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    for (size_t step = 1; step <= stream.size(); ++step) {
        FrameAssembler frames;
        std::vector<std::string> rooms;
        std::vector<uint8_t> body;
        for (size_t at = 0; at < stream.size(); at += step) {
            frames.Feed(stream.data() + at, std::min(step, stream.size() - at));
            while (frames.Next(body))
                rooms.push_back(BodyReader(body).Str());
        }
        EXPECT_EQ(rooms, (std::vector<std::string>{"room0", "room1", "room2"})) << "step " << step;
    }
}

TEST(ChatServiceWire, AssemblerFailsForGoodOnALengthOutOfBounds) {
    struct Case {
        const char* name;
        uint32_t length;
    } cases[] = {{"empty frame", 0}, {"no room for the type", 1}, {"over the limit", 8193}};
    for (const Case& c : cases) {
        FrameAssembler frames;
        uint8_t head[6] = {static_cast<uint8_t>(c.length),
                           static_cast<uint8_t>(c.length >> 8),
                           static_cast<uint8_t>(c.length >> 16),
                           0,
                           1,
                           0};
        frames.Feed(head, sizeof head);
        std::vector<uint8_t> body;
        EXPECT_FALSE(frames.Next(body)) << c.name;
        EXPECT_TRUE(frames.Failed()) << c.name;
        std::vector<uint8_t> good = WireWriter(kService).Frame();
        frames.Feed(good.data(), good.size());
        EXPECT_FALSE(frames.Next(body)) << c.name;
    }
    FrameAssembler atLimit;
    std::vector<uint8_t> big =
        WireWriter(kKeepAlive).Raw(std::string(8190, 'x').data(), 8190).Frame();
    atLimit.Feed(big.data(), big.size());
    std::vector<uint8_t> body;
    EXPECT_TRUE(atLimit.Next(body));
    EXPECT_EQ(body.size(), 8192u);
}

TEST(ChatServiceWire, TicketTagShowsFourBytesOnly) {
    uint8_t ticket[kTicketSize] = {0xAB, 0x01, 0xFF, 0x10, 0x99, 0x98};
    EXPECT_EQ(TicketTag(ticket, sizeof ticket), "ab01ff10");
    EXPECT_EQ(TicketTag(ticket, 3), "");
}
