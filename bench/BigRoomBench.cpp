// bigroom_bench.exe PORT ROOM USERS MODE [--frames N] [--rate R] [--address URL]: the big-room
// benchmark's Windows side, run in the prefix of the program it measures, whose N chat frames
// (default 1) are to show ROOM. USERS virtual users of the simulator on PORT are brought up to
// the service first (untimed), then, by MODE:
//   each    they join ROOM, which every frame shows, one after the other, R a second (default 100)
//   burst   they send their joins of ROOM back to back
//   enter   they join ROOM while no frame is in it (untimed); then every browser stand-in of the
//           prefix goes to URL, whose site room is ROOM: the program joins a full room
// Right after the last record (the simulator read the last user's join, or the program's), one
// of the users says a line. Throughout, a frame of each thread that runs frames is sent a
// message every 50 ms, each timed from its slot until answered; the lists and views are looked
// at one frame every 20 ms, in turn. It prints "name=value" lines:
//   users_up_ms      bringing the users up to the service
//   records_ms       from the first join (or the browsers' key) to the last record
//   rows             the rows each frame's site list had to show
//   listed_ms        from the last record to every frame's list showing every member
//   line_ms          from the last record to every frame's view showing the line
//   listed_frames_ms each frame's listed_ms, in the order the frames were found
//   answer_p99_ms, answer_max_ms   the frames' answers from the first join (or the key) until
//                    both were shown, the worst frame's
//   error            why the run failed (a list or view not complete 120 s after the last record)
// Times are milliseconds on the performance counter.
#include "BenchAnswerProbe.h"
#include "BenchClock.h"
#include "BenchUsers.h"
#include "BrowserStandinProtocol.h"
#include "ChatServiceSocket.h"
#include "ZCMessageCodes.h"
#include "ZCMessageEnvelope.h"
#include "ZCMessageFactory.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSiteView = 5001; // the chat frame's site view and site list
constexpr int kSiteList = 5005;
constexpr uint32_t kFirstOwner = 6000;
constexpr double kPollMs = 20;
constexpr double kGiveUpMs = 120000; // from the last record: sixty times the target
constexpr DWORD kAskTimeoutMs = 60000;
constexpr unsigned kRoomWaitMs = 120000;

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kAskTimeoutMs, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

std::string TextOf(HWND window) {
    const LRESULT length = Ask(window, WM_GETTEXTLENGTH);
    if (length < 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 64, '\0');
    const LRESULT got = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? std::min(static_cast<size_t>(got), text.size()) : 0);
    return text;
}

BOOL CALLBACK CollectFrames(HWND window, LPARAM found) {
    char name[64] = "";
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) &&
        std::strcmp(name, "KivTolvFrameClass") == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    else
        EnumChildWindows(window, CollectFrames, found);
    return TRUE;
}

// The shown chat frames once there are as many as wanted, within a minute.
std::vector<HWND> Frames(size_t wanted) {
    const double start = NowMs();
    for (;;) {
        std::vector<HWND> frames;
        EnumWindows(CollectFrames, reinterpret_cast<LPARAM>(&frames));
        if (frames.size() >= wanted || NowMs() - start > 60000)
            return frames;
        Sleep(100);
    }
}

