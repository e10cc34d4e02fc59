#include "ZCMessageEnvelope.h"

#include "BCMemoryStream.h"
#include "BCStreamAdapter.h"
#include "Bytes.h"
#include "ZCMessageFactory.h"
#include "ZCMessageTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t kTime = 0x11223344;

uint32_t FixedClock() {
    return kTime;
}

// Every test of the envelopes runs on the fixed clock.
class Envelopes : public ::testing::Test {
protected:
    void SetUp() override { ZCSetMessageClock(&FixedClock); }
    void TearDown() override { ZCSetMessageClock(nullptr); }
};

BCRefPtr<ZCMessageEnvelope> Sent(uint16_t code, const std::string& text) {
    BCRefPtr<ZCChatMessage> message = code == ZMSG_BEEP
                                          ? ZCMessageFactory::CreateMessage(code)
                                          : ZCMessageFactory::CreateTextMessage(code, text);
    return ZCMakeSentEnvelope(message);
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// The room form of a message: block of the time, then the code and payload.
Bytes RoomForm() {
    return Bytes().U16(4).U32(kTime);
}

struct WriteCase {
    uint16_t code;
    const char* text;
    Bytes bytes;
};

TEST_F(Envelopes, EachCodeIsWrittenInTheRoomFormAndReadBackEqual) {
    const WriteCase cases[] = {
        {ZMSG_CHAT, "", RoomForm().U8(0x6D).U8(0x43).U16(0)},
        {ZMSG_CHAT, "hello", RoomForm().U8(0x6D).U8(0x43).U16(5).Text("hello")},
        {ZMSG_BEEP, "", RoomForm().U8(0x70).U8(0x42)},
        {ZMSG_WHISPER, "ab", RoomForm().U8(0x70).U8(0x57).U16(2).Text("ab")},
        {ZMSG_CHAT_OPEN, "", RoomForm().U8(0x6F).U8(0x43).U16(0)},
        {ZMSG_CHAT_CLOSED, "", RoomForm().U8(0x63).U8(0x43).U16(0)},
        {ZMSG_NUMBER_REQUEST, "why", RoomForm().U8(0x49).U8(0x52).U16(3).Text("why")},
        {ZMSG_NUMBER_DATA_REQUEST, "", RoomForm().U8(0x44).U8(0x52).U16(0)},
        {ZMSG_NUMBER_SENT, "here", RoomForm().U8(0x49).U8(0x53).U16(4).Text("here")},
        {ZMSG_NUMBER_DECLINED, "", RoomForm().U8(0x49).U8(0x44).U16(0)},
        {ZMSG_NUMBER_ACCEPTED, "", RoomForm().U8(0x49).U8(0x41).U16(0)},
    };
    for (const WriteCase& c : cases) {
        const std::string name = std::string(1, char(c.code >> 8)) + char(c.code & 0xFF);
        BCRefPtr<ZCMessageEnvelope> sent = Sent(c.code, c.text);
        ASSERT_TRUE(sent) << name;
        EXPECT_EQ(sent->GetKind(), ZENV_SENT) << name;
        std::vector<uint8_t> bytes = ZCRoomEnvelopeBytes(*sent);
        EXPECT_EQ(Hex(bytes), Hex(c.bytes.Get())) << name;

        BCRefPtr<ZCMessageEnvelope> read = ZCReadRoomEnvelope(bytes.data(), bytes.size());
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->GetTime(), kTime) << name;
        EXPECT_EQ(read->GetKind(), ZENV_UNSET) << name << ": the room form carries no kind";
        EXPECT_EQ(read->GetMessage()->GetType(), c.code) << name;
        EXPECT_EQ(ZCMessageText(read->GetMessage()), c.text) << name;
    }
}

TEST_F(Envelopes, ATextOfAnyBytesRoundTripsUpToTheLongestLength) {
    std::string text;
    for (int i = 0; i < 256; ++i)
        text += static_cast<char>(i);
    for (const std::string& t : {text, std::string(ZMSG_MAX_TEXT, 'x')}) {
        std::vector<uint8_t> bytes = ZCRoomEnvelopeBytes(*Sent(ZMSG_WHISPER, t));
        ASSERT_EQ(bytes.size(), 10 + t.size());
        BCRefPtr<ZCMessageEnvelope> read = ZCReadRoomEnvelope(bytes.data(), bytes.size());
        ASSERT_TRUE(read);
        EXPECT_EQ(ZCMessageText(read->GetMessage()), t);
    }
}

