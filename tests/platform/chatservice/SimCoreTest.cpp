#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "SimTestHost.h"
#include "ZCHotPlacesResult.h"

using namespace kivsim;

namespace {

constexpr char kRoom[] = "http://meet.test/page";

std::string Nick(const SimReport& report) {
    return report.Record().nickname;
}
std::string Number(const SimReport& report) {
    return report.Record().number;
}

// kind/data pairs of a report sequence, for comparing orders.
std::vector<std::pair<uint32_t, uint32_t>> Kinds(const std::vector<SimReport>& reports) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const SimReport& report : reports)
        out.emplace_back(report.kind, report.data);
    return out;
}

std::vector<uint8_t> Tail(const SimReport& report) {
    size_t at = report.Room().size() + 1;
    return std::vector<uint8_t>(report.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                report.bytes.end());
}

uint16_t U16At(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// Entries of a hot-places answer: address and count.
std::vector<std::pair<std::string, uint32_t>> HotEntries(const SimReport& report, bool domains) {
    std::vector<std::pair<std::string, uint32_t>> out;
    const std::vector<uint8_t>& b = report.bytes;
    size_t at = 0;
    for (uint32_t i = 0; i < (report.data >> 16); ++i) {
        at += 2;
        std::string address(reinterpret_cast<const char*>(&b[at]));
        at += address.size() + 1 + 2;
        out.emplace_back(address, domains ? U32At(b, at) : U16At(b, at));
        at += domains ? 4 : 2;
    }
    EXPECT_EQ(at, b.size());
    return out;
}

class SimCoreTest : public ::testing::Test {
protected:
    std::vector<SimReport> Reports(ConnId conn) { return sim.host.TakeReports(conn); }
    // ERR answers a connection got, by the request type they answer.
    std::vector<uint16_t> Errors(ConnId conn) {
        std::vector<uint16_t> out;
        for (const auto& body : sim.host.TakeFrames(conn)) {
            uint16_t answered;
            std::string why;
            if (ReadErr(body, answered, why))
                out.push_back(answered);
        }
        return out;
    }
    std::string Admin(ConnId admin, const std::string& line) {
        sim.SendText(admin, line + "\n");
        return sim.host.TakeText(admin);
    }
    ConnId OpenAdmin() {
        ConnId conn = sim.Open();
        sim.SendText(conn, "ADMIN\n");
        return conn;
    }

    SimDriver sim;
};

} // namespace

TEST_F(SimCoreTest, AuthorizationAnswersFollowTheOwnersScript) {
    struct Case {
        const char* name;
        const char* adminLine; // nullptr: the default
        std::vector<uint8_t> expectedHead;
        size_t expectedSize;
    } cases[] = {
        {"ok by default", nullptr, {0, 0, 0x0A, 0x01, 0x00, 0x00, 0x7F, 0xF3, 0x1C}, 265},
        {"fail with text",
         "auth 1001 fail Service down",
         {0, 0, 'F', 12, 0, 'S', 'e', 'r', 'v', 'i', 'c', 'e', ' ', 'd', 'o', 'w', 'n', 0},
         18},
        {"an unknown kind", "auth 1001 weird", {0, 0, 'X'}, 3},
        {"silence", "auth 1001 silent", {}, 0},
        {"ok again", "auth 1001 ok", {0, 0, 0x0A}, 265},
    };
    ConnId admin = OpenAdmin();
    for (const Case& c : cases) {
        if (c.adminLine) {
            EXPECT_EQ(Admin(admin, c.adminLine), "ok\n.\n") << c.name;
        }
        ConnId auth = sim.OpenAuth(1001);
        std::vector<uint8_t> reply = sim.Authorize(auth, 1001, SimDriver::BarePacket());
        EXPECT_EQ(reply.size(), c.expectedSize) << c.name;
        ASSERT_GE(reply.size(), c.expectedHead.size()) << c.name;
        EXPECT_TRUE(std::equal(c.expectedHead.begin(), c.expectedHead.end(), reply.begin()))
            << c.name;
    }
}

