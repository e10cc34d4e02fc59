#include "ZCClientRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ByteList = std::vector<uint8_t>;

struct PacketCase {
    const char* name;
    size_t payloadLength;
    bool payloadGiven;
    size_t packetLength;
    uint8_t flag;
};

TEST(ZCServicePacket, PayloadGoesOnlyWhenThePacketStaysWithin512Bytes) {
    const PacketCase cases[] = {
        {"no payload", 0, false, 10, 0},          {"empty payload", 0, true, 10, 0},
        {"500 bytes", 500, true, 510, 1},         {"502 bytes, exactly 512", 502, true, 512, 1},
        {"503 bytes, dropped", 503, true, 10, 1}, {"4000 bytes, dropped", 4000, true, 10, 1},
    };
    for (const PacketCase& c : cases) {
        ByteList payload(c.payloadLength);
        for (size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<uint8_t>(i * 7);
        ByteList packet = BuildServicePacket(
            ZAPI_PACKET_AUTHORIZATION, c.payloadGiven ? payload.data() : nullptr, payload.size());
        ASSERT_EQ(packet.size(), c.packetLength) << c.name;
        ByteList header(packet.begin(), packet.begin() + 10);
        EXPECT_EQ(header, (ByteList{1, 0, 0, 0, 3, 0, 10, 0, c.flag, 0})) << c.name;
        if (c.packetLength > 10) {
            EXPECT_EQ(ByteList(packet.begin() + 10, packet.end()), payload) << c.name;
        }
    }
}

TEST(ZCServicePacket, StatisticsPayloadFollowsTheHeaderDirectly) {
    const uint8_t payload[] = {3, 0, 0, 0, 0xAA, 0xBB, 0xCC};
    EXPECT_EQ(BuildServicePacket(ZAPI_PACKET_AUTHORIZATION, payload, sizeof payload),
              (ByteList{1, 0, 0, 0, 3, 0, 10, 0, 1, 0, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC}));
}

TEST(ZCClientRequest, OpenUrlCountsTheNulAndEndsWithFlag1) {
    EXPECT_EQ(BuildOpenUrlInput("http://a.b/"),
              (ByteList{12, 0, 'h', 't', 't', 'p', ':', '/', '/', 'a', '.', 'b', '/', 0, 1}));
    EXPECT_EQ(BuildOpenUrlInput(""), (ByteList{1, 0, 0, 1}));
    EXPECT_TRUE(BuildOpenUrlInput(nullptr).empty());
    EXPECT_TRUE(BuildOpenUrlInput(std::string(65535, 'a').c_str()).empty())
        << "a length with its NUL above 65535 does not fit its field";
    EXPECT_EQ(BuildOpenUrlInput(std::string(65534, 'a').c_str()).size(), 65534u + 4);
}

TEST(ZCClientRequest, NumberIsLittleEndian) {
    EXPECT_EQ(BuildNumberInput(0x01020304), (ByteList{4, 3, 2, 1}));
}

} // namespace
