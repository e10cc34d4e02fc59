// kivchatsim.exe over real sockets under Wine.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "SimChatUser.h"
#include "SimProcess.h"

using namespace kivsim;

namespace {

std::vector<uint8_t> Ticket(const std::vector<uint8_t>& reply) {
    return reply.size() == kReplySuccessSize ? std::vector<uint8_t>(reply.begin() + 9, reply.end())
                                             : std::vector<uint8_t>();
}

std::vector<uint8_t> HelloChat(const std::vector<uint8_t>& ticket) {
    return WireWriter(kHello).U8(kRoleChat).Raw(ticket.data(), ticket.size()).Frame();
}

// The type of the first frame the connection gets, 0 when it is closed instead.
uint16_t Answer(ChatServiceSocket& connection) {
    std::vector<uint8_t> body;
    return connection.Receive(body, 10000) == ChatServiceSocket::kFrame ? FrameTypeOf(body) : 0;
}

std::string LogPath(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char path[MAX_PATH];
    std::snprintf(path, sizeof path, "%s%s_%lu.log", temp, name, GetCurrentProcessId());
    DeleteFileA(path);
    return path;
}

} // namespace

TEST(SimProgram, AuthorizationGivesAFreshLoopbackTicketEachTime) {
    SimProcess sim;
    ASSERT_NE(sim.Port(), 0);
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(RequestAuthorization(sim.Port(), 1001, first));
    ASSERT_TRUE(RequestAuthorization(sim.Port(), 1001, second));
    ASSERT_EQ(first.size(), kReplySuccessSize);
    EXPECT_EQ(first[2], kReplySuccess);
    EXPECT_EQ(std::vector<uint8_t>(first.begin() + 3, first.begin() + 7),
              (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x7F}));
    EXPECT_EQ(first[7] | (first[8] << 8), sim.Port());
    EXPECT_NE(Ticket(first), Ticket(second));
    EXPECT_TRUE(sim.Stop());
}

TEST(SimProgram, ATicketOpensOneChatConnection) {
    SimProcess sim;
    ASSERT_NE(sim.Port(), 0);
    std::vector<uint8_t> reply;
    ASSERT_TRUE(RequestAuthorization(sim.Port(), 1001, reply));
    ChatServiceSocket chat, again;
    ASSERT_TRUE(chat.Connect(sim.Port()) && chat.Send(HelloChat(Ticket(reply))));
    EXPECT_EQ(Answer(chat), kOk);
    ASSERT_TRUE(again.Connect(sim.Port()) && again.Send(HelloChat(Ticket(reply))));
    EXPECT_EQ(Answer(again), kErr);
    EXPECT_EQ(Answer(again), 0) << "closed after the refusal";
    EXPECT_TRUE(sim.Stop());
}

TEST(SimProgram, AnOversizedFrameClosesOnlyItsConnection) {
    SimProcess sim;
    ASSERT_NE(sim.Port(), 0);
    ChatServiceSocket hostile;
    ASSERT_TRUE(hostile.Connect(sim.Port()));
    const uint8_t head[] = {0x01, 0x20, 0x00, 0x00, 1, 0}; // 8193 bytes announced
    ASSERT_TRUE(hostile.SendRaw(head, sizeof head));
    EXPECT_EQ(Answer(hostile), 0);
    EXPECT_EQ(sim.Admin("rooms"), std::vector<std::string>{});
    std::vector<uint8_t> reply;
    EXPECT_TRUE(RequestAuthorization(sim.Port(), 1001, reply));
    EXPECT_TRUE(sim.Stop());
}

TEST(SimProgram, ConnectionsPastTheLimitAreRefused) {
    SimProcess sim(std::string(), 0, "--max-clients 3");
    ASSERT_NE(sim.Port(), 0);
    ChatServiceSocket first, second, refused;
    ASSERT_TRUE(first.Connect(sim.Port()) && second.Connect(sim.Port()));
    ASSERT_TRUE(refused.Connect(sim.Port()));
    EXPECT_EQ(Answer(refused), 0) << "the fourth, the admin link counted, is closed at once";
    ASSERT_TRUE(second.Send(MakeHelloAuth(1001)));
    EXPECT_EQ(Answer(second), kOk);
    EXPECT_TRUE(sim.Stop());
}