// A slow authorizer: each request is answered its delay after it came, in turn, and a request
// whose connection went meanwhile is not answered.
TEST_F(SimCoreTest, ADelayedAuthorizerAnswersEachRequestItsDelayAfterItCame) {
    ConnId admin = OpenAdmin();
    EXPECT_EQ(Admin(admin, "auth 1001 delay 3000"), "ok\n.\n");
    EXPECT_EQ(Admin(admin, "auth 1001 delay 120001").compare(0, 5, "error"), 0);
    ConnId auth = sim.OpenAuth(1001);
    EXPECT_TRUE(sim.Authorize(auth, 1001, SimDriver::BarePacket()).empty()) << "not at once";
    sim.host.now += 2000;
    EXPECT_TRUE(sim.Authorize(auth, 1001, SimDriver::BarePacket()).empty()) << "second request";
    EXPECT_EQ(sim.core.NextTimeoutMs(), 1000) << "the first reply's time";
    struct Step {
        uint64_t advanceMs;
        size_t replies;
    } steps[] = {{999, 0}, {1, 1}, {1999, 0}, {1, 1}};
    for (const Step& step : steps) {
        sim.host.now += step.advanceMs;
        sim.core.OnTick();
        size_t answered = 0;
        for (const auto& body : sim.host.TakeFrames(auth))
            answered += FrameTypeOf(body) == kAuthReply ? 1 : 0;
        EXPECT_EQ(answered, step.replies) << "at +" << step.advanceMs << " ms";
    }
    ConnId gone = sim.OpenAuth(1001);
    EXPECT_TRUE(sim.Authorize(gone, 1001, SimDriver::BarePacket()).empty());
    sim.core.OnClosed(gone);
    sim.host.now += 3000;
    sim.core.OnTick();
    EXPECT_TRUE(sim.host.TakeFrames(gone).empty()) << "a connection gone gets no reply";
    EXPECT_EQ(sim.core.NextTimeoutMs(), -1) << "nothing left held";
}

TEST_F(SimCoreTest, AuthorizationPacketsAreCheckedAndTheirStatisticsRecorded) {
    auto packet = [](uint16_t flag, std::vector<uint8_t> tail) {
        std::vector<uint8_t> p = {1, 0, 0, 0, 3, 0, 10, 0, static_cast<uint8_t>(flag), 0};
        p.insert(p.end(), tail.begin(), tail.end());
        return p;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> packet;
        bool answered;
        const char* stats; // the admin's "stats" line
    } cases[] = {
        {"bare header", packet(0, {}), true, "none"},
        {"flag 1 without the payload is taken", packet(1, {}), true, "none"},
        {"a payload of 3 bytes", packet(1, {3, 0, 0, 0, 0xAA, 0xBB, 0xCC}), true, "3 aabbcc"},
        {"a payload length past the bytes", packet(1, {9, 0, 0, 0, 0xAA}), false, nullptr},
        {"a payload shorter than its length field", packet(1, {3, 0}), false, nullptr},
        {"bytes after a header without the flag", packet(0, {0, 0, 0, 0}), false, nullptr},
        {"a wrong kind", {2, 0, 0, 0, 3, 0, 10, 0, 0, 0}, false, nullptr},
        {"a header cut short", {1, 0, 0, 0, 3, 0}, false, nullptr},
    };
    ConnId admin = OpenAdmin();
    for (const Case& c : cases) {
        ConnId auth = sim.OpenAuth(2002);
        Admin(admin, "auth 2002 weird"); // a small reply marks an answer
        sim.Send(auth, MakeAuthRequest(2002, c.packet.data(), c.packet.size()));
        std::vector<std::vector<uint8_t>> frames = sim.host.TakeFrames(auth);
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(FrameTypeOf(frames[0]), c.answered ? kAuthReply : kErr) << c.name;
        EXPECT_EQ(sim.host.closed.count(auth), 0u) << c.name;
        if (c.stats) {
            EXPECT_EQ(Admin(admin, "stats 2002"), std::string(c.stats) + "\n.\n") << c.name;
        }
    }
}

TEST_F(SimCoreTest, AuthorizationRequestForAnotherOwnerIsRefused) {
    ConnId auth = sim.OpenAuth(1001);
    std::vector<uint8_t> packet = SimDriver::BarePacket();
    sim.Send(auth, MakeAuthRequest(1002, packet.data(), packet.size()));
    EXPECT_EQ(Errors(auth), std::vector<uint16_t>{kAuthRequest});
}

