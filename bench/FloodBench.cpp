// flood_bench.exe PORT ROOM USERS RATE SECONDS [TEXTFILE]: the flood benchmark's Windows side,
// run in the prefix of the program it measures, which shows ROOM in its one chat frame. USERS
// virtual users of the simulator on PORT join the room at once, then say RATE lines a second
// between them for SECONDS. Meanwhile a key is posted to the frame's input every 50 ms and timed
// until the input shows it: how long a message posted to the frame waits. It prints "name=value"
// lines:
//   join_ms         from the first join sent to the frame listing every user
//   join_post_max_ms   the longest wait of a posted key during the joins
//   sent, shown     lines said, and lines the frame's site view holds at the end
//   catchup_ms      from the last line said to the view's last change
//   post_p50_ms, post_p99_ms, post_max_ms, posts   the waits while the lines came
//   view_chars      characters the view holds at the end (what the rich-edit keeps)
// With TEXTFILE, the view's text at the end goes there: the raw RichEdit baseline appends it.
// Times are milliseconds on the performance counter.
#include "BenchClock.h"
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
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSiteView = 5001; // the chat frame's site view, input and site list
constexpr int kInput = 5002;
constexpr int kSiteList = 5005;
constexpr DWORD kAskTimeoutMs = 60000;
constexpr double kPostEveryMs = 50;
constexpr double kQuietMs = 3000; // the view counts as caught up after this long unchanged
// The users' sockets are emptied this often: the driver shares the program's wineserver, and
// asking it for every socket each millisecond would slow the program it measures.
constexpr double kDiscardEveryMs = 100;
constexpr double kPollMs = 2; // how often a posted key is looked for

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kAskTimeoutMs, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

BOOL CALLBACK FindFrame(HWND window, LPARAM found) {
    char name[64] = "";
    if (GetClassNameA(window, name, sizeof name) && std::string(name) == "KivTolvFrameClass") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    EnumChildWindows(window, FindFrame, found);
    return *reinterpret_cast<HWND*>(found) == nullptr;
}

std::vector<uint8_t> Line(int number) {
    BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
    envelope->SetMessage(ZCMessageFactory::CreateTextMessage(
        ZMSG_CHAT, "flood " + std::to_string(number) + ": the quick brown fox jumps over it."));
    return ZCRoomEnvelopeBytes(*envelope);
}

// Posts a key to the input every kPostEveryMs and times each until the input shows it.
class PostProbe {
public:
    explicit PostProbe(HWND input) : m_input(input) {}
    void Start() {
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
    }
    std::vector<double> Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        std::vector<double> waits;
        waits.swap(m_waits);
        return waits;
    }

private:
    void Run() {
        while (!m_stop) {
            const LRESULT before = Ask(m_input, WM_GETTEXTLENGTH);
            if (before < 0)
                return;
            // A full input takes no more keys: it starts again empty.
            if (before > 1500)
                Ask(m_input, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            const LRESULT wanted = (before > 1500 ? 0 : before) + 1;
            const double posted = NowMs();
            PostMessageA(m_input, WM_CHAR, 'k', 1);
            while (Ask(m_input, WM_GETTEXTLENGTH) < wanted) {
                if (NowMs() - posted > kAskTimeoutMs)
                    return;
                Spin(kPollMs);
            }
            const double waited = NowMs() - posted;
            m_waits.push_back(waited);
            Sleep(static_cast<DWORD>(std::max(0.0, kPostEveryMs - waited)));
        }
    }

    HWND m_input;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<double> m_waits;
};

// Empties the users' sockets every kDiscardEveryMs on a thread of its own, so the lines go out
// on time however long that takes. The users are touched under the lock only.
class Discarder {
public:
    Discarder(std::vector<std::unique_ptr<kivsim::SimChatUser>>& users, std::mutex& lock)
        : m_users(users), m_lock(lock) {}
    ~Discarder() { Stop(); }
    void Start() {
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
    }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void Run() {
        while (!m_stop) {
            const double started = NowMs();
            for (size_t i = 0;; ++i) {
                std::lock_guard<std::mutex> hold(m_lock);
                if (i >= m_users.size())
                    break;
                m_users[i]->Discard();
            }
            Sleep(static_cast<DWORD>(std::max(0.0, kDiscardEveryMs - (NowMs() - started))));
        }
    }