TEST(SimProgram, AdminWaitSeesAJoinFromAnotherConnection) {
    SimProcess sim;
    ASSERT_NE(sim.Port(), 0);
    std::vector<uint8_t> reply;
    ASSERT_TRUE(RequestAuthorization(sim.Port(), 1001, reply));
    ChatServiceSocket chat;
    ASSERT_TRUE(chat.Connect(sim.Port()) && chat.Send(HelloChat(Ticket(reply))));
    ASSERT_EQ(Answer(chat), kOk);
    ASSERT_TRUE(chat.Send(WireWriter(kService).Frame()));
    ASSERT_EQ(Answer(chat), kOk);
    Identity ident;
    ident.nick = "alice";
    ASSERT_TRUE(chat.Send(WireWriter(kJoin).Str("http://meet.test").Ident(ident).Frame()));
    EXPECT_EQ(sim.Admin("wait http://meet.test 1"), std::vector<std::string>{"ok 1"});
    EXPECT_EQ(sim.Admin("members http://meet.test"), std::vector<std::string>{"1 1001 0 alice"});
    chat.Close();
    EXPECT_EQ(sim.Admin("wait http://meet.test 0"), std::vector<std::string>{"ok 0"});
    EXPECT_TRUE(sim.Stop());
}

// A crash cuts its clients at once, and a new service can take its port straight away.
TEST(SimProgram, ACrashCutsItsClientsAndLeavesItsPortFree) {
    SimProcess sim;
    ASSERT_NE(sim.Port(), 0);
    const uint16_t port = sim.Port();
    std::vector<uint8_t> reply;
    ASSERT_TRUE(RequestAuthorization(port, 1001, reply));
    ChatServiceSocket chat;
    ASSERT_TRUE(chat.Connect(port) && chat.Send(HelloChat(Ticket(reply))));
    ASSERT_EQ(Answer(chat), kOk);
    EXPECT_TRUE(sim.Crash());
    std::vector<uint8_t> body;
    EXPECT_EQ(chat.Receive(body, 10000), ChatServiceSocket::kClosed);
    SimProcess revived(std::string(), port);
    EXPECT_EQ(revived.Port(), port);
    EXPECT_TRUE(RequestAuthorization(port, 1001, reply));
    EXPECT_TRUE(revived.Stop());
}

TEST(SimProgram, TheLogShowsOnlyATicketsFirstFourBytes) {
    std::string log = LogPath("kivsim_ticket");
    std::vector<uint8_t> reply;
    {
        SimProcess sim(log);
        ASSERT_NE(sim.Port(), 0);
        ASSERT_TRUE(RequestAuthorization(sim.Port(), 1001, reply));
        ChatServiceSocket chat;
        ASSERT_TRUE(chat.Connect(sim.Port()) && chat.Send(HelloChat(Ticket(reply))));
        EXPECT_EQ(Answer(chat), kOk);
        EXPECT_TRUE(sim.Stop());
    }
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<uint8_t> ticket = Ticket(reply);
    std::string tag = TicketTag(ticket.data(), ticket.size());
    EXPECT_NE(text.str().find(tag), std::string::npos);
    EXPECT_EQ(text.str().find(TicketTag(ticket.data() + 4, 4)), std::string::npos);
    EXPECT_EQ(text.str().find(tag + TicketTag(ticket.data() + 4, 4)), std::string::npos);
    DeleteFileA(log.c_str());
}