TEST_F(SimCoreTest, TicketsOpenOneChatConnectionWhileFresh) {
    struct Case {
        const char* name;
        uint64_t ageMs;
        bool useTwice;
        bool forged;
        bool accepted;
    } cases[] = {
        {"fresh", 0, false, false, true},
        {"at the end of its life", 120000, false, false, true},
        {"stale", 120001, false, false, false},
        {"used before", 0, true, false, false},
        {"forged", 0, false, true, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> ticket = sim.Ticket(1001);
        ASSERT_EQ(ticket.size(), kTicketSize) << c.name;
        if (c.forged)
            ticket[100] ^= 1;
        if (c.useTwice) {
            ConnId first = sim.Open();
            sim.Send(first, SimDriver::HelloChat(ticket));
        }
        sim.host.now += c.ageMs;
        ConnId conn = sim.Open();
        sim.Send(conn, SimDriver::HelloChat(ticket));
        std::vector<std::vector<uint8_t>> frames = sim.host.TakeFrames(conn);
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(FrameTypeOf(frames[0]), c.accepted ? kOk : kErr) << c.name;
        EXPECT_EQ(sim.host.closed.count(conn), c.accepted ? 0u : 1u) << c.name;
    }
}

TEST_F(SimCoreTest, NoTicketWhenTheRandomSourceFails) {
    sim.host.randomFails = true;
    ConnId auth = sim.OpenAuth(1001);
    std::vector<uint8_t> reply = sim.Authorize(auth, 1001, SimDriver::BarePacket());
    ASSERT_GE(reply.size(), 3u);
    EXPECT_EQ(reply[2], kReplyFailure);
}

TEST_F(SimCoreTest, TheLogNeverHoldsMoreThanATicketsFirstFourBytes) {
    std::vector<uint8_t> ticket = sim.Ticket(1001);
    ConnId chat = sim.Open();
    sim.Send(chat, SimDriver::HelloChat(ticket));
    ConnId again = sim.Open();
    sim.Send(again, SimDriver::HelloChat(ticket)); // refused: logged as well
    std::string tag = TicketTag(ticket.data(), ticket.size());
    std::string longer = TicketTag(ticket.data() + 4, 4);
    EXPECT_TRUE(sim.host.Logged(tag));
    EXPECT_FALSE(sim.host.Logged(tag + longer));
    EXPECT_FALSE(sim.host.Logged(longer));
}

TEST_F(SimCoreTest, JoiningShowsTheRoomToTheNewcomerAndTheNewcomerToTheRoom) {
    ConnId alice = sim.OpenChat(1001);
    sim.Join(alice, kRoom, SimDriver::Ident("alice", 1));
    std::vector<SimReport> first = Reports(alice);
    // Alone: the own record (with the own number, although anonymous), joined, the count.
    ASSERT_EQ(Kinds(first),
              (std::vector<std::pair<uint32_t, uint32_t>>{{40, 0}, {20, 0}, {20, 1}}));
    EXPECT_EQ(Nick(first[0]), "alice");
    EXPECT_EQ(Number(first[0]), "1001");
    EXPECT_EQ(first[0].Record().anonymous, 1);
    EXPECT_EQ(first[1].bytes, std::vector<uint8_t>(kRoom, kRoom + sizeof kRoom));

    ConnId bob = sim.OpenChat(1002);
    sim.Join(bob, "HTTP://Meet.Test/page", SimDriver::Ident("bob"));
    std::vector<SimReport> second = Reports(bob);
    ASSERT_EQ(Kinds(second),
              (std::vector<std::pair<uint32_t, uint32_t>>{{40, 0}, {40, 0}, {20, 0}, {20, 2}}));
    EXPECT_EQ(Nick(second[0]), "alice");
    EXPECT_EQ(Number(second[0]), ""); // alice is anonymous
    EXPECT_EQ(Nick(second[1]), "bob");
    EXPECT_EQ(Number(second[1]), "1002");
    // Each member sees the room as it spelled it.
    for (const SimReport& report : second) {
        EXPECT_EQ(report.route, "HTTP://Meet.Test/page");
        EXPECT_EQ(report.Room(), "HTTP://Meet.Test/page");
    }
    std::vector<SimReport> told = Reports(alice);
    ASSERT_EQ(Kinds(told), (std::vector<std::pair<uint32_t, uint32_t>>{{40, 0}, {20, 2}}));
    EXPECT_EQ(Nick(told[0]), "bob");
    EXPECT_EQ(Number(told[0]), "1002");
    EXPECT_EQ(told[0].Room(), kRoom);
    EXPECT_EQ(told[0].Record().id, second[1].Record().id);
    EXPECT_NE(told[0].Record().id, first[0].Record().id);
}

// Every join goes to every member, and every newcomer is sent every member: each record and
// count is one frame that the members who see the same bytes share, not a copy for each (a room
// of some 1,260 held the service past its memory).
TEST_F(SimCoreTest, AJoinGoesToTheRoomInFramesItsMembersShare) {
    std::vector<ConnId> members;
    for (uint32_t owner = 1001; owner <= 1004; ++owner) {
        members.push_back(sim.OpenChat(owner));
        sim.Join(members.back(), kRoom, SimDriver::Ident("m" + std::to_string(owner)));
    }
    ConnId late = sim.OpenChat(1005), later = sim.OpenChat(1006);
    for (ConnId conn : {members[0], members[1], members[2], members[3], late, later})
        sim.host.TakeSent(conn);
    sim.Join(late, kRoom, SimDriver::Ident("late"));
    const std::vector<SharedFrame> toFirst = sim.host.TakeSent(members[0]);
    ASSERT_EQ(toFirst.size(), 2u); // the newcomer's record, the count
    for (size_t i = 1; i < members.size(); ++i)
        EXPECT_EQ(sim.host.TakeSent(members[i]), toFirst) << "member " << i;
    const std::vector<SharedFrame> toLate = sim.host.TakeSent(late);
    sim.Join(later, kRoom, SimDriver::Ident("later"));
    const std::vector<SharedFrame> toLater = sim.host.TakeSent(later);
    // The records of the four who were there first, each the frame the one before was sent.
    ASSERT_GE(toLate.size(), 4u);
    ASSERT_GE(toLater.size(), 4u);
    EXPECT_EQ(std::vector<SharedFrame>(toLater.begin(), toLater.begin() + 4),
              std::vector<SharedFrame>(toLate.begin(), toLate.begin() + 4));
}

TEST_F(SimCoreTest, UserRecordLayout) {
    ConnId alice = sim.OpenChat(1001);
    Identity ident = SimDriver::Ident("alice", 0, {2, -1, 7, -1});
    ident.nick = std::string(200, 'n');
    ident.status = 0x30003;
    ident.description.clear();
    sim.Join(alice, kRoom, ident);
    std::vector<SimReport> reports = Reports(alice);
    ASSERT_FALSE(reports.empty());
    ASSERT_EQ(reports[0].bytes.size(), sizeof(ZCUserInfoRecord));
    const ZCUserInfoRecord& record = reports[0].Record();
    EXPECT_EQ(std::string(record.nickname), std::string(127, 'n'));
    EXPECT_EQ(record.status, 3);
    EXPECT_EQ(record.presence, 0x79u); // no description
    EXPECT_EQ(record.interestCount, 4);
    EXPECT_EQ(record.interests[0].category, 2);
    EXPECT_EQ(record.interests[1].category, -1);
    EXPECT_EQ(std::string(record.interests[2].text), "alice likes 2");
    EXPECT_EQ(record.extra, 0u);
}

TEST_F(SimCoreTest, NumberShownOnlyToWhomItMayBe) {
    struct Case {
        const char* name;
        uint8_t anonymous;
        bool granted;
        const char* seenByBob;
    } cases[] = {
        {"not anonymous", 0, false, "1001"},
        {"anonymous", 1, false, ""},
        {"anonymous, granted to bob", 1, true, "1001"},
    };
    int round = 0;
    for (const Case& c : cases) {
        std::string room = kRoom + std::to_string(round++);
        ConnId alice = sim.OpenChat(1001);
        ConnId bob = sim.OpenChat(1002);
        sim.Join(bob, room, SimDriver::Ident("bob"));
        uint32_t bobId = Reports(bob)[0].Record().id;
        sim.Join(alice, room, SimDriver::Ident("alice", c.anonymous));
        Reports(alice);
        if (c.granted)
            sim.Send(alice, WireWriter(kGrant).Str(room).U32(bobId).Frame());
        std::vector<SimReport> seen = Reports(bob);
        auto last = std::find_if(seen.rbegin(), seen.rend(),
                                 [](const SimReport& r) { return r.kind == ZCD_USER_INFO; });
        ASSERT_NE(last, seen.rend()) << c.name;
        EXPECT_EQ(Nick(*last) + "/" + Number(*last), std::string("alice/") + c.seenByBob) << c.name;
    }
}

TEST_F(SimCoreTest, LeavingOrClosingTellsTheOthers) {
    for (bool byClosing : {false, true}) {
        SimDriver fresh;
        ConnId a = fresh.OpenChat(1001), b = fresh.OpenChat(1002);
        fresh.Join(a, kRoom, SimDriver::Ident("alice"));
        fresh.Join(a, "domain::http://meet.test", SimDriver::Ident("alice"));
        fresh.Join(b, kRoom, SimDriver::Ident("bob"));
        fresh.Join(b, "domain::http://meet.test", SimDriver::Ident("bob"));
        fresh.host.TakeFrames(a);
        if (byClosing)
            fresh.core.OnClosed(b);
        else
            fresh.Send(b, WireWriter(kLeave).Str(kRoom).Frame());
        std::vector<SimReport> told = fresh.host.TakeReports(a);
        size_t rooms = byClosing ? 2 : 1;
        ASSERT_EQ(told.size(), 2 * rooms) << byClosing;
        for (size_t i = 0; i < rooms; ++i) {
            EXPECT_EQ(told[2 * i].kind, 40u);
            EXPECT_EQ(told[2 * i].data, 3u);
            EXPECT_EQ(Nick(told[2 * i]), "bob");
            EXPECT_EQ(told[2 * i + 1].kind, 20u);
            EXPECT_EQ(told[2 * i + 1].data, 1u);
        }
        EXPECT_EQ(fresh.core.Rooms().MemberCount(kRoom), 1u);
        fresh.Send(a, WireWriter(kLeave).Str(kRoom).Frame());
        EXPECT_EQ(fresh.core.Rooms().Find(kRoom), nullptr) << "an empty room is dropped";
    }
}

TEST_F(SimCoreTest, RoomDataGoesToEveryMemberWithItsSenderNamedFirst) {
    ConnId a = sim.OpenChat(1001), b = sim.OpenChat(1002), outsider = sim.OpenChat(1003);
    sim.Join(a, kRoom, SimDriver::Ident("alice"));
    sim.Join(b, "Http://meet.test/page", SimDriver::Ident("bob"));
    sim.Join(outsider, "http://elsewhere.test", SimDriver::Ident("carol"));
    Reports(a), Reports(b), Reports(outsider);
    std::vector<uint8_t> envelope = {'C', 'm', 0, 1, 2, 0xFF, 0};
    sim.Send(a, WireWriter(kRoomData).Str(kRoom).Blob(envelope).Frame());
    for (ConnId viewer : {a, b}) {
        std::vector<SimReport> got = Reports(viewer);
        ASSERT_EQ(Kinds(got), (std::vector<std::pair<uint32_t, uint32_t>>{{40, 1}, {30, 1}}))
            << viewer;
        EXPECT_EQ(Nick(got[0]), "alice");
        EXPECT_EQ(got[1].Room(), viewer == a ? kRoom : "Http://meet.test/page");
        EXPECT_EQ(Tail(got[1]), envelope);
    }
    EXPECT_TRUE(Reports(outsider).empty());
    sim.Send(outsider, WireWriter(kRoomData).Str(kRoom).Blob(envelope).Frame());
    EXPECT_EQ(Errors(outsider), std::vector<uint16_t>{kRoomData});
    EXPECT_TRUE(Reports(a).empty());
}

TEST_F(SimCoreTest, UserDataReachesOnlyAMemberOfThatRoom) {
    ConnId a = sim.OpenChat(1001), b = sim.OpenChat(1002), c = sim.OpenChat(1003);
    sim.Join(a, kRoom, SimDriver::Ident("alice"));
    sim.Join(b, kRoom, SimDriver::Ident("bob"));
    sim.Join(c, "http://elsewhere.test", SimDriver::Ident("carol"));
    std::vector<SimReport> bobJoin = Reports(b);
    uint32_t bobId = bobJoin[1].Record().id;
    uint32_t carolId = Reports(c)[0].Record().id;
    Reports(a);
    std::vector<uint8_t> envelope = {'W', 'p', 1, 2, 3};

    sim.Send(a, WireWriter(kUserData).Str(kRoom).U32(bobId).Blob(envelope).Frame());
    std::vector<SimReport> got = Reports(b);
    ASSERT_EQ(Kinds(got), (std::vector<std::pair<uint32_t, uint32_t>>{{40, 2}, {30, 2}}));
    EXPECT_EQ(Nick(got[0]), "alice");
    EXPECT_EQ(Tail(got[1]), envelope);
    EXPECT_TRUE(Reports(a).empty());

    struct Case {
        const char* name;
        ConnId from;
        uint32_t to;
    } refused[] = {
        {"to a user of another room", a, carolId},
        {"to an unknown user", a, 999},
        {"from a sender outside the room", c, bobId},
    };
    for (const Case& r : refused) {
        sim.Send(r.from, WireWriter(kUserData).Str(kRoom).U32(r.to).Blob(envelope).Frame());
        EXPECT_EQ(Errors(r.from), std::vector<uint16_t>{kUserData}) << r.name;
        EXPECT_TRUE(Reports(b).empty() && Reports(c).empty()) << r.name;
    }
}

TEST_F(SimCoreTest, StatusAndPublishUpdateTheRecordForEveryone) {
    ConnId a = sim.OpenChat(1001), b = sim.OpenChat(1002);
    sim.Join(a, kRoom, SimDriver::Ident("alice"));
    sim.Join(b, kRoom, SimDriver::Ident("bob"));
    Reports(a), Reports(b);

    sim.Send(a, WireWriter(kStatus).Str(kRoom).U32(0x10002).Frame());
    for (ConnId viewer : {a, b}) {
        std::vector<SimReport> got = Reports(viewer);
        ASSERT_EQ(Kinds(got), (std::vector<std::pair<uint32_t, uint32_t>>{{40, 0}}));
        EXPECT_EQ(got[0].Record().status, 2) << viewer;
    }
    sim.Send(a, WireWriter(kPublish).Str(kRoom).Ident(SimDriver::Ident("alicia")).Frame());
    for (ConnId viewer : {a, b}) {
        std::vector<SimReport> got = Reports(viewer);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(Nick(got[0]), "alicia") << viewer;
    }
}

TEST_F(SimCoreTest, InterestsAnswerListsTheSlotsInUse) {
    ConnId a = sim.OpenChat(1001), b = sim.OpenChat(1002);
    sim.Join(b, kRoom, SimDriver::Ident("bob", 0, {5, -1, 0, -1}));
    uint32_t bobId = Reports(b)[0].Record().id;
    sim.Join(a, kRoom, SimDriver::Ident("alice"));
    Reports(a);

    struct Case {
        const char* name;
        uint32_t uid;
        std::vector<uint8_t> expectedTail;
    } cases[] = {
        {"bob", bobId,
         [] {
             std::vector<uint8_t> t = {2, 0, 5, 0};
             std::string one = "bob likes 0", two = "bob likes 2";
             t.insert(t.end(), one.begin(), one.end());
             t.insert(t.end(), {0, 0, 0});
             t.insert(t.end(), two.begin(), two.end());
             t.push_back(0);
             return t;
         }()},
        {"an unknown user", 4242, {0, 0}},
    };
    for (const Case& c : cases) {
        sim.Send(a, WireWriter(kQueryInterests).Str(kRoom).U32(c.uid).Frame());
        std::vector<SimReport> got = Reports(a);
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0].kind, ZCD_USER_INTERESTS) << c.name;
        EXPECT_EQ(got[0].data, c.uid) << c.name;
        EXPECT_EQ(got[0].Room(), kRoom) << c.name;
        EXPECT_EQ(Tail(got[0]), c.expectedTail) << c.name;
    }
}

