// The stand-in client's answers, read back with the program's own parsers: both sides of each
// layout are checked against each other.
#include "KivClientCore.h"

#include "Bytes.h"
#include "ZCClientRequest.h"
#include "ZCOwnerInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ByteList = std::vector<uint8_t>;

KivClientConfig Owner() {
    KivClientConfig c;
    c.number = 1234;
    c.secondId = 9;
    c.nickname = "alice";
    c.interests[0] = {103, "jazz"};
    c.interests[2] = {105, "cooking"};
    c.contacts = {1002};
    return c;
}

KivCallResult Call(KivClientCore& core, uint32_t code, const ByteList& input = {}) {
    return core.Generic(code, input.data(), input.size());
}

TEST(KivClientCore, OwnerInfoHoldsTheWholeLayout) {
    KivClientCore core(Owner());
    ASSERT_TRUE(Call(core, ZAPI_GET_OWNER_INFO).ok);
    // number, second id, "alice" NUL, five empty texts, u32, two texts, u32, a text, u8, u32, u32
    EXPECT_EQ(core.Output().size(), 8u + 6 + 5 + 4 + 2 + 4 + 1 + 1 + 4 + 4);
    ZCOwnerInfo info;
    ASSERT_TRUE(ParseOwnerInfo(core.Output().data(), core.Output().size(), info));
    EXPECT_EQ(info.number, 1234u);
    EXPECT_EQ(info.secondId, 9u);
    EXPECT_EQ(info.nickname, "alice");
}

TEST(KivClientCore, OwnerInterestsUseTheListCodes) {
    KivClientCore core(Owner());
    ASSERT_TRUE(Call(core, ZAPI_GET_OWNER_INTERESTS).ok);
    ZCOwnerInterests interests;
    ASSERT_TRUE(ParseOwnerInterests(core.Output().data(), core.Output().size(), interests));
    EXPECT_EQ(interests.slots[0].category, 103);
    EXPECT_EQ(interests.slots[0].text, "jazz");
    EXPECT_EQ(interests.slots[1].category, 0);
    EXPECT_EQ(interests.slots[2].text, "cooking");
}

TEST(KivClientCore, ContactsAnswerByOutputLength) {
    KivClientCore core(Owner());
    struct {
        const char* name;
        uint32_t code;
        ByteList input;
        bool ok;
        size_t outputLength;
    } steps[] = {
        {"listed contact", ZAPI_IS_IN_CONTACTS, BuildNumberInput(1002), true, 4},
        {"unknown number", ZAPI_IS_IN_CONTACTS, BuildNumberInput(1003), true, 0},
        {"add it", ZAPI_ADD_CONTACT, BuildNumberInput(1003), true, 0},
        {"now listed", ZAPI_IS_IN_CONTACTS, BuildNumberInput(1003), true, 4},
        {"short number", ZAPI_IS_IN_CONTACTS, {1, 2, 3}, false, 0},
        {"long number", ZAPI_ADD_CONTACT, {1, 2, 3, 4, 5}, false, 0},
        {"show user info", ZAPI_SHOW_USER_INFO, BuildNumberInput(7), true, 0},
    };
    for (const auto& s : steps) {
        KivCallResult r = Call(core, s.code, s.input);
        EXPECT_EQ(r.ok, s.ok) << s.name;
        EXPECT_EQ(core.Output().size(), s.outputLength) << s.name;
    }
}

