#include "KivSimWire.h"

#include "Bytes.h"

#include <gtest/gtest.h>

namespace {

using ByteList = std::vector<uint8_t>;

TEST(KivSimWire, RequestsAreFramed) {
    EXPECT_EQ(KivSimWire::Hello(1001), (ByteList{7, 0, 0, 0, 1, 0, 1, 0xE9, 3, 0, 0}));
    EXPECT_EQ(KivSimWire::AuthRequest(1001, {0xAA, 0xBB}),
              (ByteList{10, 0, 0, 0, 2, 0, 0xE9, 3, 0, 0, 2, 0, 0xAA, 0xBB}));
}

TEST(KivSimWire, FramesAreTakenOnlyWhenComplete) {
    Bytes reply;
    reply.U32(2 + 2 + 3).U16(0x83).U16(3).U8(1).U8(2).U8(3);
    struct {
        const char* name;
        ByteList bytes;
        KivSimWire::Parse result;
    } cases[] = {
        {"complete", reply.Get(), KivSimWire::Parse::Complete},
        {"one byte missing", Bytes(reply).Cut(1).Get(), KivSimWire::Parse::Incomplete},
        {"length only partly there", {7, 0}, KivSimWire::Parse::Incomplete},
        {"length without type", Bytes().U32(1).U8(0).Get(), KivSimWire::Parse::Bad},
        {"length above 8192", Bytes().U32(8193).Get(), KivSimWire::Parse::Bad},
    };
    for (const auto& c : cases) {
        KivSimWire::Frame frame;
        EXPECT_EQ(KivSimWire::NextFrame(c.bytes.data(), c.bytes.size(), frame), c.result) << c.name;
    }
    KivSimWire::Frame frame;
    ASSERT_EQ(KivSimWire::NextFrame(reply.Data(), reply.Size(), frame),
              KivSimWire::Parse::Complete);
    EXPECT_EQ(frame.type, 0x83);
    EXPECT_EQ(frame.size, reply.Size());
    KivSimWire::Message message;
    ASSERT_TRUE(KivSimWire::Decode(frame.type, frame.body, frame.bodyLength, message));
    EXPECT_EQ(message.kind, KivSimWire::Message::AuthReply);
    EXPECT_EQ(message.bytes, (ByteList{1, 2, 3}));
}

TEST(KivSimWire, MessagesNeedTheirBodies) {
    struct {
        const char* name;
        uint16_t type;
        ByteList body;
        bool ok;
    } cases[] = {
        {"ok", 0x81, {}, true},
        {"error text", 0x82, {2, 0, 'n', 'o'}, true},
        {"error text cut", 0x82, {3, 0, 'n', 'o'}, false},
        {"reply count past the body", 0x83, {4, 0, 1, 2}, false},
        {"reply without count", 0x83, {1}, false},
        {"client state", 0x93, {3, 0, 0, 0}, true},
        {"client state cut", 0x93, {3, 0, 0}, false},
        {"unknown type", 0x99, {1}, true},
    };
    for (const auto& c : cases) {
        KivSimWire::Message message;
        EXPECT_EQ(KivSimWire::Decode(c.type, c.body.data(), c.body.size(), message), c.ok)
            << c.name;
    }
}

} // namespace