TEST_F(SimCoreTest, HotPlacesRankRoomsByInterestedMembers) {
    // Three site rooms and a domain room; category 3 is held by 2, 1 and 2 members.
    struct Member {
        const char* room;
        std::vector<int16_t> categories;
    } members[] = {
        {"http://b.test", {3, -1, -1, -1}},         {"http://b.test", {-1, 3, -1, -1}},
        {"http://a.test", {3, 3, -1, -1}},          {"http://a.test", {4, -1, -1, -1}},
        {"http://a.test", {3, -1, -1, -1}},         {"http://c.test", {-1, -1, -1, 3}},
        {"domain::http://a.test", {3, -1, -1, -1}},
    };
    uint32_t owner = 1000;
    for (const Member& m : members)
        sim.Join(sim.OpenChat(++owner), m.room, SimDriver::Ident("u", 0, m.categories));
    ConnId asker = sim.OpenChat(1);

    struct Case {
        const char* name;
        int32_t category;
        uint8_t mode;
        uint32_t kind;
        std::vector<std::pair<std::string, uint32_t>> entries;
    } cases[] = {
        {"sites of 3, most first, ties by name",
         3,
         0,
         160,
         {{"http://a.test", 2}, {"http://b.test", 2}, {"http://c.test", 1}}},
        {"sites of 4", 4, 0, 160, {{"http://a.test", 1}}},
        {"general counts everyone",
         -1,
         0,
         160,
         {{"http://a.test", 3}, {"http://b.test", 2}, {"http://c.test", 1}}},
        {"domains of 3", 3, 1, 210, {{"domain::http://a.test", 1}}},
        {"nobody", 9, 0, 190, {}},
    };
    for (const Case& c : cases) {
        sim.Send(asker, WireWriter(kQueryHot).I32(c.category).U8(c.mode).Frame());
        std::vector<SimReport> got = Reports(asker);
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0].kind, c.kind) << c.name;
        EXPECT_EQ(got[0].route, "") << c.name;
        if (c.kind == 190) {
            EXPECT_EQ(got[0].data, 38u << 16) << c.name;
            EXPECT_EQ(got[0].bytes, (std::vector<uint8_t>{9, 0, 0, 0})) << c.name;
            continue;
        }
        EXPECT_EQ(got[0].data & 0xFFFF, static_cast<uint32_t>(c.category) & 0xFFFF) << c.name;
        EXPECT_EQ(HotEntries(got[0], c.mode == 1), c.entries) << c.name;

        // What the Vuv Irevud dialog reads of the same bytes.
        std::vector<ZCHotPlaceRecord> places;
        ASSERT_TRUE(ReadHotPlaces(got[0].data, got[0].bytes.data(), got[0].bytes.size(),
                                  c.mode == 1, places))
            << c.name;
        EXPECT_EQ(HotPlacesResultCategory(got[0].data), c.category + 100) << c.name;
        std::vector<std::pair<std::string, uint32_t>> read;
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].number, static_cast<int32_t>(i + 1)) << c.name;
            read.emplace_back(places[i].address, places[i].userCount);
        }
        EXPECT_EQ(read, c.entries) << c.name;
    }
}

