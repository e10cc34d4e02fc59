// The service goes away under two users in a room, in the ways a service fails and while the
// user acts: each program shows the loss and comes back into its rooms with nothing lost. The
// rows are dealt out to several programs (KIV_LOSS_SHARD of KIV_LOSS_SHARDS), each in prefixes of
// its own, so that they run side by side.
#include "TwoProgramsFixture.h"

namespace meet {
namespace {

bool Logged(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& line : lines) {
        if (line.find(what) != std::string::npos)
            return true;
    }
    return false;
}

// The times within which a program notices and mends a lost service: a frame's keep-alive of a
// room every 61 s, an unanswered authorization request retried after 60 s, and a frame that asks
// the user after its five retries of 16 s each; each with the time a meeting takes on top.
constexpr DWORD kKeepAliveMs = 61000 + kMeetTimeoutMs;
constexpr DWORD kRequestRetryMs = 60000 + kMeetTimeoutMs;
constexpr DWORD kFrameRetriesMs = 6 * 16000 + kMeetTimeoutMs;

// Back in the rooms after the service's return: a bound that only catches a program that waits
// for its request's time-out (55 to 60 s) or never comes back; the bench measures the time.
constexpr DWORD kBackWithinMs = 30000;

constexpr char kNotConnected[] = "Unable to send message : you are not connected to the room";
constexpr char kAskReconnect[] = "Unable to connect to the chatroom on\n";

// The engine's connections to the chat server so far.
int Connects(const std::vector<std::string>& log) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find(" Connect(") != std::string::npos;
    }));
}

// Both rooms of the frame emptied, as a room that is not connected shows.
bool Emptied(const FrameState& frame) {
    return frame.users[0].empty() && frame.users[1].empty();
}

// A room of the frame shows that it connects.
bool Connecting(const FrameState& frame) {
    return frame.connecting[0] || frame.connecting[1];
}

// The service goes away under two users in a room: the programs' calls fail, and each program
// shows the loss and reconnects by itself.
class LostService : public TwoPrograms {
protected:
    bool Meet() {
        return WaitUntil(
                   [&] {
                       return AliceFrame(alice) && Lists(alice, 0, "bob") && Lists(alice, 1, "bob");
                   },
                   kRequestRetryMs) &&
               WaitUntil(
                   [&] {
                       return BobFrame(bobs) && Lists(bobs, 0, "alice") && Lists(bobs, 1, "alice");
                   },
                   kRequestRetryMs);
    }
    // The simulator fails; both engines have seen their connection go.
    void Crash() {
        port = sim.Port();
        ASSERT_TRUE(sim.Crash());
        ASSERT_TRUE(WaitUntil(
            [&] {
                return Logged(setup.EngineLog(), "connection lost") &&
                       Logged(bob.EngineLog(), "connection lost");
            },
            kMeetTimeoutMs));
    }
    // The service back on its port (once the old one's port is free again).
    void Revive() {
        EXPECT_TRUE(WaitUntil(
            [&] {
                revived = std::make_unique<kivsim::SimProcess>(std::string(), port);
                return revived->Port() == port;
            },
            kMeetTimeoutMs));
        ASSERT_TRUE(revived && revived->Port() == port);
    }
    // alice's box with that text begins, waited for; a box without a window when none came.
    ShownBox AliceBox(const std::string& begin, DWORD timeoutMs) {
        ShownBox found;
        WaitUntil(
            [&] {
                for (const ShownBox& box : MessageBoxesOf(run.Pid())) {
                    if (box.text.compare(0, begin.size(), begin) == 0)
                        found = box;
                }
                return found.window != nullptr;
            },
            timeoutMs);
        return found;
    }
    // alice types a line while the service is gone: it cannot go out, she is told so, and it
    // stays in her input.
    std::string TypeWhileGone() {
        const std::string kept = AliceProbe("say", {"are you there"});
        EXPECT_NE(kept.find("are you there"), std::string::npos) << kept;
        ShownBox told = AliceBox(kNotConnected, kMeetTimeoutMs);
        EXPECT_NE(told.window, nullptr) << "alice is told that her line was not said";
        EXPECT_EQ(told.caption, "Kiv Tolv");
        // The hub knows the connection is gone, or the engine refused the line: it was not sent.
        for (const std::string& line : setup.EngineLog())
            EXPECT_FALSE(Has(line, "SendRoomData") && Has(line, "-> 0x00000000")) << line;
        EXPECT_TRUE(AliceFrame(alice));
        EXPECT_EQ(alice.input, kept) << "nothing typed is lost";
        if (told.window)
            AnswerMessageBox(told);
        return kept;
    }

    FrameState alice, bobs;
    uint16_t port = 0;
};

#if KIV_LOSS_SHARD == 0
TEST_F(LostService, BothShowTheLossComeBackByThemselvesAndTalkAgain) {
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));
    ASSERT_TRUE(Meet());
    Crash();
    const std::string kept = TypeWhileGone();
    // alice's failed send shows her the loss at once; bob's keep-alive shows it to him. The
    // service stays away until both show it: with the service there, a program is back before
    // its empty rooms could be seen.
    EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs))
        << "alice's rooms are emptied";
    EXPECT_TRUE(WaitUntil([&] { return BobFrame(bobs) && Emptied(bobs); }, kKeepAliveMs))
        << "bob's rooms are emptied";
    Revive();

    // Nobody presses anything: both return to both rooms and list each other again.
    ASSERT_TRUE(Members(kPage, 2, kRequestRetryMs));
    ASSERT_TRUE(Members(kDomain, 2));
    ASSERT_TRUE(Meet());
    ASSERT_TRUE(AliceFrame(alice));
    EXPECT_EQ(alice.input, kept) << "still there after the return";

    // A line bob says now shows in alice's frame; her kept line goes with her next Enter.
    const std::string answer = bob.Probe(" say \"here again\"", "said.txt");
    ASSERT_NE(answer.find("here again"), std::string::npos) << answer;
    EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], "here again"); },
                          kMeetTimeoutMs))
        << alice.views[0];
    ASSERT_EQ(AliceProbe("enter"), "pressed");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return BobFrame(bobs) && EndsWith(bobs.views[0], AliceLine(bobs.views[0], kept, false));
        },
        kMeetTimeoutMs))
        << bobs.views[0];
    ASSERT_TRUE(AliceFrame(alice));
    EXPECT_EQ(alice.input, "");
}
#endif