TEST_F(Envelopes, WhatCannotBeWrittenWholeIsNotWrittenAtAll) {
    // One byte more than the length field holds would wrap it and corrupt what follows.
    BCRefPtr<ZCMessageEnvelope> tooLong = Sent(ZMSG_CHAT, std::string(ZMSG_MAX_TEXT + 1, 'x'));
    EXPECT_TRUE(ZCRoomEnvelopeBytes(*tooLong).empty());
    EXPECT_TRUE(ZCUserEnvelopeBytes(*tooLong).empty());
    ZCMessageEnvelope empty;
    EXPECT_TRUE(ZCRoomEnvelopeBytes(empty).empty());
    EXPECT_TRUE(ZCUserEnvelopeBytes(empty).empty());
}

struct ReadCase {
    const char* name;
    Bytes bytes;
    bool ok;
    uint16_t code;
    const char* text;
};

TEST_F(Envelopes, RoomFormsThatDoNotHoldAWholeEnvelopeAreRefused) {
    const ReadCase cases[] = {
        {"longer block: extra bytes skipped",
         Bytes().U16(6).U32(kTime).U16(0xBBAA).U8(0x6D).U8(0x43).U16(1).Text("x"), true, ZMSG_CHAT,
         "x"},
        {"bytes after the message ignored", RoomForm().U8(0x70).U8(0x42).Fill(3, 0xEE), true,
         ZMSG_BEEP, ""},
        {"text longer than the data", RoomForm().U8(0x6D).U8(0x43).U16(5).Text("abc"), false, 0,
         ""},
        {"unknown code", RoomForm().U8(0x78).U8(0x58).U16(0), false, 0, ""},
        // Read naively, each of these gives a beep whose time is made of the bytes after it.
        {"block shorter than the time", Bytes().U16(2).U8(0xAA).U8(0xBB).U8(0x70).U8(0x42), false,
         0, ""},
        {"block of length 0", Bytes().U16(0).U8(0x70).U8(0x42).U16(0), false, 0, ""},
        {"negative block", Bytes().U16(0xFFFF).U32(kTime).U8(0x70).U8(0x42), false, 0, ""},
        {"block beyond the data", Bytes().U16(40).U32(kTime).U8(0x70).U8(0x42), false, 0, ""},
        {"no code", RoomForm(), false, 0, ""},
        {"half a code", RoomForm().U8(0x70), false, 0, ""},
        {"text without its length", RoomForm().U8(0x6D).U8(0x43).U8(1), false, 0, ""},
        {"two bytes", Bytes().U16(4), false, 0, ""},
        {"nothing", Bytes(), false, 0, ""},
    };
    for (const ReadCase& c : cases) {
        BCRefPtr<ZCMessageEnvelope> read = ZCReadRoomEnvelope(c.bytes.Data(), c.bytes.Size());
        ASSERT_EQ(static_cast<bool>(read), c.ok) << c.name;
        if (!read)
            continue;
        EXPECT_EQ(read->GetTime(), kTime) << c.name;
        EXPECT_EQ(read->GetMessage()->GetType(), c.code) << c.name;
        EXPECT_EQ(ZCMessageText(read->GetMessage()), c.text) << c.name;
    }
}

TEST_F(Envelopes, EveryCutOfAnEnvelopeIsRefused) {
    std::vector<uint8_t> whole = ZCRoomEnvelopeBytes(*Sent(ZMSG_CHAT, "hello"));
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(ZCReadRoomEnvelope(whole.data(), size)) << size << " bytes";
    std::vector<uint8_t> user = ZCUserEnvelopeBytes(*Sent(ZMSG_CHAT, "hello"));
    for (size_t size = 0; size < user.size(); ++size)
        EXPECT_FALSE(ZCReadUserEnvelope(user.data(), size)) << size << " bytes";
}

TEST_F(Envelopes, AnUnknownCodeReadsAsAnEnvelopeWithoutAMessage) {
    // What the stream reader says; the whole-bytes reader refuses it (above).
    Bytes bytes = RoomForm().U8(0x78).U8(0x58).U16(2).Text("zz");
    BCMemoryStream memory(bytes.Data(), static_cast<uint32_t>(bytes.Size()), 1);
    BCInputStreamAdapter stream(&memory);
    ZCMessageEnvelope envelope;
    EXPECT_TRUE(envelope.Read(stream));
    EXPECT_EQ(envelope.GetMessage(), nullptr);
    EXPECT_EQ(envelope.GetTime(), kTime);
    EXPECT_EQ(memory.GetPosition(), 8u) << "the payload of an unknown code is left unread";
}