BOOL CALLBACK CollectBrowsers(HWND window, LPARAM found) {
    char name[64] = "";
    if (GetClassNameA(window, name, sizeof name) && std::strcmp(name, "IEFrame") == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// Every browser stand-in of the prefix goes to the address, as a user types it and presses
// Enter; false when one could not be told.
bool Navigate(const std::string& address) {
    std::vector<HWND> browsers;
    EnumWindows(CollectBrowsers, reinterpret_cast<LPARAM>(&browsers));
    std::vector<HWND> edits;
    for (HWND browser : browsers) {
        const LRESULT edit = Ask(browser, browser_standin::KBS_GET_ADDRESS_EDIT);
        if (edit <= 0 || Ask(reinterpret_cast<HWND>(edit), WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(address.c_str())) < 0)
            return false;
        edits.push_back(reinterpret_cast<HWND>(edit));
    }
    for (HWND edit : edits)
        PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    return !edits.empty();
}

std::vector<uint8_t> Line(const std::string& text) {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetMessage(ZCMessageFactory::CreateTextMessage(ZMSG_CHAT, text));
    return ZCRoomEnvelopeBytes(*envelope);
}

size_t Members(kivsim::SimAdminLink& admin, const std::string& room) {
    return admin.Command("members " + room).size();
}

// The counter's time at which the room came to hold that many members, -1 when it did not.
double WhenRoomHolds(kivsim::SimAdminLink& admin, const std::string& room, size_t members) {
    std::vector<std::string> answer;
    double at = -1;
    if (!admin.Send("wait " + room + " " + std::to_string(members) + " " +
                    std::to_string(kRoomWaitMs) + " at") ||
        !admin.Answer(answer, kRoomWaitMs + 5000) || answer.size() != 2 ||
        answer[0] != "ok " + std::to_string(members) ||
        std::sscanf(answer[1].c_str(), "at %lf", &at) != 1)
        return -1;
    return at;
}

// Why the run failed, said on stderr and as error= on stdout, which ends the output.
int Failed(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::printf("error=%s\n", why.c_str());
    return 1;
}

struct Options {
    size_t frames = 1;
    double rate = 100;
    std::string address;
};

// Each frame's list and view, watched until every list shows the rows and every view the line.
struct Watched {
    HWND frame;
    HWND list;
    HWND view;
    LRESULT rows = 0; // to show
    double listed = -1;
    double shown = -1;
    LRESULT viewLength = -1;
};

int Run(uint16_t port, const std::string& room, size_t userCount, const std::string& mode,
        const Options& options) {
    const bool entering = mode == "enter";
    if (!entering && mode != "each" && mode != "burst")
        return Failed("unknown mode " + mode);
    if (entering && options.address.empty())
        return Failed("enter needs --address");
    std::vector<Watched> watched;
    for (HWND frame : Frames(options.frames)) {
        HWND view = GetWindow(GetDlgItem(frame, kSiteView), GW_CHILD);
        HWND list = GetDlgItem(frame, kSiteList);
        if (view && list)
            watched.push_back({frame, list, view});
    }
    if (watched.size() != options.frames)
        return Failed(std::to_string(watched.size()) + " chat frames, not " +
                      std::to_string(options.frames));
    kivsim::SimAdminLink admin;
    if (!admin.Connect(port))
        return Failed("no admin connection to the simulator");

    BenchUsers users;
    for (size_t i = 0; i < userCount; ++i)
        users.push_back(std::make_unique<kivsim::SimChatUser>());
    const double upStart = NowMs();
    const std::string notServed = BringUp(users, port, kFirstOwner);
    if (!notServed.empty())
        return Failed(notServed);
    std::printf("users_up_ms=%.1f\n", NowMs() - upStart);
    std::fflush(stdout);
    std::mutex usersLock;
    Discarder discarder(users, usersLock);
    discarder.Start();

    auto join = [&](size_t i) {
        kivsim::Identity identity;
        identity.nick = "big" + std::to_string(i);
        std::lock_guard<std::mutex> hold(usersLock);
        return users[i]->Join(room, identity);
    };
    const size_t membersBefore = Members(admin, room);
    if (entering) {
        if (membersBefore != 0)
            return Failed("the room is not empty before the users");
        for (size_t i = 0; i < userCount; ++i) {
            if (!join(i))
                return Failed("user " + std::to_string(i) + " could not join");
        }
        if (WhenRoomHolds(admin, room, userCount) < 0)
            return Failed("the users are not all in the room");
        Sleep(1000); // their joins' reports to each other read
    }
    for (Watched& w : watched)
        w.rows = Ask(w.list, LVM_GETITEMCOUNT) + static_cast<LRESULT>(userCount);

    // One probe per thread that runs frames: ten probes of one thread would ask ten times as
    // much of the loop they measure.
    std::vector<std::unique_ptr<AnswerProbe>> probes;
    std::vector<DWORD> threads;
    for (const Watched& w : watched) {
        const DWORD thread = GetWindowThreadProcessId(w.frame, nullptr);
        if (std::find(threads.begin(), threads.end(), thread) != threads.end())
            continue;
        threads.push_back(thread);
        probes.push_back(std::make_unique<AnswerProbe>(w.frame));
        probes.back()->Start();
    }
    Sleep(200);
    const double start = NowMs();
    double lastRecord = -1;
    if (entering) {
        // The program's own row comes with the users'; the room holds it once its first frame
        // is in.
        for (Watched& w : watched)
            w.rows = static_cast<LRESULT>(userCount) + 1;
        if (!Navigate(options.address))
            return Failed("the browsers could not be told the address");
        lastRecord = WhenRoomHolds(admin, room, userCount + 1);
    } else {
        for (size_t i = 0; i < userCount; ++i) {
            if (mode == "each") {
                const double due = start + 1000.0 * static_cast<double>(i) / options.rate;
                while (NowMs() < due)
                    Sleep(1);
            }
            if (!join(i))
                return Failed("user " + std::to_string(i) + " could not join");
        }
        lastRecord = WhenRoomHolds(admin, room, membersBefore + userCount);
    }
    if (lastRecord < 0)
        return Failed("the room did not come to hold every member");
    const std::string text = "big room line after " + std::to_string(userCount);
    {
        std::lock_guard<std::mutex> hold(usersLock);
        if (!users[0]->Say(Line(text)))
            return Failed("the line could not be said");
    }
    // One frame is looked at every kPollMs, in turn, so that ten frames are asked no more than
    // one: each frame's times are within kPollMs times the frames.
    for (size_t done = 0, turn = 0; done < watched.size(); ++turn) {
        if (NowMs() - lastRecord > kGiveUpMs)
            break;
        Sleep(static_cast<DWORD>(kPollMs));
        Watched& w = watched[turn % watched.size()];
        if (w.listed < 0 && Ask(w.list, LVM_GETITEMCOUNT) >= w.rows)
            w.listed = NowMs();
        // The view is read only when it changed.
        const LRESULT length = w.shown < 0 ? Ask(w.view, WM_GETTEXTLENGTH) : w.viewLength;
        if (length != w.viewLength) {
            w.viewLength = length;
            if (TextOf(w.view).find(text) != std::string::npos)
                w.shown = NowMs();
        }
        done =
            static_cast<size_t>(std::count_if(watched.begin(), watched.end(), [](const Watched& x) {
                return x.listed >= 0 && x.shown >= 0;
            }));
    }
    std::vector<double> waits;
    for (auto& probe : probes) {
        std::vector<double> own = probe->Stop();
        waits.insert(waits.end(), own.begin(), own.end());
    }
    std::printf("records_ms=%.1f\nrows=%ld\n", lastRecord - start,
                static_cast<long>(watched.front().rows));
    double listed = 0, shown = 0;
    std::string missing;
    for (const Watched& w : watched) {
        listed = std::max(listed, w.listed - lastRecord);
        shown = std::max(shown, w.shown - lastRecord);
        if (w.listed < 0)
            missing = "a frame listed " + std::to_string(Ask(w.list, LVM_GETITEMCOUNT)) +
                      " rows of " + std::to_string(w.rows);
        else if (w.shown < 0)
            missing = "a frame did not show the line";
    }
    if (missing.empty()) {
        std::printf("listed_ms=%.1f\nline_ms=%.1f\n", listed, shown);
        std::string each;
        for (const Watched& w : watched)
            each += (each.empty() ? "" : ",") +
                    std::to_string(static_cast<long>(w.listed - lastRecord));
        std::printf("listed_frames_ms=%s\n", each.c_str());
    }
    std::printf("answer_p99_ms=%.1f\nanswer_max_ms=%.1f\n", Percentile(waits, 0.99),
                Percentile(waits, 1.0));
    std::fflush(stdout);
    discarder.Stop();
    return missing.empty() ? 0 : Failed(missing);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    int i = 5;
    for (; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0)
            options.frames = static_cast<size_t>(std::max(1, std::atoi(argv[i + 1])));
        else if (std::strcmp(argv[i], "--rate") == 0)
            options.rate = std::max(1.0, std::atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--address") == 0)
            options.address = argv[i + 1];
        else
            break;
    }
    if (argc < 5 || i != argc) {
        std::fprintf(stderr, "usage: bigroom_bench PORT ROOM USERS each|burst|enter [--frames N]"
                             " [--rate R] [--address URL]\n");
        return 2;
    }
    return Run(static_cast<uint16_t>(std::atoi(argv[1])), argv[2],
               static_cast<size_t>(std::max(1, std::atoi(argv[3]))), argv[4], options);
}