    std::vector<std::unique_ptr<kivsim::SimChatUser>>& m_users;
    std::mutex& m_lock;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

double Percentile(std::vector<double> values, double part) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(part * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void WriteText(const char* path, const std::string& text) {
    if (FILE* file = std::fopen(path, "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

int Flood(uint16_t port, const std::string& room, int userCount, int rate, int seconds,
          const char* textFile) {
    HWND frame = nullptr;
    EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&frame));
    HWND view = frame ? GetWindow(GetDlgItem(frame, kSiteView), GW_CHILD) : nullptr;
    HWND input = frame ? GetWindow(GetDlgItem(frame, kInput), GW_CHILD) : nullptr;
    HWND list = frame ? GetDlgItem(frame, kSiteList) : nullptr;
    if (!view || !input || !list) {
        std::fprintf(stderr, "no chat frame\n");
        return 1;
    }
    const LRESULT rowsBefore = Ask(list, LVM_GETITEMCOUNT);

    // The joins, with the probe running.
    PostProbe probe(input);
    probe.Start();
    std::vector<std::unique_ptr<kivsim::SimChatUser>> users;
    std::mutex usersLock;
    Discarder discarder(users, usersLock);
    discarder.Start();
    const double joinStart = NowMs();
    for (int i = 0; i < userCount; ++i) {
        kivsim::Identity identity;
        identity.nick = "flood" + std::to_string(i);
        auto user = std::make_unique<kivsim::SimChatUser>();
        if (!user->Enter(port, 6000 + static_cast<uint32_t>(i), room, identity)) {
            std::fprintf(stderr, "user %d could not enter\n", i);
            probe.Stop();
            return 1;
        }
        std::lock_guard<std::mutex> hold(usersLock);
        users.push_back(std::move(user));
    }
    while (Ask(list, LVM_GETITEMCOUNT) < rowsBefore + userCount) {
        if (NowMs() - joinStart > 120000) {
            std::fprintf(stderr, "the frame did not list every user\n");
            probe.Stop();
            return 1;
        }
        Sleep(5);
    }
    const double joined = NowMs() - joinStart;
    std::vector<double> joinWaits = probe.Stop();
    std::printf("join_ms=%.1f\njoin_post_max_ms=%.1f\n", joined, Percentile(joinWaits, 1.0));
    std::fflush(stdout);

    // The lines, at the rate, one user after the other.
    const LRESULT charsBefore = Ask(view, WM_GETTEXTLENGTH);
    probe.Start();
    const int total = rate * seconds;
    const double start = NowMs();
    int sent = 0;
    while (sent < total) {
        const double due = start + 1000.0 * sent / rate;
        while (NowMs() < due)
            Sleep(1);
        const std::vector<uint8_t> line = Line(sent + 1);
        std::lock_guard<std::mutex> hold(usersLock);
        if (!users[static_cast<size_t>(sent) % users.size()]->Say(line))
            break;
        ++sent;
    }
    const double lastSent = NowMs();
    // Caught up: the view holds the last line and has not changed for a while since.
    LRESULT length = Ask(view, WM_GETTEXTLENGTH);
    double changed = NowMs();
    const std::string last = "flood " + std::to_string(sent) + ":";
    std::string text;
    for (;;) {
        Sleep(20);
        const LRESULT now = Ask(view, WM_GETTEXTLENGTH);
        if (now != length) {
            length = now;
            changed = NowMs();
            continue;
        }
        if (NowMs() - changed < kQuietMs)
            continue;
        text.assign(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        LRESULT got = Ask(view, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        if (text.find(last) != std::string::npos || NowMs() - lastSent > 300000)
            break;
    }
    std::vector<double> waits = probe.Stop();
    int shown = 0;
    for (int i = 1; i <= sent; ++i) {
        if (text.find("flood " + std::to_string(i) + ":") != std::string::npos)
            ++shown;
    }
    std::printf("sent=%d\nshown=%d\ncatchup_ms=%.1f\n", sent, shown,
                std::max(0.0, changed - lastSent));
    std::printf("post_p50_ms=%.1f\npost_p99_ms=%.1f\npost_max_ms=%.1f\nposts=%u\n",
                Percentile(waits, 0.5), Percentile(waits, 0.99), Percentile(waits, 1.0),
                static_cast<unsigned>(waits.size()));
    std::printf("view_chars=%ld\n", static_cast<long>(length - charsBefore));
    if (textFile)
        WriteText(textFile, text);
    discarder.Stop();
    for (auto& user : users)
        user->Leave();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: flood_bench PORT ROOM USERS RATE SECONDS [TEXTFILE]\n");
        return 2;
    }
    return Flood(static_cast<uint16_t>(std::atoi(argv[1])), argv[2], std::atoi(argv[3]),
                 std::max(1, std::atoi(argv[4])), std::max(1, std::atoi(argv[5])),
                 argc == 7 ? argv[6] : nullptr);
}