// A public line as the room carries it.
std::vector<uint8_t> ChatEnvelope(const std::string& text) {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetMessage(ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, text));
    return ZCRoomEnvelopeBytes(*envelope);
}

// How often each of the numbered lines shows in the view: the lines are "<tag> <n>.".
std::vector<int> Shown(const std::string& view, const std::string& tag, int count) {
    std::vector<int> shown(static_cast<size_t>(count) + 1, 0);
    const std::string head = tag + " ";
    for (size_t at = view.find(head); at != std::string::npos; at = view.find(head, at + 1)) {
        const int n = std::atoi(view.c_str() + at + head.size());
        if (n >= 1 && n <= count)
            ++shown[static_cast<size_t>(n)];
    }
    return shown;
}

// The order in which the numbered lines show, as numbers.
std::vector<int> ShownOrder(const std::string& view, const std::string& tag) {
    std::vector<int> order;
    const std::string head = tag + " ";
    for (size_t at = view.find(head); at != std::string::npos; at = view.find(head, at + 1))
        order.push_back(std::atoi(view.c_str() + at + head.size()));
    return order;
}

// A lost service in the situations that the program's recovery must get through: each row gets
// two programs meeting in a room, prepares, loses the service, acts while it is gone, brings it
// back on its port and checks that the program is back in its rooms with nothing lost.
class LostServiceCase;
struct LossCase {
    const char* name;
    // The room that alice's program returns to.
    const char* room;
    void (LostServiceCase::*prepare)();
    void (LostServiceCase::*whileGone)();
    void (LostServiceCase::*back)();
};

void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

// Virtual users of the simulator who talk in alice's page room at a pace between them, each line
// "<tag> <n>.", from a thread of their own until the service goes or they are stopped.
class Talkers {
public:
    ~Talkers() { Stop(); }
    // count users enter the room on the port, numbered from firstOwner; then lines go out at
    // rate a second in all. False when a user could not enter.
    bool Start(uint16_t port, int count, uint32_t firstOwner, const std::string& tag, double rate,
               DWORD clockStart) {
        for (int i = 0; i < count; ++i) {
            kivsim::Identity identity;
            identity.nick = tag + std::to_string(i);
            m_users.push_back(std::make_unique<kivsim::SimChatUser>());
            if (!m_users.back()->Enter(port, firstOwner + static_cast<uint32_t>(i), kPage,
                                       identity))
                return false;
        }
        m_thread = std::thread([this, tag, rate, clockStart] { Talk(tag, rate, clockStart); });
        return true;
    }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (auto& user : m_users)
            user->Close();
        m_users.clear();
    }
    // When each line was said, in ms after the clock's start given; valid once stopped.
    const std::vector<DWORD>& SaidAt() const { return m_saidAt; }

private:
    void Talk(const std::string& tag, double rate, DWORD clockStart) {
        const DWORD start = GetTickCount();
        for (int n = 1; !m_stop; ++n) {
            kivsim::SimChatUser& user = *m_users[static_cast<size_t>(n) % m_users.size()];
            if (!user.Say(ChatEnvelope(tag + " " + std::to_string(n) + ".")))
                return; // the service is gone
            m_saidAt.push_back(GetTickCount() - clockStart);
            // Every member gets each line: what came meanwhile is dropped.
            for (auto& each : m_users)
                each->Discard();
            const DWORD due = start + static_cast<DWORD>(n * 1000 / rate);
            while (!m_stop && static_cast<int>(due - GetTickCount()) > 0)
                Sleep(5); // the pace of the talk
        }
    }

    std::vector<std::unique_ptr<kivsim::SimChatUser>> m_users;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::vector<DWORD> m_saidAt;
};

class LostServiceCase : public LostService, public ::testing::WithParamInterface<LossCase> {
public:
    void TearDown() override {
        before.Stop();
        after.Stop();
        for (auto& user : users)
            user->Close();
        users.clear();
        second.Stop();
        third.Stop();
        LostService::TearDown();
    }