TEST_F(SimCoreTest, HotPlacesKeepTheTwentyBest) {
    for (int i = 0; i < 25; ++i)
        sim.Join(sim.OpenChat(100 + i), "http://site" + std::to_string(10 + i) + ".test",
                 SimDriver::Ident("u"));
    ConnId asker = sim.OpenChat(1);
    sim.Send(asker, WireWriter(kQueryHot).I32(-1).U8(0).Frame());
    std::vector<SimReport> got = Reports(asker);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data >> 16, 20u);
    EXPECT_EQ(HotEntries(got[0], false).back().first, "http://site29.test");
}

TEST_F(SimCoreTest, JoinRefusals) {
    ConnId early = sim.Open();
    sim.Send(early, SimDriver::HelloChat(sim.Ticket(1001)));
    sim.host.TakeFrames(early);
    sim.Join(early, kRoom, SimDriver::Ident("early"));
    EXPECT_EQ(Errors(early), std::vector<uint16_t>{kJoin}) << "before the service";

    ConnId chat = sim.OpenChat(1002);
    for (std::string bad : {std::string(), std::string("a\0b", 3)}) {
        sim.Join(chat, bad, SimDriver::Ident("x"));
        EXPECT_EQ(Errors(chat), std::vector<uint16_t>{kJoin}) << bad.size();
    }
    for (int i = 0; i < 64; ++i)
        sim.Join(chat, "http://room" + std::to_string(i), SimDriver::Ident("x"));
    EXPECT_TRUE(Errors(chat).empty());
    sim.Join(chat, "http://room64", SimDriver::Ident("x"));
    EXPECT_EQ(Errors(chat), std::vector<uint16_t>{kJoin}) << "the 65th room";
    EXPECT_EQ(sim.core.Rooms().Find("http://room64"), nullptr);
    EXPECT_EQ(sim.host.closed.count(chat), 0u);

    sim.Join(chat, "http://ROOM1", SimDriver::Ident("again"));
    EXPECT_TRUE(sim.host.TakeFrames(chat).empty()) << "a second join only renews";
    EXPECT_EQ(sim.core.Rooms().MemberCount("http://room1"), 1u);
}

