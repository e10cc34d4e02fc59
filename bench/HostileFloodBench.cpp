// hostile_flood_bench.exe PORT ROOM ITEMS RATE [--program-pid PID] [--owner N] [--kinds LIST]:
// the hostile flood
// benchmark's Windows side, run in the prefix of the program it measures, which shows ROOM in its
// one chat frame (the program's own number is N, default 1001). Two virtual users of the
// simulator on PORT join the room: a hostile peer, which then sends ITEMS malformed or outsized
// items at RATE a second, and a user who, right after the last of them, says one normal line.
// The items, in an order of a fixed seed, as much as the service passes (a frame's room or user
// data holds at most 2 KB):
//   lines of one long word, of many short formatted words, of hundreds of line breaks and of
//   hundreds of links; texts that claim 64 KB; random bytes as room data; a where-gone line of
//   2 KB; beeps; envelopes of unknown codes; the peer leaving and joining again; its identity
//   changed (2 KB of nickname, description and interests, control characters in them); its
//   status changed; private items to the program's user (long whispers, number requests,
//   random bytes); and plain short lines. --kinds sends only the kinds listed (their numbers in
//   Items::Send, comma-separated): what each costs.
// Throughout, the frame is sent a message every 50 ms, each at its own time whatever became of
// the last, and timed until it is answered. It prints "name=value" lines:
//   items, items_ms       items sent, and how long sending them took
//   line_shown_ms         from the normal line said to the view showing it (missing when it did
//                         not within 300 s), read once the program was at rest or a second after
//                         the last read
//   answer_p50_ms, answer_p99_ms, answer_max_ms   the frame's answers, from the first item to
//                         the normal line shown
//   rss_before_kib, private_before_kib   the program's memory before the items
//   rss_shown_kib, private_shown_kib     when the normal line showed
//   rss_after_kib, private_after_kib     once the view had not changed for 3 s after that
//   view_read_max_ms      the longest of the whole view's reads while waiting for the line
// Times are milliseconds on the performance counter.
#include "BenchAnswerProbe.h"
#include "BenchClock.h"
#include "BenchProcess.h"
#include "ChatServiceSocket.h"
#include "SimChatUser.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSiteView = 5001; // the chat frame's site view and site list
constexpr int kSiteList = 5005;
constexpr uint32_t kHostileOwner = 7001;
constexpr uint32_t kNormalOwner = 7002;
constexpr double kAnswerEveryMs = 50;
// The view is read (which puts in what waits for it) once the program has been at rest this
// long, or this long after the last read: reading it more often would draw its lines for the
// reader, not as the program draws them.
constexpr double kRestMs = 150;
constexpr double kReadAtLeastMs = 1000;
constexpr double kPollMs = 50;
constexpr double kQuietMs = 3000;
constexpr double kGiveUpMs = 300000;
constexpr double kDiscardEveryMs = 100;
// Room and user data of a frame, less the envelope's own fields.
constexpr size_t kMostText = kivsim::kMaxData - 16;

// Answers within the timeout, else -1.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &result)
               ? static_cast<LRESULT>(result)
               : -1;
}

std::string WholeText(HWND window) {
    const LRESULT length = Ask(window, WM_GETTEXTLENGTH, 0, 0, 60000);
    if (length < 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 64, '\0');
    const LRESULT got =
        Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), 60000);
    text.resize(got > 0 ? std::min(static_cast<size_t>(got), text.size()) : 0);
    return text;
}