TEST(KivClientCore, OpenUrlAndMailToCheckTheirInput) {
    KivClientCore core(Owner());
    ByteList good = BuildOpenUrlInput("http://meet.test/");
    ByteList wrongFlag = good;
    wrongFlag.back() = 0;
    ByteList noNul = Bytes().U16(18).Text("http://meet.test/x").U8(1).Get();
    ByteList extra = good;
    extra.push_back(1);
    struct {
        const char* name;
        uint32_t code;
        ByteList input;
        bool ok;
    } cases[] = {
        {"open url", ZAPI_OPEN_URL, good, true},
        {"open url, flag not 1", ZAPI_OPEN_URL, wrongFlag, false},
        {"open url, no NUL", ZAPI_OPEN_URL, noNul, false},
        {"open url, bytes after the flag", ZAPI_OPEN_URL, extra, false},
        {"open url, length past the end", ZAPI_OPEN_URL, {200, 0, 'a', 0, 1}, false},
        {"open url, length 0", ZAPI_OPEN_URL, {0, 0, 1}, false},
        {"open url, nothing", ZAPI_OPEN_URL, {}, false},
        {"mail to", ZAPI_MAIL_TO, Bytes().Text("a@b.test", true).Get(), true},
        {"mail to, no NUL", ZAPI_MAIL_TO, Bytes().Text("a@b.test").Get(), false},
        {"unknown code", 77, {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call(core, c.code, c.input).ok, c.ok) << c.name;
    KivCallResult r = Call(core, ZAPI_OPEN_URL, good);
    EXPECT_EQ(r.log, "Generic 1011 OpenUrl http://meet.test/ -> 1 len=0");
}

ByteList Payload(uint32_t statisticsLength) {
    Bytes b;
    b.U32(statisticsLength).Fill(statisticsLength, 0x5A);
    return b.Get();
}

TEST(KivClientCore, ServicePacketsAreCheckedAndForwarded) {
    ByteList full = Payload(496);    // 500 bytes of payload
    ByteList tooLong = Payload(499); // 503 bytes: the program drops it
    ByteList wrongLength = Payload(10);
    wrongLength[0] = 11;
    ByteList badKind = BuildServicePacket(2, nullptr, 0);
    ByteList badVersion = BuildServicePacket(1, nullptr, 0);
    badVersion[4] = 4;
    ByteList badSize = BuildServicePacket(1, nullptr, 0);
    badSize[6] = 12;
    ByteList flag0WithBytes = BuildServicePacket(1, nullptr, 0);
    flag0WithBytes.insert(flag0WithBytes.end(), {0, 0, 0, 0});
    ByteList oversize = BuildServicePacket(1, nullptr, 0);
    oversize[8] = 1;
    ByteList over512 = Payload(600);
    over512.insert(over512.begin(), oversize.begin(), oversize.end());
    struct {
        const char* name;
        ByteList packet;
        bool ok;
    } cases[] = {
        {"no payload", BuildServicePacket(1, nullptr, 0), true},
        {"500 bytes of payload", BuildServicePacket(1, full.data(), full.size()), true},
        {"payload dropped, flag kept", BuildServicePacket(1, tooLong.data(), tooLong.size()), true},
        {"payload length wrong", BuildServicePacket(1, wrongLength.data(), wrongLength.size()),
         false},
        {"other packet kind", badKind, false},
        {"other version", badVersion, false},
        {"other header size", badSize, false},
        {"bytes after a header without payload", flag0WithBytes, false},
        {"longer than 512 bytes", over512, false},
        {"header cut", ByteList{1, 0, 0, 0, 3, 0, 10, 0, 0}, false},
    };
    for (const auto& c : cases) {
        KivClientCore core(Owner());
        KivCallResult r = Call(core, ZAPI_SEND_SERVICE_PACKET, c.packet);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.authorizeRequest, c.ok ? c.packet : ByteList()) << c.name;
    }
}

TEST(KivClientCore, FailSendsRefusesTheFirstPackets) {
    KivClientConfig config = Owner();
    config.failSends = 2;
    KivClientCore core(config);
    ByteList packet = BuildServicePacket(1, nullptr, 0);
    EXPECT_FALSE(Call(core, ZAPI_SEND_SERVICE_PACKET, packet).ok);
    EXPECT_FALSE(Call(core, ZAPI_SEND_SERVICE_PACKET, packet).ok);
    EXPECT_TRUE(Call(core, ZAPI_SEND_SERVICE_PACKET, packet).ok);
    EXPECT_TRUE(Call(core, ZAPI_GET_OWNER_INFO).ok) << "only service packets are refused";
}

TEST(KivClientCore, FailureSettings) {
    KivClientConfig noApi = Owner();
    noApi.noApi = true;
    KivClientCore none(noApi);
    uint32_t version = 0;
    const uint8_t ids[] = {50, 9};
    EXPECT_FALSE(none.GetVersion(&version).ok);
    EXPECT_FALSE(none.RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, ids).ok);
    EXPECT_FALSE(none.SetNotification(50, true).ok);
    EXPECT_FALSE(none.SendMessage(0, "x").ok);
    EXPECT_FALSE(Call(none, ZAPI_GET_OWNER_INFO).ok);

    KivClientConfig old = Owner();
    old.version = 0x10000;
    KivClientCore oldClient(old);
    ASSERT_TRUE(oldClient.GetVersion(&version).ok);
    EXPECT_EQ(version, 0x10000u);

    KivClientConfig failing = Owner();
    failing.failCodes = {ZAPI_GET_OWNER_INFO};
    failing.cutOutput = {{ZAPI_GET_OWNER_INTERESTS, 7}};
    KivClientCore client(failing);
    EXPECT_FALSE(Call(client, ZAPI_GET_OWNER_INFO).ok);
    EXPECT_TRUE(client.Output().empty());
    ASSERT_TRUE(Call(client, ZAPI_GET_OWNER_INTERESTS).ok);
    ASSERT_EQ(client.Output().size(), 7u);
    ZCOwnerInterests interests;
    EXPECT_FALSE(ParseOwnerInterests(client.Output().data(), client.Output().size(), interests))
        << "a cut output is what the program must refuse";
}