TEST_F(SimCoreTest, HostileFramesAreRefusedWithoutReadingPastThem) {
    auto raw = [](uint32_t length, std::vector<uint8_t> rest) {
        std::vector<uint8_t> f = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                  static_cast<uint8_t>(length >> 16),
                                  static_cast<uint8_t>(length >> 24)};
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    };
    struct Case {
        const char* name;
        bool chat; // else a connection that has not said HELLO
        std::vector<uint8_t> frame;
        bool closed;
        bool refused;
    } cases[] = {
        {"a frame over 8192 bytes", true, raw(8193, {10, 0}), true, false},
        {"a frame too short for its type", true, raw(1, {10}), true, false},
        {"a room string past the frame", true, raw(6, {12, 0, 200, 0, 'a', 'b'}), true, false},
        {"an identity cut short", true, WireWriter(kJoin).Str("r").Str("nick").Frame(), true,
         false},
        {"room data over 2048 bytes", true,
         WireWriter(kRoomData).Str("r").Blob(std::vector<uint8_t>(2049)).Frame(), true, false},
        {"bytes after the last field", true, WireWriter(kLeave).Str("r").U8(0).Frame(), true,
         false},
        {"an unknown type", true, WireWriter(0x77).U32(1).Frame(), false, true},
        {"an authorization frame on a chat connection", true, MakeAuthRequest(1, "x", 1), false,
         true},
        {"a second HELLO", true, MakeHelloAuth(5), false, true},
        {"anything before HELLO", false, WireWriter(kService).Frame(), true, false},
        {"HELLO with an unknown role", false, WireWriter(kHello).U8(9).Frame(), true, false},
        {"HELLO with a short ticket", false,
         WireWriter(kHello).U8(kRoleChat).Raw(std::string(255, 't').data(), 255).Frame(), true,
         false},
    };
    for (const Case& c : cases) {
        ConnId conn = c.chat ? sim.OpenChat(1001) : sim.Open();
        sim.Send(conn, c.frame);
        EXPECT_EQ(sim.host.closed.count(conn), c.closed ? 1u : 0u) << c.name;
        EXPECT_EQ(Errors(conn).size(), c.refused ? 1u : 0u) << c.name;
    }
}