BOOL CALLBACK FindFrameWindow(HWND window, LPARAM found) {
    char name[64] = "";
    if (GetClassNameA(window, name, sizeof name) && std::strcmp(name, "KivTolvFrameClass") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    EnumChildWindows(window, FindFrameWindow, found);
    return *reinterpret_cast<HWND*>(found) == nullptr;
}

std::vector<uint8_t> Envelope(uint16_t code, const std::string& text) {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetMessage(text.empty() && code == ZMSG_BEEP
                             ? ZCMessageFactory::CreateMessage(code)
                             : ZCMessageFactory::CreateTextMessage(code, text));
    return ZCRoomEnvelopeBytes(*envelope);
}

// A body as the chat frame writes one: its HTML head, the text, its end.
std::string Body(const std::string& text) {
    return "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" BACK=\"#FFFFFF\" "
           "FACE=\"Arial\" SIZE=3>" +
           text + "</FONT></HTML>";
}

// Repeats the piece until the text would pass the most a body may hold.
std::string Filled(const std::string& piece) {
    std::string text;
    while (Body(text + piece).size() <= kMostText - 8)
        text += piece;
    return Body(text);
}

class Items {
public:
    Items(kivsim::SimChatUser& peer, const std::string& room, uint32_t ownUid)
        : m_peer(peer), m_room(room), m_ownUid(ownUid) {}

    // One item of the kind; false when the connection took it not.
    bool Send(unsigned kind) {
        using kivsim::WireWriter;
        switch (kind) {
        case 0:
            return Say(Envelope(ZMSG_CHAT, Filled("W")));
        case 1:
            return Say(
                Envelope(ZMSG_CHAT, Filled("<B>ab</B> <I>c</I> <FONT COLOR=#12AB34>d</FONT> ")));
        case 2:
            return Say(Envelope(ZMSG_CHAT, Filled("x<BR>")));
        case 3:
            return Say(Envelope(ZMSG_CHAT, Filled("<A HREF=\"http://h.test/a\">l</A> ")));
        case 4: {
            // A text that claims 64 KB and holds 2 KB.
            std::vector<uint8_t> bytes = Envelope(ZMSG_CHAT, std::string(kMostText - 16, 'L'));
            bytes[8] = 0xFF;
            bytes[9] = 0xFF;
            return Say(bytes);
        }
        case 5:
            return Say(Random(1 + m_random() % kivsim::kMaxData));
        case 6: {
            std::vector<uint8_t> gone(1, 13);
            const std::string where(kMostText, 'g');
            gone.insert(gone.end(), where.begin(), where.end());
            return Say(gone);
        }
        case 7:
            return Say(Envelope(ZMSG_BEEP, ""));
        case 8: {
            std::vector<uint8_t> unknown = Envelope(ZMSG_CHAT, "unknown");
            unknown[6] = static_cast<uint8_t>(m_random());
            unknown[7] = static_cast<uint8_t>(m_random());
            return Say(unknown);
        }
        case 9:
            return m_peer.Leave() && m_peer.Join(m_room, Identity());
        case 10:
            return m_peer.SendFrame(
                WireWriter(kivsim::kPublish).Str(m_room).Ident(Identity()).Frame());
        case 11:
            return m_peer.SendFrame(
                WireWriter(kivsim::kStatus).Str(m_room).U32(m_random() % 16).Frame());
        case 12:
            return Private(Envelope(ZMSG_WHISPER, Filled("whisper ")));
        case 13:
            return Private(Envelope(m_random() % 2 ? ZMSG_NUMBER_REQUEST : ZMSG_NUMBER_DATA_REQUEST,
                                    std::string(kMostText - 16, 'r')));
        case 14:
            return Private(Random(1 + m_random() % kivsim::kMaxData));
        default:
            return Say(Envelope(ZMSG_CHAT, Body("a short line " + std::to_string(m_random()))));
        }
    }
    static constexpr unsigned kKinds = 16;

    // A new identity: names of control characters and of the most the service passes.
    kivsim::Identity Identity() {
        kivsim::Identity identity;
        identity.nick = Text(1 + m_random() % kivsim::kMaxText);
        identity.description = Text(kivsim::kMaxText);
        identity.status = m_random() % 16;
        for (kivsim::Interest& slot : identity.interests) {
            slot.category = static_cast<int16_t>(m_random() % 300) - 1;
            slot.text = Text(kivsim::kMaxText);
        }
        return identity;
    }

private:
    bool Say(const std::vector<uint8_t>& data) { return m_peer.Say(data); }
    bool Private(const std::vector<uint8_t>& data) {
        return m_peer.SendFrame(
            kivsim::WireWriter(kivsim::kUserData).Str(m_room).U32(m_ownUid).Blob(data).Frame());
    }
    std::vector<uint8_t> Random(size_t size) {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(m_random());
        return bytes;
    }
    std::string Text(size_t size) {
        std::string text(size, ' ');
        for (char& c : text)
            c = static_cast<char>(1 + m_random() % 255);
        return text;
    }

    kivsim::SimChatUser& m_peer;
    std::string m_room;
    uint32_t m_ownUid;
    std::mt19937 m_random{63};
};

void PrintMemory(const char* when, const std::string& pid) {
    ProcessMemory memory;
    if (!pid.empty() && ReadProcessMemoryKib(pid, memory))
        std::printf("rss_%s_kib=%ld\nprivate_%s_kib=%ld\n", when, memory.rssKib, when,
                    memory.privateKib);
    std::fflush(stdout);
}

// The room id of the member with the owner's number, 0 when the room has none.
uint32_t UidOf(kivsim::SimAdminLink& admin, const std::string& room, uint32_t owner) {
    for (const std::string& line : admin.Command("members " + room)) {
        std::istringstream fields(line);
        uint32_t uid = 0, number = 0;
        if (fields >> uid >> number && number == owner)
            return uid;
    }
    return 0;
}

bool Fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    return false;
}