namespace {

constexpr char kBusyRoom[] = "http://busy.test";

// A chat connection of the owner's in kBusyRoom, the join sent.
bool JoinBusyRoom(SimProcess& sim, ChatServiceSocket& chat, uint32_t owner, const char* nick) {
    std::vector<uint8_t> reply;
    Identity ident;
    ident.nick = nick;
    return RequestAuthorization(sim.Port(), owner, reply) && chat.Connect(sim.Port()) &&
           chat.Send(HelloChat(Ticket(reply))) && Answer(chat) == kOk &&
           chat.Send(WireWriter(kService).Frame()) && Answer(chat) == kOk &&
           chat.Send(WireWriter(kJoin).Str(kBusyRoom).Ident(ident).Frame());
}

std::string Marker(int number) {
    return "burst " + std::to_string(number) + ";";
}

// `count` lines of nearly the most data a line takes, as one run of bytes.
std::vector<uint8_t> Burst(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 1; i <= count; ++i) {
        std::string text = Marker(i);
        text.resize(kMaxData - 16, 'x');
        std::vector<uint8_t> frame = WireWriter(kRoomData)
                                         .Str(kBusyRoom)
                                         .Blob(std::vector<uint8_t>(text.begin(), text.end()))
                                         .Frame();
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// How many of the lines 1..count came back in order before the connection went quiet for
// quietMs; a line out of order ends the count.
int LinesBack(ChatServiceSocket& chat, int count, unsigned quietMs) {
    int next = 1, got = 0;
    std::vector<uint8_t> body;
    while (got < count && chat.Receive(body, quietMs) == ChatServiceSocket::kFrame) {
        if (FrameTypeOf(body) != kReport)
            continue;
        std::string text(body.begin(), body.end());
        size_t at = text.find("burst ");
        if (at == std::string::npos)
            continue;
        int number = std::atoi(text.c_str() + at + 6);
        if (number != next)
            break;
        ++next;
        ++got;
    }
    return got;
}

} // namespace

// Far more than one read's worth comes at once: every line is taken and answered, with no
// pause in which the service waits for more to come.
TEST(SimProgram, ABurstLongerThanManyReadsIsAnsweredWhole) {
    SimProcess sim;
    ASSERT_NE(sim.Port(), 0);
    ChatServiceSocket alice;
    ASSERT_TRUE(JoinBusyRoom(sim, alice, 1001, "alice"));
    ASSERT_EQ(sim.Admin(std::string("wait ") + kBusyRoom + " 1"), std::vector<std::string>{"ok 1"});
    const int count = 400; // about 800 KB
    std::vector<uint8_t> burst = Burst(count);
    ASSERT_TRUE(alice.SendRaw(burst.data(), burst.size()));
    // Quiet for a second would mean the service waits on a wake it missed.
    EXPECT_EQ(LinesBack(alice, count, 1000), count);
    EXPECT_TRUE(sim.Stop());
}

// A member that takes nothing holds up no other: the others get every line meanwhile, and
// what waited for the slow one reaches it whole and in order once it reads.
TEST(SimProgram, AMemberThatDoesNotReadHoldsUpNoOther) {
    SimProcess sim;
    ASSERT_NE(sim.Port(), 0);
    ChatServiceSocket slow, fast;
    ASSERT_TRUE(JoinBusyRoom(sim, slow, 1001, "slow"));
    ASSERT_TRUE(JoinBusyRoom(sim, fast, 1002, "fast"));
    ASSERT_EQ(sim.Admin(std::string("wait ") + kBusyRoom + " 2"), std::vector<std::string>{"ok 2"});
    const int count = 400;
    std::vector<uint8_t> burst = Burst(count);
    ASSERT_TRUE(fast.SendRaw(burst.data(), burst.size()));
    EXPECT_EQ(LinesBack(fast, count, 1000), count);
    EXPECT_EQ(LinesBack(slow, count, 1000), count);
    EXPECT_TRUE(sim.Stop());
}

namespace {

// Runs the work for users 0 to count - 1, on several threads at once; false when one failed.
bool ForEachUser(size_t count, const std::function<bool(size_t)>& work) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&] {
            for (size_t i; !failed && (i = next++) < count;) {
                if (!work(i))
                    failed = true;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return !failed;
}

} // namespace

// A popular page's room: every join goes to every member, and the members read only now and
// then, each a burst's worth behind. The service holds them all and still carries a line.
TEST(SimProgram, ARoomOfThreeThousandMembersStaysUpAndCarriesALine) {
    constexpr size_t kMembers = 3000;
    constexpr size_t kStep = 250; // joins sent back to back before the members read
    SimProcess sim("off", 0, "--max-clients " + std::to_string(kMembers + 100));
    ASSERT_NE(sim.Port(), 0);
    std::vector<std::unique_ptr<SimChatUser>> users;
    for (size_t i = 0; i < kMembers; ++i)
        users.push_back(std::make_unique<SimChatUser>());
    // Each user is a trip through authorization, and each join sends some megabytes in all:
    // several at once, so that the case stays short.
    ASSERT_TRUE(ForEachUser(kMembers, [&](size_t i) {
        return users[i]->Serve(sim.Port(), 20000 + static_cast<uint32_t>(i));
    }));
    for (size_t from = 0; from < kMembers; from += kStep) {
        for (size_t i = from; i < from + kStep && i < kMembers; ++i) {
            Identity ident;
            ident.nick = "member" + std::to_string(i);
            ASSERT_TRUE(users[i]->Join(kBusyRoom, ident)) << "member " << i;
        }
        ForEachUser(std::min(from + kStep, kMembers), [&](size_t i) {
            users[i]->Discard();
            return true;
        });
    }
    const std::string count = std::to_string(kMembers);
    ASSERT_EQ(sim.Admin(std::string("wait ") + kBusyRoom + " " + count + " 120000", 125000),
              std::vector<std::string>{"ok " + count});
    const std::vector<uint8_t> line = {'h', 'e', 'l', 'l', 'o'};
    ASSERT_TRUE(users.front()->Say(line));
    EXPECT_TRUE(users.back()->WaitForData(line, 60000));
    EXPECT_TRUE(users.front()->WaitForData(line, 60000));
    EXPECT_TRUE(sim.Running());
    EXPECT_TRUE(sim.Stop());
}