    // Whether alice's program (owner 1001) is a member of the room.
    bool AliceIn(const std::string& room) {
        for (const std::string& member : Sim().Admin("members " + room)) {
            if (member.find(" 1001 ") != std::string::npos)
                return true;
        }
        return false;
    }
    kivsim::SimChatUser* Enter(const std::string& nick) {
        kivsim::Identity identity;
        identity.nick = nick;
        auto user = std::make_unique<kivsim::SimChatUser>();
        if (!user->Enter(Sim().Port(), 5000 + static_cast<uint32_t>(users.size()), kPage, identity))
            return nullptr;
        users.push_back(std::move(user));
        return users.back().get();
    }
    // alice's frame beside the browser window, as the probe reads it; false when none is.
    bool AliceFrameBeside(HWND browserFrame, FrameState& frame) {
        for (const FrameState& each : frameprobe::ReadDump(AliceProbe("dump"))) {
            if (GetWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(each.window)), GW_OWNER) ==
                browserFrame) {
                frame = each;
                return true;
            }
        }
        return false;
    }
    bool FirstFrame(FrameState& frame) { return AliceFrameBeside(browser.Frame(), frame); }
    bool SecondFrame(FrameState& frame) { return AliceFrameBeside(second.Frame(), frame); }
    // The user chooses a status in the first frame's status strip.
    void ChooseInFirstFrame(const char* status) {
        FrameState first;
        ASSERT_TRUE(FirstFrame(first));
        char window[16];
        std::snprintf(window, sizeof window, "%08lX", first.window);
        ASSERT_EQ(AliceProbe("status", {status, window}), "pressed") << status;
    }
    // Waits until a question of alice's asks to reconnect.
    void WaitForTheQuestion() {
        question = AliceBox(kAskReconnect, kFrameRetriesMs);
        ASSERT_NE(question.window, nullptr) << "the question after the frame's retries";
        EXPECT_EQ(question.caption, "Kiv Tolv");
        EXPECT_EQ(question.text, kAskReconnect + std::string(kPage) +
                                     ".\nSelect OK to reconnect to the server,\nselect Cancel to "
                                     "continue connecting");
    }
    void NoQuestionAsked() {
        for (const ShownBox& box : MessageBoxesOf(run.Pid()))
            EXPECT_NE(box.text.compare(0, sizeof kAskReconnect - 1, kAskReconnect), 0) << box.text;
    }
    // The service stays away this much longer, as the user meets an outage that goes on.
    void StillAwayFor(DWORD ms) {
        const DWORD from = GetTickCount();
        EXPECT_TRUE(WaitUntil([&] { return GetTickCount() - from >= ms && AliceFrame(alice); },
                              ms + kMeetTimeoutMs));
        EXPECT_TRUE(Emptied(alice)) << "the service is still away";
    }
    void None() {}

    // A second frame on another page of the site: it shares the domain room.
    void SecondFrameOnTheSite() {
        ASSERT_TRUE(second.Open("iexplore", std::string("--url ") + kNextPage));
        ASSERT_TRUE(Members(kNextPage, 1));
        ASSERT_TRUE(Members(kDomain, 2));
    }
    // The first of the two frames Offline: the second keeps the domain room, which the first
    // still shows.
    void SecondFrameAndFirstOffline() {
        SecondFrameOnTheSite();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(
            run.Send(ZM_SET_STATUS, ZSTATUS_OFFLINE, reinterpret_cast<LPARAM>(browser.Frame())), 1);
        ASSERT_TRUE(Members(kPage, 1)) << "alice's first frame left";
        ASSERT_TRUE(Members(kDomain, 2)) << "the second frame keeps the domain";
        FrameState first;
        ASSERT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Lists(first, 1, "bob"); }, kMeetTimeoutMs))
            << "the first frame still shows the domain room";
    }
    // Both frames show the loss; the Offline one waits for no room.
    void OnlyTheSecondFrameWaits() {
        FrameState first, next;
        EXPECT_TRUE(WaitUntil([&] { return SecondFrame(next) && Emptied(next); }, kMeetTimeoutMs))
            << "the second frame's rooms are emptied";
        EXPECT_TRUE(SecondFrame(next) && Connecting(next)) << "the second frame connects";
        ASSERT_TRUE(FirstFrame(first));
        EXPECT_TRUE(Emptied(first)) << "the shared domain room is gone in the first frame too";
        EXPECT_FALSE(Connecting(first)) << "the Offline frame waits for no room";
    }
    void SecondFrameBackFirstStaysOffline() {
        EXPECT_TRUE(Members(kDomain, 2));
        EXPECT_TRUE(Members(kPage, 1));
        EXPECT_FALSE(AliceIn(kPage)) << "the first frame stays Offline";
        FrameState first, next;
        EXPECT_TRUE(
            WaitUntil([&] { return SecondFrame(next) && !Connecting(next); }, kMeetTimeoutMs))
            << "the second frame is back in both rooms";
        ASSERT_TRUE(FirstFrame(first));
        EXPECT_FALSE(Connecting(first)) << "the Offline frame waits for no room";
        NoQuestionAsked();
    }

    // Both frames show the loss; then the user chooses Offline in the first frame, and the
    // first frame shows it.
    void OfflineInTheFirstFrameWhileRecovering() {
        FrameState first, next;
        ASSERT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Emptied(first) && Connecting(first); },
                      kMeetTimeoutMs));
        ASSERT_TRUE(WaitUntil([&] { return SecondFrame(next) && Emptied(next); }, kMeetTimeoutMs));
        ChooseInFirstFrame("offline");
        EXPECT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && !Connecting(first); }, kMeetTimeoutMs))
            << "the first frame shows Offline";
        StillAwayBriefly();
    }
    // ... then, the service still away, Online again in the first frame.
    void OfflineThenOnlineInTheFirstFrameWhileRecovering() {
        OfflineInTheFirstFrameWhileRecovering();
        if (HasFatalFailure())
            return;
        ChooseInFirstFrame("online");
        FrameState first;
        EXPECT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Connecting(first); }, kMeetTimeoutMs))
            << "the first frame connects again";
        StillAwayBriefly();
    }
    void StillAwayBriefly() {
        const DWORD from = GetTickCount();
        FrameState next;
        EXPECT_TRUE(WaitUntil(
            [&] { return GetTickCount() - from >= 3000 && SecondFrame(next) && Emptied(next); },
            kMeetTimeoutMs));
    }
    // The second frame is back; the first stays Offline, and no frame is left connecting.
    void SecondFrameBackNoneConnecting() {
        EXPECT_TRUE(Members(kDomain, 2)) << "the second frame's domain room";
        FrameState first, next;
        EXPECT_TRUE(
            WaitUntil([&] { return SecondFrame(next) && !Connecting(next); }, kMeetTimeoutMs))
            << "the second frame is not left connecting";
        EXPECT_TRUE(SecondFrame(next) && Lists(next, 1, "bob"));
        EXPECT_FALSE(AliceIn(kPage)) << "the first frame stays Offline";
        ASSERT_TRUE(FirstFrame(first));
        EXPECT_FALSE(Connecting(first));
        EXPECT_TRUE(Emptied(first));
    }
    // Both frames are back in their rooms, none connecting.
    void BothFramesBack() {
        EXPECT_TRUE(WaitUntil([&] { return AliceIn(kPage); }, kBackWithinMs))
            << "the first frame is back in its room";
        EXPECT_TRUE(Members(kDomain, 2));
        FrameState first, next;
        EXPECT_TRUE(WaitUntil(
            [&] {
                return FirstFrame(first) && SecondFrame(next) && !Connecting(first) &&
                       !Connecting(next) && Lists(first, 0, "bob") && Lists(next, 1, "bob");
            },
            kMeetTimeoutMs))
            << "both frames back, none connecting";
    }

    // A busy room: carol says a burst of lines, more than alice's engine queues; the service
    // has sent them all out when it goes, while alice's program still works through them.
    static constexpr int kBurst = 2500;
    static constexpr int kBurstStep = 200;
    // The newest lines of a room's view that are the burst's: the older ones have left it, and
    // the room's notices after the burst take some of its 1,000 lines.
    static constexpr int kViewLines = 900;
    void Burst() {
        kivsim::SimChatUser* carol = Enter("carol");
        ASSERT_TRUE(carol);
        ASSERT_TRUE(Members(kPage, 3));
        ASSERT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "carol"); },
                              kMeetTimeoutMs));
        // In steps that the service sends out before the next: it drops a member for whom it
        // holds more than it lets wait.
        for (int i = 1; i <= kBurst; ++i) {
            const std::vector<uint8_t> line = ChatEnvelope("burst " + std::to_string(i) + ".");
            ASSERT_TRUE(carol->Say(line));
            if (i % kBurstStep == 0 || i == kBurst) {
                ASSERT_TRUE(carol->WaitForData(line, kMeetTimeoutMs)) << "burst " << i;
            }
        }
        // What the service still held for alice's socket, or her socket for her engine, a crash
        // would drop before she read it.
        ASSERT_TRUE(Sim().HandedOn(kMeetTimeoutMs)) << "the service handed the burst on";
        const std::vector<std::string> handed = Sim().Admin("handed 1001");
        ASSERT_EQ(handed.size(), 1u);
        const std::string readAll = "the socket read to its end, " + handed[0] + " bytes in all";
        ASSERT_TRUE(WaitUntil([&] { return Logged(setup.EngineLog(), readAll); }, kMeetTimeoutMs))
            << "alice's engine read the burst";
    }
    // The burst filled alice's engine's queue, and the engine queued the close behind reports the
    // program had not taken yet: it was still working through what the engine read.
    void TheQueueWasFull() {
        EXPECT_TRUE(WaitUntil([&] { return Logged(setup.EngineLog(), "connection lost"); },
                              kMeetTimeoutMs));
        EXPECT_TRUE(Logged(setup.EngineLog(), "the queue is full")) << "the burst filled it";
        EXPECT_TRUE(Logged(setup.EngineLog(), "reports still queued"))
            << "the program was behind the burst";
    }
    // alice types a line right after the kill: it stays in her input with the box, or it went.
    void TypeRightAfterTheKill() {
        typed = AliceProbe("say", {"said right after"});
        ASSERT_NE(typed.find("said right after"), std::string::npos) << typed;
        ShownBox told = AliceBox(kNotConnected, 5000);
        kept = told.window != nullptr;
        if (kept) {
            AnswerMessageBox(told);
            ASSERT_TRUE(AliceFrame(alice));
            EXPECT_EQ(alice.input, typed) << "the line stays in the input";
        }
        TheQueueWasFull();
    }
    void EveryLineReadShownOnceInOrder() {
        const std::string last = "burst " + std::to_string(kBurst) + ".";
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], last); },
                              kMeetTimeoutMs))
            << "every line the engine had read";
        // The view keeps its newest lines: each of those once, in order.
        const std::vector<int> shown = Shown(alice.views[0], "burst", kBurst);
        for (int i = kBurst - kViewLines + 1; i <= kBurst; ++i)
            EXPECT_EQ(shown[static_cast<size_t>(i)], 1) << "burst " << i;
        const std::vector<int> order = ShownOrder(alice.views[0], "burst");
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        if (!kept) {
            EXPECT_TRUE(WaitUntil([&] { return BobFrame(bobs) && Has(bobs.views[0], typed); },
                                  kMeetTimeoutMs))
                << "a line cleared from the input reached bob";
        }
    }

    // A line alice types while her engine still hands on what it read notes the loss; she
    // presses Reconnect before the program has dealt with it, and the service comes back once
    // her rooms are emptied.
    void ReconnectWhileTheLossWaits() {
        typed = AliceProbe("say", {"said right after"});
        ASSERT_NE(typed.find("said right after"), std::string::npos) << typed;
        ShownBox told = AliceBox(kNotConnected, kMeetTimeoutMs);
        ASSERT_NE(told.window, nullptr) << "the failed send noted the loss";
        ASSERT_EQ(AliceProbe("reconnect"), "pressed");
        AnswerMessageBox(told);
        kept = true;
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs))
            << "the rooms are emptied";
        TheQueueWasFull();
        Revive();
        revivedAt = GetTickCount();
    }
    // Once back the rooms are not emptied a second time, and every line read is shown.
    void EveryLineShownAndTheRoomsEmptiedOnce() {
        ASSERT_TRUE(Meet());
        const int connects = Connects(setup.EngineLog());
        const bool again = WaitUntil(
            [&] {
                return Connects(setup.EngineLog()) > connects ||
                       (AliceFrame(alice) && Emptied(alice));
            },
            10000);
        EXPECT_FALSE(again) << "the rooms are emptied again after the return";
        EveryLineReadShownOnceInOrder();
    }

    // Idle with one frame: the loss shows at once.
    void ConnectingWithinThreeSeconds() {
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, 3000))
            << "alice's frame shows connecting within 3 s";
    }
    void MeetAgain() { EXPECT_TRUE(Meet()); }

    // A room of 60 users who say 10 lines a second between them.
    static constexpr int kTalkers = 60;
    static constexpr double kTalkRate = 10;
    void RoomUnderLoad() {
        ASSERT_TRUE(before.Start(Sim().Port(), kTalkers, 6000, "load", kTalkRate, GetTickCount()));
        ASSERT_TRUE(Members(kPage, 2 + kTalkers));
        ASSERT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], "load 20."); },
                              kMeetTimeoutMs))
            << "the room talks";
    }
    // Ten seconds away; from the return on the users come back and talk as before.
    void TenSecondsAway() {
        EXPECT_TRUE(WaitUntil(
            [&] {
                return GetTickCount() - killedAt >= 10000 && AliceFrame(alice) && Emptied(alice);
            },
            kMeetTimeoutMs));
        before.Stop();
        Revive();
        revivedAt = GetTickCount();
        ASSERT_TRUE(after.Start(Sim().Port(), kTalkers, 7000, "talk", kTalkRate, revivedAt));
    }
    // They talk for 15 s: every line said 5 s after the return or later shows once.
    void TalkFromTheReturnOn() {
        EXPECT_TRUE(WaitUntil([&] { return GetTickCount() - revivedAt >= 15000; }, 30000));
        after.Stop();
        const std::vector<DWORD>& saidAt = after.SaidAt();
        const int count = static_cast<int>(saidAt.size());
        ASSERT_GT(count, 0);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return AliceFrame(alice) &&
                       Has(alice.views[0], "talk " + std::to_string(count) + ".");
            },
            kMeetTimeoutMs));
        const std::vector<int> shown = Shown(alice.views[0], "talk", count);
        for (int i = 1; i <= count; ++i) {
            if (saidAt[static_cast<size_t>(i - 1)] >= 5000) {
                EXPECT_EQ(shown[static_cast<size_t>(i)], 1)
                    << "talk " << i << ", said " << saidAt[static_cast<size_t>(i - 1)]
                    << " ms after the return";
            }
        }
    }

    // The user presses Reconnect once the loss shows, and the service stays away a few seconds
    // more.
    void ReconnectWhileGone() {
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs))
            << "alice's rooms are emptied";
        ASSERT_EQ(AliceProbe("reconnect"), "pressed");
        StillAwayFor(5000);
    }
    // The question comes after the frame's retries; the user presses OK while the service is
    // still away, which stays away a few seconds more.
    void OkOnTheQuestionWhileGone() {
        TypeWhileGone();
        WaitForTheQuestion();
        if (HasFatalFailure())
            return;
        AnswerMessageBox(question, IDOK);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question.window); }, kMeetTimeoutMs));
        StillAwayFor(5000);
    }

    // The question stands when the service comes back; the program returns meanwhile, then
    // the user presses Cancel.
    void QuestionStandsWhileTheServiceReturns() {
        WaitForTheQuestion();
        if (HasFatalFailure())
            return;
        Revive();
        revivedAt = GetTickCount();
    }
    void CancelKeepsTheRoom() {
        ASSERT_TRUE(Meet()) << "back while the question stands";
        ASSERT_TRUE(IsWindow(question.window));
        AnswerMessageBox(question, IDCANCEL);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question.window); }, kMeetTimeoutMs));
        ASSERT_TRUE(AliceFrame(alice));
        EXPECT_TRUE(Lists(alice, 0, "bob")) << "the room stays connected and lists bob";
        EXPECT_TRUE(Members(kPage, 2));
    }

    // --- Frames that the user opens, hides or takes out while the service is away ---

    // The frame's room lists, and its button that shows the domain room.
    static constexpr int kSiteList = 5005, kDomainList = 5027;
    static constexpr char kShowDomainRoom[] = "5028";

    // The browser goes to the page as the user types it into the address bar.
    static void Go(const BrowserProcess& to, const char* page) {
        HWND edit = to.AddressEdit();
        SendWithTimeout(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(page));
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x1C0001);
        PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    }
    // Whether the first frame shows its room lists: a frame on a page without rooms closes its
    // panes.
    bool FirstFrameShown(bool shown) {
        FrameState first;
        if (!FirstFrame(first))
            return false;
        HWND frame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(first.window));
        const bool lists = IsWindowVisible(GetDlgItem(frame, kSiteList)) != FALSE ||
                           IsWindowVisible(GetDlgItem(frame, kDomainList)) != FALSE;
        return lists == shown;
    }
    // The only frame shows the loss; the user chooses Offline in it, which stops the connection
    // under way since no other frame waits, then Online, which starts it again with this frame
    // waiting; then opens a second browser window on another page of the site.
    void OfflineOnlineThenASecondWindow() {
        FrameState first, next;
        ASSERT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Emptied(first) && Connecting(first); },
                      kMeetTimeoutMs));
        ChooseInFirstFrame("offline");
        EXPECT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && !Connecting(first); }, kMeetTimeoutMs))
            << "the frame shows Offline";
        ChooseInFirstFrame("online");
        EXPECT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Connecting(first); }, kMeetTimeoutMs))
            << "the frame connects again";
        ASSERT_TRUE(second.Open("iexplore", std::string("--url ") + kNextPage));
        EXPECT_TRUE(
            WaitUntil([&] { return SecondFrame(next) && Connecting(next); }, kMeetTimeoutMs))
            << "the new window's frame connects";
        StillAwayBriefly();
    }
    void TheNewWindowIsBackToo() {
        EXPECT_TRUE(WaitUntil([&] { return AliceIn(kNextPage); }, kBackWithinMs))
            << "the window opened during the outage is back in its room";
        BothFramesBack();
    }

    // A frame that waits for its rooms asks the user after its retries, 96 s into an outage.
    static constexpr DWORD kPastTheQuestionMs = 6 * 16000 + 15000;
    // The frame shows the loss; the browser goes to a page without rooms, which hides the frame,
    // and stays there past the time a waiting frame asks; then back to the page, the service
    // still away.
    void HiddenOnASpecialPagePastTheQuestion() {
        FrameState first;
        ASSERT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Emptied(first) && Connecting(first); },
                      kMeetTimeoutMs));
        Go(browser, "about:blank");
        ASSERT_TRUE(WaitUntil([&] { return FirstFrameShown(false); }, kMeetTimeoutMs))
            << "the frame closes its panes";
        const DWORD gone = GetTickCount() - killedAt;
        const ShownBox asked =
            AliceBox(kAskReconnect, gone < kPastTheQuestionMs ? kPastTheQuestionMs - gone : 0);
        EXPECT_EQ(asked.window, nullptr)
            << "asked " << (GetTickCount() - killedAt) << " ms into the outage: " << asked.text;
        if (asked.window)
            AnswerMessageBox(asked, IDCANCEL);
        Go(browser, kPage);
        EXPECT_TRUE(WaitUntil([&] { return FirstFrameShown(true); }, kMeetTimeoutMs))
            << "the frame opens its panes again";
    }

    // A third window on a page of another site, with rooms of its own.
    static constexpr char kOtherSitePage[] = "http://other.test/page";
    void SecondFrameOnTheSiteAThirdElsewhere() {
        SecondFrameOnTheSite();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(third.Open("iexplore", std::string("--url ") + kOtherSitePage));
        ASSERT_TRUE(Members(kOtherSitePage, 1));
    }
    // The frames show the loss; in the first the user shows the domain room and chooses Offline
    // there: both frames of the domain show Offline, the third waits for its rooms.
    void OfflineForTheWholeDomainWhileRecovering() {
        FrameState first, next;
        ASSERT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && Emptied(first) && Connecting(first); },
                      kMeetTimeoutMs));
        ASSERT_TRUE(
            WaitUntil([&] { return SecondFrame(next) && Connecting(next); }, kMeetTimeoutMs));
        char window[16];
        std::snprintf(window, sizeof window, "%08lX", first.window);
        ASSERT_EQ(AliceProbe("click", {kShowDomainRoom, window}), "pressed")
            << "the domain room shown";
        ChooseInFirstFrame("offline");
        EXPECT_TRUE(
            WaitUntil([&] { return FirstFrame(first) && !Connecting(first); }, kMeetTimeoutMs))
            << "the first frame shows Offline";
        EXPECT_TRUE(WaitUntil([&] { return SecondFrame(next) && !Connecting(next); }, 10000))
            << "the second frame, on the same domain, shows Offline";
        StillAwayBriefly();
    }
    void TheDomainStaysOut() {
        EXPECT_FALSE(WaitUntil(
            [&] { return AliceIn(kPage) || AliceIn(kNextPage) || AliceIn(kDomain); }, 10000))
            << "a frame of the domain came back";
        FrameState first, next;
        ASSERT_TRUE(FirstFrame(first) && SecondFrame(next));
        EXPECT_FALSE(Connecting(first));
        EXPECT_FALSE(Connecting(next));
        NoQuestionAsked();
    }
    BrowserProcess third;

    // A crash in the middle of a burst: carol talks without pause when the service fails, so
    // that the engine has read only part of what was said. What a client can promise then: the
    // lines the engine logged as read arrive in order, each once, and the room talks again from
    // the return on. Her lines are all of one length, so the bytes the engine logged as read
    // count them.
    static constexpr int kMidBurstRate = 400;
    static std::vector<uint8_t> MidBurstLine(int n) {
        char text[32];
        std::snprintf(text, sizeof text, "mid %06d.", n);
        return ChatEnvelope(text);
    }
    // What the service has handed to alice's socket, once it has handed on all it holds.
    uint64_t HandedToAlice() {
        EXPECT_TRUE(Sim().HandedOn(kMeetTimeoutMs));
        const std::vector<std::string> handed = Sim().Admin("handed 1001");
        return handed.size() == 1 ? std::strtoull(handed[0].c_str(), nullptr, 10) : 0;
    }
    // carol and her talk, on a thread of their own until stopped or the service is gone.
    struct MidBurst {
        ~MidBurst() { Stop(); }
        void Stop() {
            stop = true;
            if (thread.joinable())
                thread.join();
        }
        kivsim::SimChatUser carol;
        std::thread thread;
        std::atomic<bool> stop{false};
        std::atomic<int> said{1};
    };
    void TalkingWhenTheServiceFails() {
        kivsim::Identity identity;
        identity.nick = "carol";
        kivsim::SimChatUser* carol = &midBurst.carol;
        ASSERT_TRUE(carol->Enter(Sim().Port(), 5100, kPage, identity));
        ASSERT_TRUE(Members(kPage, 3));
        ASSERT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "carol"); },
                              kMeetTimeoutMs));
        // One line alone tells how many bytes alice's socket gets for each.
        midBurstBase = HandedToAlice();
        ASSERT_TRUE(carol->Say(MidBurstLine(1)));
        ASSERT_TRUE(carol->WaitForData(MidBurstLine(1), kMeetTimeoutMs));
        ASSERT_TRUE(
            WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], "mid 000001."); },
                      kMeetTimeoutMs));
        midBurstLineBytes = HandedToAlice() - midBurstBase;
        ASSERT_GT(midBurstLineBytes, 0u);
        midBurst.thread = std::thread([this, carol] {
            const DWORD start = GetTickCount();
            for (int n = 2; !midBurst.stop; ++n) {
                if (!carol->Say(MidBurstLine(n)))
                    return; // the service is gone
                midBurst.said = n;
                carol->Discard();
                const DWORD due = start + static_cast<DWORD>((n - 1) * 1000 / kMidBurstRate);
                while (!midBurst.stop && static_cast<int>(due - GetTickCount()) > 0)
                    Sleep(1);
            }
        });
        // Well into the burst, while alice's program works through it.
        ASSERT_TRUE(WaitUntil([&] { return midBurst.said >= 600; }, kMeetTimeoutMs));
    }
    // The last total the engine logged as read, in whole lines of the burst.
    int LinesLoggedAsRead() {
        uint64_t total = 0;
        const std::string head = "the socket read to its end, ";
        for (const std::string& line : setup.EngineLog()) {
            const size_t at = line.find(head);
            if (at != std::string::npos)
                total = std::strtoull(line.c_str() + at + head.size(), nullptr, 10);
        }
        return total > midBurstBase ? static_cast<int>((total - midBurstBase) / midBurstLineBytes)
                                    : 0;
    }
    void EveryLineReadArrivesOnceInOrderThenTheReturn() {
        ASSERT_TRUE(WaitUntil([&] { return Logged(setup.EngineLog(), "connection lost"); },
                              kMeetTimeoutMs));
        midBurst.Stop();
        const int said = midBurst.said;
        const int read = LinesLoggedAsRead();
        std::cout << "[ figure ] mid-burst: " << said << " lines said, " << read
                  << " logged as read before the crash" << std::endl;
        // On a quiet machine the engine keeps up with carol, and the crash finds nothing unread.
        ASSERT_GE(read, 1);
        EXPECT_LE(read, said) << "nothing read that was not said";
        char last[32];
        std::snprintf(last, sizeof last, "mid %06d.", read);
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Has(alice.views[0], last); },
                              kMeetTimeoutMs))
            << "the last line read, " << last;
        const std::vector<int> shown = Shown(alice.views[0], "mid", said);
        for (int i = std::max(1, read - kViewLines + 1); i <= read; ++i)
            EXPECT_EQ(shown[static_cast<size_t>(i)], 1) << "mid " << i;
        const std::vector<int> order = ShownOrder(alice.views[0], "mid");
        EXPECT_TRUE(std::adjacent_find(order.begin(), order.end(), std::greater_equal<int>()) ==
                    order.end())
            << "in order, each once";
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs));
        Revive();
        revivedAt = GetTickCount();
        ASSERT_TRUE(after.Start(Sim().Port(), kTalkers, 7000, "talk", kTalkRate, revivedAt));
    }

    MidBurst midBurst;
    uint64_t midBurstBase = 0;
    uint64_t midBurstLineBytes = 0;

    // alice's program stalls (its main thread held, as a busy system holds it) while carol says
    // long lines, until her engine stops reading at its held bound with more unread behind it;
    // then the service closes her connection in order behind what it sent. Under Winsock that
    // close shows only once all before it is read.
    class HeldThread {
    public:
        ~HeldThread() { Release(); }
        bool Hold(HWND window) {
            const DWORD id = GetWindowThreadProcessId(window, nullptr);
            m_thread = id ? OpenThread(THREAD_SUSPEND_RESUME, FALSE, id) : nullptr;
            return m_thread && SuspendThread(m_thread) != static_cast<DWORD>(-1);
        }
        void Release() {
            if (!m_thread)
                return;
            ResumeThread(m_thread);
            CloseHandle(m_thread);
            m_thread = nullptr;
        }

    private:
        HANDLE m_thread = nullptr;
    };
    static std::vector<uint8_t> LongLine(int n) {
        std::string text = "long " + std::to_string(n) + ".";
        text.resize(1900, 'x');
        return ChatEnvelope(text);
    }
    bool AliceAtTheHeldBound() {
        return Logged(setup.EngineLog(), "bytes held, the service waits");
    }
    void AliceBehindAtTheBoundWhenTheServiceCloses() {
        kivsim::SimChatUser* carol = Enter("carol");
        ASSERT_TRUE(carol);
        ASSERT_TRUE(Members(kPage, 3));
        ASSERT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Lists(alice, 0, "carol"); },
                              kMeetTimeoutMs));
        ASSERT_TRUE(aliceHeld.Hold(run.Hub())) << "alice's program held";
        // In steps that the service sends out before the next, as the busy room does.
        constexpr int kStep = 100;
        int said = 0;
        while (!AliceAtTheHeldBound() && said < 8000) {
            for (int i = 0; i < kStep; ++i)
                ASSERT_TRUE(carol->Say(LongLine(++said)));
            ASSERT_TRUE(carol->WaitForData(LongLine(said), kMeetTimeoutMs)) << "long " << said;
        }
        ASSERT_TRUE(AliceAtTheHeldBound()) << said << " lines said";
        for (int i = 0; i < kStep; ++i)
            ASSERT_TRUE(carol->Say(LongLine(++said)));
        ASSERT_TRUE(carol->WaitForData(LongLine(said), kMeetTimeoutMs));
        ASSERT_TRUE(Sim().HandedOn(kMeetTimeoutMs)) << "the last lines wait in alice's socket";
        std::cout << "[ figure ] held bound: " << said << " long lines said" << std::endl;
        ASSERT_EQ(Sim().Admin("drop 1001"), std::vector<std::string>{"ok 1"});
    }
    // alice's program goes on; she types a line at once, while her engine is still behind what
    // the service sent: it stays in her input with the box.
    void ALineTypedWhileBehindStaysInTheInput() {
        aliceHeld.Release();
        typed = AliceProbe("say", {"said while behind"});
        ASSERT_NE(typed.find("said while behind"), std::string::npos) << typed;
        ShownBox told = AliceBox(kNotConnected, kMeetTimeoutMs);
        EXPECT_NE(told.window, nullptr) << "alice is told that her line was not said";
        ASSERT_TRUE(AliceFrame(alice));
        EXPECT_EQ(alice.input, typed) << "the line stays in the input";
        if (told.window)
            AnswerMessageBox(told);
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kRequestRetryMs))
            << "the close is seen once the engine has read up to it";
    }
    void TheKeptLineGoesOnceBack() {
        ASSERT_TRUE(Meet());
        ASSERT_EQ(AliceProbe("enter"), "pressed");
        EXPECT_TRUE(
            WaitUntil([&] { return BobFrame(bobs) && Has(bobs.views[0], typed); }, kMeetTimeoutMs))
            << "the kept line reached bob";
    }
    HeldThread aliceHeld;

    // The service returns with a slow authorizer: each request is answered 3 s after it came,
    // so the program's next attempt goes out before the first is answered, and both are.
    static constexpr DWORD kSlowAuthorizerMs = 3000;
    void TheServiceReturnsWithASlowAuthorizer() {
        EXPECT_TRUE(WaitUntil([&] { return AliceFrame(alice) && Emptied(alice); }, kMeetTimeoutMs))
            << "alice's rooms are emptied";
        Revive();
        revivedAt = GetTickCount();
        ASSERT_EQ(Sim().Admin("auth 1001 delay " + std::to_string(kSlowAuthorizerMs)),
                  std::vector<std::string>{"ok"});
    }
    // Once back, every reply that was on its way has come: the program stays online, its engine
    // connected once since the return, and what alice says reaches bob.
    void StaysOnlineThroughTheLateReplies() {
        ASSERT_TRUE(Meet());
        const int connects = Connects(setup.EngineLog());
        const bool left = WaitUntil([&] { return run.Send(ZM_GET_STATE) != ZCONN_ONLINE; },
                                    3 * kSlowAuthorizerMs);
        EXPECT_FALSE(left) << "the program left online, state " << run.Send(ZM_GET_STATE);
        EXPECT_EQ(Connects(setup.EngineLog()), connects) << "a late reply connected again";
        typed = AliceProbe("say", {"after the slow replies"});
        ASSERT_NE(typed.find("after the slow replies"), std::string::npos) << typed;
        EXPECT_TRUE(
            WaitUntil([&] { return BobFrame(bobs) && Has(bobs.views[0], typed); }, kMeetTimeoutMs))
            << "alice's line reached bob";
    }

    BrowserProcess second;
    std::vector<std::unique_ptr<kivsim::SimChatUser>> users;
    Talkers before, after;
    std::string typed;
    bool kept = false;
    ShownBox question;
    DWORD killedAt = 0;
    DWORD revivedAt = 0;
};