TEST_F(Envelopes, UserFormCarriesKindPeerAndTime) {
    BCRefPtr<ZCMessageEnvelope> sent = Sent(ZMSG_CHAT_CLOSED, "");
    sent->SetPeer(nullptr, 7);
    std::vector<uint8_t> bytes = ZCUserEnvelopeBytes(*sent);
    EXPECT_EQ(Hex(bytes), Hex(Bytes().U32(2).U32(7).U32(kTime).U8(0x63).U8(0x43).U16(0).Get()));

    BCRefPtr<ZCMessageEnvelope> read = ZCReadUserEnvelope(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKind(), ZENV_SENT);
    EXPECT_EQ(read->GetPeerId(), 7u);
    EXPECT_EQ(read->GetPeer(), nullptr) << "the caller finds the user by the id";
    EXPECT_EQ(read->GetTime(), kTime);
    EXPECT_EQ(read->GetMessage()->GetType(), ZMSG_CHAT_CLOSED);
}

TEST_F(Envelopes, UserFormsOfOtherKindsOrUnknownCodesAreRefused) {
    const struct {
        const char* name;
        Bytes bytes;
        bool ok;
    } cases[] = {
        {"received", Bytes().U32(1).U32(9).U32(kTime).U8(0x70).U8(0x57).U16(1).Text("a"), true},
        {"kind 0", Bytes().U32(0).U32(9).U32(kTime).U8(0x70).U8(0x42), false},
        {"kind 3", Bytes().U32(3).U32(9).U32(kTime).U8(0x70).U8(0x42), false},
        {"unknown code", Bytes().U32(1).U32(9).U32(kTime).U8(0x78).U8(0x58), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<bool>(ZCReadUserEnvelope(c.bytes.Data(), c.bytes.Size())), c.ok)
            << c.name;
}

TEST_F(Envelopes, ArbitraryBytesNeverReadPastTheirEnd) {
    // Under the sanitizers an over-read fails here; the readers must only answer.
    std::srand(1);
    for (int round = 0; round < 2000; ++round) {
        size_t size = static_cast<size_t>(std::rand() % 24);
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(std::rand() % 8 == 0 ? std::rand() : std::rand() % 8);
        ZCReadRoomEnvelope(bytes.data(), bytes.size());
        ZCReadUserEnvelope(bytes.data(), bytes.size());
    }
}

TEST(MessageFactory, MakesEveryCodeOfTheModuleAndNothingElse) {
    for (uint16_t code :
         {ZMSG_CHAT, ZMSG_BEEP, ZMSG_WHISPER, ZMSG_CHAT_OPEN, ZMSG_CHAT_CLOSED, ZMSG_NUMBER_REQUEST,
          ZMSG_NUMBER_DATA_REQUEST, ZMSG_NUMBER_SENT, ZMSG_NUMBER_DECLINED, ZMSG_NUMBER_ACCEPTED}) {
        BCRefPtr<ZCChatMessage> message = ZCMessageFactory::CreateMessage(code);
        ASSERT_TRUE(message) << code;
        EXPECT_EQ(message->GetType(), code);
        EXPECT_EQ(message->GetRefCount(), 1) << "the new object is the pointer's alone";
    }
    EXPECT_FALSE(ZCMessageFactory::CreateMessage(ZCMessageCode('X', 'x')));
    EXPECT_FALSE(ZCMessageFactory::CreateTextMessage(ZMSG_BEEP, "no text"));
}

TEST(MessageTime, IsTheUtcClockReadAsLocalTime) {
    std::time_t before = std::time(nullptr);
    uint32_t stamp = ZCMessageTimeNow();
    std::time_t after = std::time(nullptr);
    std::tm brokenBefore = *std::gmtime(&before);
    std::tm brokenAfter = *std::gmtime(&after);
    EXPECT_GE(stamp, static_cast<uint32_t>(std::mktime(&brokenBefore)));
    EXPECT_LE(stamp, static_cast<uint32_t>(std::mktime(&brokenAfter)));
}

} // namespace