TEST(KivClientCore, RegisterNotifyTakesOnlyTheKnownIds) {
    const uint8_t both[] = {50, 9};
    const uint8_t unknown[] = {50, 7};
    KivClientCore core(Owner());
    EXPECT_FALSE(core.IsRegistered(ZAPI_NOTIFY_SERVICE_REPLY));
    EXPECT_FALSE(core.RegisterNotify(0x80010001, 2, both).ok);
    EXPECT_FALSE(core.RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, unknown).ok);
    EXPECT_FALSE(core.RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, nullptr).ok);
    EXPECT_FALSE(core.RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 0, both).ok);
    EXPECT_FALSE(core.IsRegistered(ZAPI_NOTIFY_SERVICE_REPLY)) << "refused calls register nothing";
    KivCallResult r = core.RegisterNotify(ZAPI_REGISTER_NOTIFY_WHAT, 2, both);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.log, "RegisterNotify 0x80010002 2 {50,9} -> 1");
    EXPECT_TRUE(core.IsRegistered(ZAPI_NOTIFY_SERVICE_REPLY));
    EXPECT_TRUE(core.IsRegistered(ZAPI_NOTIFY_CLIENT_STATE));
    EXPECT_FALSE(core.SetNotification(51, true).ok);
}

TEST(KivClientCore, LogLinesEscapeOutsideText) {
    KivClientCore core(Owner());
    EXPECT_EQ(core.SendMessage(0, "Get it\r\nnow\\\x01").log,
              "SendMessage 0 Get it\\r\\nnow\\\\\\x01 -> 1");
    EXPECT_FALSE(core.SendMessage(0, nullptr).ok);
}

TEST(KivClientConfig, ListsSkipWhatIsNotANumber) {
    EXPECT_EQ(ParseNumberList("1002, 1003,x,,0x10"), (std::vector<uint32_t>{1002, 1003, 16}));
    EXPECT_EQ(ParseNumberList(""), std::vector<uint32_t>{});
    std::map<uint32_t, size_t> cuts = ParseCutList("1508:7, 4:0, bad, 5:");
    EXPECT_EQ(cuts, (std::map<uint32_t, size_t>{{1508, 7}, {4, 0}}));
    EXPECT_EQ(ParseNumber(" 0x10001 ", 0), 0x10001u);
    EXPECT_EQ(ParseNumber("-1", 5), 5u);
    EXPECT_EQ(ParseNumber("99999999999", 5), 5u);
    EXPECT_EQ(ParseNumber("12ab", 5), 5u);
}

// The file is read as the profile functions read it.
TEST(KivClientConfig, TheFileIsReadAsTheProfileFunctionsReadIt) {
    const KivClientConfig c = ParseKivClientConfig("\xEF\xBB\xBF[owner]\r\n"
                                                   "  NUMBER = 0x10  \r\n"
                                                   "Number=7\r\n"
                                                   "nickname=\"  spaced  \"\n"
                                                   "[Interests]\r"
                                                   "Cat1=104\r\n"
                                                   "Text1='go '\r\n"
                                                   "Text2=\"unmatched\r\n"
                                                   "Cat2\r\n"
                                                   "[Service]\r\n"
                                                   "Port=70000\r\n"
                                                   "[Client]\r\n"
                                                   "FailCodes=4, 1508\r\n"
                                                   "Log=off");
    EXPECT_EQ(c.number, 16u) << "names without case or blanks; the first of a repeated key";
    EXPECT_EQ(c.nickname, "  spaced  ") << "quotes keep the blanks";
    EXPECT_EQ(c.interests[1].category, 104);
    EXPECT_EQ(c.interests[1].text, "go ");
    EXPECT_EQ(c.interests[2].text, "\"unmatched");
    EXPECT_EQ(c.interests[2].category, 0) << "a key without a value";
    EXPECT_EQ(c.servicePort, 7411) << "out of range: the default";
    EXPECT_EQ(c.failCodes, (std::vector<uint32_t>{4, 1508}));
    EXPECT_EQ(c.logPath, "off") << "the last line without its line end";
    EXPECT_EQ(c.secondId, 0u);
    EXPECT_EQ(c.version, static_cast<uint32_t>(ZAPI_MIN_VERSION)) << "missing: the default";

    const KivClientConfig none = ParseKivClientConfig("");
    EXPECT_EQ(none.number, 1001u);
    EXPECT_EQ(none.nickname, "kivuser");
    // A key before any section, or in another section, is not the owner's.
    EXPECT_EQ(ParseKivClientConfig("Number=5\r\n[Other]\r\nNumber=6\r\n").number, 1001u);
}

} // namespace