TEST_F(SimCoreTest, AdminWaitAnswersWhenTheRoomHasThatManyMembers) {
    ConnId admin = OpenAdmin();
    EXPECT_EQ(Admin(admin, std::string("wait ") + kRoom + " 2"), "");
    ConnId a = sim.OpenChat(1001);
    sim.Join(a, kRoom, SimDriver::Ident("alice"));
    EXPECT_EQ(sim.host.TakeText(admin), "");
    // A line sent while the wait blocks is answered after it, in order.
    EXPECT_EQ(Admin(admin, "rooms"), "");
    ConnId b = sim.OpenChat(1002);
    sim.Join(b, kRoom, SimDriver::Ident("bob"));
    EXPECT_EQ(sim.host.TakeText(admin), std::string("ok 2\n.\n2 ") + kRoom + "\n.\n");

    EXPECT_EQ(Admin(admin, std::string("wait ") + kRoom + " 0 500"), "");
    sim.host.now += 501;
    sim.core.OnTick();
    EXPECT_EQ(sim.host.TakeText(admin), "timeout 2\n.\n");

    // With "at", a met wait also tells the counter's time the members were read at; a wait
    // that times out does not.
    sim.host.counter = 1234.5;
    EXPECT_EQ(Admin(admin, std::string("wait ") + kRoom + " 2 500 at"), "ok 2\nat 1234.500\n.\n");
    EXPECT_EQ(Admin(admin, std::string("wait ") + kRoom + " 3 500 at"), "");
    sim.host.now += 501;
    sim.core.OnTick();
    EXPECT_EQ(sim.host.TakeText(admin), "timeout 2\n.\n");
    EXPECT_EQ(Admin(admin, std::string("wait ") + kRoom + " 2 500 then"),
              "error wait takes <room> <members> [ms] [at]\n.\n");
}