TEST_P(LostServiceCase, TheProgramComesBackWithNothingLost) {
    const LossCase& c = GetParam();
    ASSERT_TRUE(Members(kPage, 2));
    ASSERT_TRUE(Members(kDomain, 2));
    ASSERT_TRUE(Meet());
    (this->*c.prepare)();
    if (HasFatalFailure())
        return;
    port = sim.Port();
    killedAt = GetTickCount();
    ASSERT_TRUE(sim.Crash());
    (this->*c.whileGone)();
    if (HasFatalFailure())
        return;
    if (!revived) {
        Revive();
        revivedAt = GetTickCount();
    }
    const bool back = WaitUntil([&] { return AliceIn(c.room); }, kRequestRetryMs);
    const DWORD backMs = GetTickCount() - revivedAt;
    EXPECT_TRUE(back) << c.name << ": alice back in " << c.room;
    EXPECT_LT(backMs, kBackWithinMs) << c.name << ": back in " << c.room;
    std::cout << "[ figure ] " << c.name << ": back in " << c.room << " " << backMs
              << " ms after the service's return" << std::endl;
    (this->*c.back)();
}

// This program's share of the rows: every KIV_LOSS_SHARDS-th, from its own.
std::vector<LossCase> ThisShard(const std::vector<LossCase>& rows) {
    std::vector<LossCase> share;
    for (size_t i = KIV_LOSS_SHARD; i < rows.size(); i += KIV_LOSS_SHARDS)
        share.push_back(rows[i]);
    return share;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LostServiceCase,
    ::testing::ValuesIn(ThisShard(
        {LossCase{"one frame Offline whose domain room another frame holds", kNextPage,
                  &LostServiceCase::SecondFrameAndFirstOffline,
                  &LostServiceCase::OnlyTheSecondFrameWaits,
                  &LostServiceCase::SecondFrameBackFirstStaysOffline},
         LossCase{"Offline chosen in one frame during a recovery", kNextPage,
                  &LostServiceCase::SecondFrameOnTheSite,
                  &LostServiceCase::OfflineInTheFirstFrameWhileRecovering,
                  &LostServiceCase::SecondFrameBackNoneConnecting},
         LossCase{"Offline and Online again in one frame during a recovery", kNextPage,
                  &LostServiceCase::SecondFrameOnTheSite,
                  &LostServiceCase::OfflineThenOnlineInTheFirstFrameWhileRecovering,
                  &LostServiceCase::BothFramesBack},
         LossCase{"busy room killed mid-burst, a line typed right after", kPage,
                  &LostServiceCase::Burst, &LostServiceCase::TypeRightAfterTheKill,
                  &LostServiceCase::EveryLineReadShownOnceInOrder},
         LossCase{"a loss noted, then Reconnect pressed", kPage, &LostServiceCase::Burst,
                  &LostServiceCase::ReconnectWhileTheLossWaits,
                  &LostServiceCase::EveryLineShownAndTheRoomsEmptiedOnce},
         LossCase{"idle with one frame", kPage, &LostServiceCase::None,
                  &LostServiceCase::ConnectingWithinThreeSeconds, &LostServiceCase::MeetAgain},
         LossCase{"ten seconds away under load", kPage, &LostServiceCase::RoomUnderLoad,
                  &LostServiceCase::TenSecondsAway, &LostServiceCase::TalkFromTheReturnOn},
         LossCase{"Reconnect pressed while the service is down", kPage, &LostServiceCase::None,
                  &LostServiceCase::ReconnectWhileGone, &LostServiceCase::MeetAgain},
         LossCase{"OK on the question while the service is down", kPage, &LostServiceCase::None,
                  &LostServiceCase::OkOnTheQuestionWhileGone, &LostServiceCase::MeetAgain},
         LossCase{"the question stands while the service returns, then Cancel", kPage,
                  &LostServiceCase::None, &LostServiceCase::QuestionStandsWhileTheServiceReturns,
                  &LostServiceCase::CancelKeepsTheRoom},
         LossCase{"a window opened after Offline and Online in the only frame", kPage,
                  &LostServiceCase::None, &LostServiceCase::OfflineOnlineThenASecondWindow,
                  &LostServiceCase::TheNewWindowIsBackToo},
         LossCase{"a frame hidden on a page without rooms past the question", kPage,
                  &LostServiceCase::None, &LostServiceCase::HiddenOnASpecialPagePastTheQuestion,
                  &LostServiceCase::MeetAgain},
         LossCase{"Offline for the whole domain during a recovery", "http://other.test/page",
                  &LostServiceCase::SecondFrameOnTheSiteAThirdElsewhere,
                  &LostServiceCase::OfflineForTheWholeDomainWhileRecovering,
                  &LostServiceCase::TheDomainStaysOut},
         LossCase{"killed mid-burst, what was read arrives and the room talks again", kPage,
                  &LostServiceCase::TalkingWhenTheServiceFails,
                  &LostServiceCase::EveryLineReadArrivesOnceInOrderThenTheReturn,
                  &LostServiceCase::TalkFromTheReturnOn},
         LossCase{"the service returns with a slow authorizer", kPage, &LostServiceCase::None,
                  &LostServiceCase::TheServiceReturnsWithASlowAuthorizer,
                  &LostServiceCase::StaysOnlineThroughTheLateReplies},
         LossCase{"the service closes behind what alice's engine held back, a line typed at once",
                  kPage, &LostServiceCase::AliceBehindAtTheBoundWhenTheServiceCloses,
                  &LostServiceCase::ALineTypedWhileBehindStaysInTheInput,
                  &LostServiceCase::TheKeptLineGoesOnceBack}})),
    [](const ::testing::TestParamInfo<LossCase>& info) {
        std::string name;
        bool upper = true;
        for (const char* at = info.param.name; *at; ++at) {
            if (std::isalnum(static_cast<unsigned char>(*at))) {
                name +=
                    upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*at))) : *at;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

} // namespace
} // namespace meet