struct Options {
    std::string pid;
    uint32_t owner = 1001;
    std::vector<unsigned> kinds;
};

// "0,3,7": the kinds among Items::kKinds, all of them when none is named.
std::vector<unsigned> KindList(const char* text) {
    std::vector<unsigned> kinds;
    for (const char* at = text; *at;) {
        char* end = nullptr;
        const unsigned long kind = std::strtoul(at, &end, 10);
        if (end == at)
            break;
        if (kind < Items::kKinds)
            kinds.push_back(static_cast<unsigned>(kind));
        at = *end == ',' ? end + 1 : end;
    }
    return kinds;
}

bool Run(uint16_t port, const std::string& room, int count, int rate, const Options& options) {
    HWND frame = nullptr;
    EnumWindows(FindFrameWindow, reinterpret_cast<LPARAM>(&frame));
    HWND view = frame ? GetWindow(GetDlgItem(frame, kSiteView), GW_CHILD) : nullptr;
    HWND list = frame ? GetDlgItem(frame, kSiteList) : nullptr;
    if (!view || !list)
        return Fail("no chat frame");
    kivsim::SimAdminLink admin;
    if (!admin.Connect(port))
        return Fail("no admin connection to the simulator");
    const uint32_t ownUid = UidOf(admin, room, options.owner);
    if (ownUid == 0)
        return Fail("the program is not in the room");

    kivsim::SimChatUser peer, normal;
    kivsim::Identity normalIdentity;
    normalIdentity.nick = "normal";
    const LRESULT rowsBefore = Ask(list, LVM_GETITEMCOUNT, 0, 0, 60000);
    Items items(peer, room, ownUid);
    if (!normal.Enter(port, kNormalOwner, room, normalIdentity) ||
        !peer.Enter(port, kHostileOwner, room, items.Identity()))
        return Fail("the users could not join");
    const double joined = NowMs();
    while (Ask(list, LVM_GETITEMCOUNT, 0, 0, 60000) < rowsBefore + 2) {
        if (NowMs() - joined > 60000)
            return Fail("the frame did not list the users");
        Sleep(20);
    }
    Sleep(1000);
    PrintMemory("before", options.pid);

    AnswerProbe answers(frame, kAnswerEveryMs);
    answers.Start();
    std::mt19937 order(1);
    const double start = NowMs();
    double discarded = start;
    int sent = 0;
    for (; sent < count; ++sent) {
        const double due = start + 1000.0 * sent / rate;
        while (NowMs() < due)
            Sleep(1);
        const unsigned kind = static_cast<unsigned>(order() % options.kinds.size());
        if (!items.Send(options.kinds[kind]))
            break;
        if (NowMs() - discarded >= kDiscardEveryMs) {
            peer.Discard();
            normal.Discard();
            discarded = NowMs();
        }
    }
    const double itemsEnd = NowMs();
    std::printf("items=%d\nitems_ms=%.1f\n", sent, itemsEnd - start);
    if (sent < count) {
        answers.Stop();
        return Fail("the service refused the hostile items");
    }

    const std::string mark = "the normal line after the flood";
    const double said = NowMs();
    if (!normal.Say(Envelope(ZMSG_CHAT, Body(mark))))
        return Fail("the normal line was not said");
    double readMax = 0, lastRead = said, restSince = said, polled = said;
    double cpu = options.pid.empty() ? -1 : ProcessCpuMs(options.pid);
    bool shown = false;
    while (!shown && NowMs() - said < kGiveUpMs) {
        Sleep(static_cast<DWORD>(kPollMs));
        peer.Discard();
        normal.Discard();
        const double now = NowMs();
        const double cpuNow = cpu < 0 ? -1 : ProcessCpuMs(options.pid);
        if (cpu < 0 || cpuNow - cpu > 0.1 * (now - polled))
            restSince = now;
        cpu = cpuNow;
        polled = now;
        if (now - restSince < kRestMs && now - lastRead < kReadAtLeastMs)
            continue;
        lastRead = NowMs();
        shown = WholeText(view).find(mark) != std::string::npos;
        readMax = std::max(readMax, NowMs() - lastRead);
    }
    const double shownAt = NowMs();
    const std::vector<double> waits = answers.Stop();
    if (shown)
        std::printf("line_shown_ms=%.1f\n", shownAt - said);
    std::printf(
        "answer_p50_ms=%.1f\nanswer_p99_ms=%.1f\nanswer_max_ms=%.1f\nview_read_max_ms=%.1f\n",
        Percentile(waits, 0.5), Percentile(waits, 0.99), Percentile(waits, 1.0), readMax);
    PrintMemory("shown", options.pid);
    // At rest: the view unchanged for a while.
    LRESULT length = Ask(view, WM_GETTEXTLENGTH, 0, 0, 60000);
    for (double changed = NowMs(); NowMs() - changed < kQuietMs && NowMs() - said < kGiveUpMs;) {
        Sleep(100);
        const LRESULT now = Ask(view, WM_GETTEXTLENGTH, 0, 0, 60000);
        if (now != length) {
            length = now;
            changed = NowMs();
        }
    }
    PrintMemory("after", options.pid);
    peer.Leave();
    normal.Leave();
    return shown || Fail("the normal line did not show");
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    int i = 5;
    for (; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--program-pid") == 0)
            options.pid = argv[i + 1];
        else if (std::strcmp(argv[i], "--owner") == 0)
            options.owner = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--kinds") == 0)
            options.kinds = KindList(argv[i + 1]);
        else
            break;
    }
    if (options.kinds.empty()) {
        for (unsigned kind = 0; kind < Items::kKinds; ++kind)
            options.kinds.push_back(kind);
    }
    if (argc < 5 || i != argc) {
        std::fprintf(stderr, "usage: hostile_flood_bench PORT ROOM ITEMS RATE [--program-pid PID]"
                             " [--owner N] [--kinds LIST]\n");
        return 2;
    }
    return Run(static_cast<uint16_t>(std::atoi(argv[1])), argv[2], std::max(1, std::atoi(argv[3])),
               std::max(1, std::atoi(argv[4])), options)
               ? 0
               : 1;
}