TEST_F(SimCoreTest, AdminCommands) {
    ConnId admin = OpenAdmin();
    ConnId auth = sim.OpenAuth(1001);
    ConnId a = sim.OpenChat(1001), b = sim.OpenChat(1002);
    sim.Join(a, kRoom, SimDriver::Ident("alice"));
    sim.Join(b, kRoom, SimDriver::Ident("bob"));
    Reports(a), Reports(b);

    EXPECT_EQ(Admin(admin, std::string("members ") + kRoom), "1 1001 0 alice\n2 1002 0 bob\n.\n");
    EXPECT_EQ(Admin(admin, "members http://nowhere"), ".\n");

    EXPECT_EQ(Admin(admin, std::string("pause ") + kRoom + " 1"), "ok 2\n.\n");
    for (ConnId member : {a, b}) {
        std::vector<std::vector<uint8_t>> frames = sim.host.TakeFrames(member);
        ASSERT_EQ(frames.size(), 1u);
        std::vector<uint8_t> expected = WireWriter(kPaused).Str(kRoom).U32(1).Frame();
        EXPECT_EQ(frames[0], std::vector<uint8_t>(expected.begin() + 4, expected.end()));
    }

    EXPECT_EQ(Admin(admin, "clientstate 1001 3"), "ok 1\n.\n");
    uint32_t code = 0;
    std::vector<std::vector<uint8_t>> pushed = sim.host.TakeFrames(auth);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_TRUE(ReadClientState(pushed[0], code));
    EXPECT_EQ(code, 3u);

    EXPECT_EQ(Admin(admin, "drop 1002"), "ok 1\n.\n");
    EXPECT_EQ(sim.host.closed.count(b), 1u);
    std::vector<SimReport> told = Reports(a);
    ASSERT_EQ(Kinds(told), (std::vector<std::pair<uint32_t, uint32_t>>{{40, 3}, {20, 1}}));

    EXPECT_EQ(Admin(admin, "stats 4242"), "error no request from 4242\n.\n");
    EXPECT_EQ(Admin(admin, "frobnicate"), "error unknown command frobnicate\n.\n");
    EXPECT_EQ(Admin(admin, "pause"), "error too few arguments\n.\n");
    EXPECT_EQ(Admin(admin, "auth x ok"), "error bad owner\n.\n");
    EXPECT_FALSE(sim.host.quit);
    EXPECT_EQ(Admin(admin, "quit"), "ok\n.\n");
    EXPECT_TRUE(sim.host.quit);
    EXPECT_FALSE(sim.host.crashed);
}

TEST_F(SimCoreTest, AdminCrashEndsTheServiceAndAnswersNothingMore) {
    ConnId admin = OpenAdmin();
    sim.SendText(admin, "crash\nrooms\n");
    EXPECT_TRUE(sim.host.crashed);
    EXPECT_FALSE(sim.host.quit);
    EXPECT_EQ(sim.host.TakeText(admin), "ok\n.\n") << "the line after it is not run";
}

TEST_F(SimCoreTest, AdminLineOverItsLimitClosesTheConnection) {
    ConnId admin = OpenAdmin();
    sim.SendText(admin, std::string(2000, 'x'));
    EXPECT_EQ(sim.host.closed.count(admin), 1u);
}
