// flood_bench.exe PORT ROOM USERS RATE SECONDS [options]: the flood benchmark's Windows side,
// run in the prefix of the program it measures, which shows ROOM in its one chat frame. USERS
// virtual users of the simulator on PORT are brought up to the service, then send their joins
// of the room back to back, then say RATE lines a second between them for SECONDS. Throughout,
// a key is posted to the frame's input every 50 ms, and one typed into it (SendInput, the input
// having the focus) every 50 ms between them, each in its slot whatever became of the last, and
// each timed from its slot until the input shows it: a key sent late waited from its slot, and
// a slot that comes while the probe empties the input is sent once the input is empty, its wait
// counted from its slot all the same; a key not shown (or not sent) by the end waited until the
// end. Options:
//   --program-pid PID   the program's Unix process id: its CPU time and memory are read
//   --view-lines N      the limit of lines the program's chat views keep
//   --lines-file FILE   every line the site view showed, in order, as it showed it
//   --held-file FILE    the lines the view held when it was first found full
//   --memory-at S,...   the program's memory is also read S seconds after the first line
// The view is read whole every so often while the lines come, often enough that no line leaves
// it unread (with --view-lines), and once at the end; it counts as full once it holds N lines of
// the flood or its oldest lines have left it. A flood whose lines could not all be said, that did
// not pass the view's limit, or whose view held another number of lines than N, ends with status 1
// after its figures, and error= says why. After the last line the view is not read but watched on
// the screen, as its user sees it (a read puts in at once what waits for the view), until it has
// been still for a while: then one read says whether it shows the last line. It prints "name=value"
// lines:
//   join_listed_ms   from the first join sent to the frame listing every user
//   join_post_max_ms, join_real_max_ms   the longest wait of a posted and of a typed key sent
//                    during the joins: the longest wait of the program's message loop
//   sent, shown      lines said, and lines of them the view showed
//   catchup_ms       from the last line said to the view's last change on the screen
//   catchup_reads    the view's reads from the last line said until it was caught up
//   post_p50_ms, post_p99_ms, post_max_ms, posts   posted keys sent while the lines came
//   real_p50_ms, real_p99_ms, real_max_ms, reals   typed keys alike
//   keys_lost        keys the input never showed (each waited until the end)
//   held, said_when_full, end_held   lines of the flood the view held when full and the lines
//                    said by then, and the lines it held at the end; the figures of the view
//                    full come only once the flood passed the limit (as many lines said after
//                    as it held)
//   rss_before_kib, private_before_kib   the program's memory before the lines
//   rss_full_kib, private_full_kib       when the view was first found full
//   rss_at<S>_kib, private_at<S>_kib     S seconds after the first line, for each --memory-at
//   rss_end_kib, private_end_kib         at the end
//   lines_cpu_ms     the program's CPU time from the first line to the view caught up
//   view_read_max_ms, view_reads_ms   the longest of the whole view's reads, and their total
//   view_width, view_height   the size of the view's RichEdit
//   most_held        the most lines of the flood the view held in a read
//   error            why the flood failed
// Times are milliseconds on the performance counter.
#include "BenchClock.h"
#include "BenchProcess.h"
#include "BenchUsers.h"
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
#include <deque>
#include <map>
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
constexpr double kKeyEveryMs = 50;  // each kind; the typed keys fall between the posted ones
constexpr double kQuietMs = 3000;   // the view counts as caught up after this long unchanged
constexpr double kLookEveryMs = 20; // the screen is looked at this often during the catch-up
// A read of the view after which the screen changes within this long made the view draw.
constexpr double kReadDrewWithinMs = 500;
constexpr double kGiveUpMs = 300000;
// The users' sockets are emptied this often: the driver shares the program's wineserver, and
// asking it for every socket each millisecond would slow the program it measures.
constexpr double kDiscardEveryMs = 100;
constexpr size_t kInputFull = 300; // the input starts again empty past this many keys
// A key still not shown this long after the input last changed, while the input answers within
// kPromptMs and no other key is sent, was dropped.
constexpr double kLostAfterMs = 10000;
constexpr double kPromptMs = 100;

LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
            DWORD timeoutMs = kAskTimeoutMs) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &result))
        return -1;
    return static_cast<LRESULT>(result);
}

// The window's text, or "" when it did not answer.
std::string TextOf(HWND window, size_t most = 0) {
    LRESULT length = most ? static_cast<LRESULT>(most) : Ask(window, WM_GETTEXTLENGTH);
    if (length < 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 64, '\0');
    LRESULT got = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? std::min(static_cast<size_t>(got), text.size()) : 0);
    return text;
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

double Percentile(std::vector<double> values, double part) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(part * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// A key of the probe: its slot, and how long from there it waited until the input showed it.
struct KeySample {
    bool typed;
    double slot;
    double wait;
};

// The keys: posted ('k') and typed ('j'), each kind on its own clock of kKeyEveryMs, sent by
// one thread that never waits on the program; another reads the input and times each key by
// its kind's count there (each kind reaches the input in its order). Once the input holds
// kInputFull keys, no key is sent until every key sent is shown and the input is emptied; the
// slots that came meanwhile are sent then, each waiting from its slot.
class KeyProbe {
public:
    KeyProbe(HWND input, bool typed) : m_input(input), m_typed(typed) {}
    void Start() {
        m_start = NowMs();
        m_sender = std::thread([this] { Send(); });
        m_reader = std::thread([this] { Read(); });
    }
    // Every key sent, those not shown having waited until now.
    std::vector<KeySample> Stop() {
        m_stop = true;
        m_sender.join();
        m_reader.join();
        const double now = NowMs();
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_pending[0].empty() || !m_pending[1].empty())
            std::fprintf(stderr,
                         "keys not shown: %u posted, %u typed; the input holds %ld characters, "
                         "is %s and %s\n",
                         static_cast<unsigned>(m_pending[0].size()),
                         static_cast<unsigned>(m_pending[1].size()),
                         static_cast<long>(Ask(m_input, WM_GETTEXTLENGTH)),
                         IsWindowEnabled(m_input) ? "enabled" : "disabled",
                         GetWindowLongA(m_input, GWL_STYLE) & ES_READONLY ? "read-only"
                                                                          : "writable");
        for (int kind = 0; kind < 2; ++kind) {
            for (double slot : m_pending[kind])
                m_samples.push_back({kind == 1, slot, now - slot});
        }
        for (const KeySample& lost : m_lost)
            m_samples.push_back({lost.typed, lost.slot, now - lost.slot});
        for (const KeySample& unsent : m_unsent)
            m_samples.push_back({unsent.typed, unsent.slot, now - unsent.slot});
        return m_samples;
    }
    size_t Lost() const { return m_lost.size(); }

private:
    void SendKey(bool typed) {
        if (!typed) {
            PostMessageA(m_input, WM_CHAR, 'k', 1);
            return;
        }
        INPUT input[2] = {};
        for (INPUT& key : input) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = 'j';
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof input[0]);
    }

    // A slot's key waits from its slot: what holds up its sending is part of its wait.
    void Send() {
        const int kinds = m_typed ? 2 : 1;
        for (long slot = 0; !m_stop; ++slot) {
            const double due = m_start + kKeyEveryMs / kinds * static_cast<double>(slot);
            while (!m_stop && NowMs() < due)
                Sleep(1);
            if (m_stop)
                break;
            const bool typed = slot % kinds == 1;
            // While the input is emptied the slot's key waits to be sent; at the end it waited
            // until the end.
            for (bool queued = false; !queued;) {
                {
                    std::lock_guard<std::mutex> hold(m_lock);
                    if (!m_emptying) {
                        m_pending[typed].push_back(due);
                        queued = true;
                    } else if (m_stop) {
                        m_unsent.push_back({typed, due, 0});
                        return;
                    }
                }
                if (!queued)
                    Sleep(1);
            }
            SendKey(typed);
        }
    }

    void Read() {
        size_t shown[2] = {0, 0}; // of each kind since the input was emptied
        std::string lastText;
        double lastChange = NowMs();
        for (bool last = false; !last;) {
            last = m_stop;
            bool waiting;
            {
                std::lock_guard<std::mutex> hold(m_lock);
                waiting = !m_pending[0].empty() || !m_pending[1].empty();
            }
            if (!waiting) {
                Sleep(1);
                continue;
            }
            const double asked = NowMs();
            const std::string text = TextOf(m_input, 2 * kInputFull);
            const double now = NowMs();
            if (text != lastText) {
                lastText = text;
                lastChange = now;
            }
            std::lock_guard<std::mutex> hold(m_lock);
            for (int kind = 0; kind < 2; ++kind) {
                const size_t count =
                    static_cast<size_t>(std::count(text.begin(), text.end(), kind ? 'j' : 'k'));
                std::deque<double>& pending = m_pending[kind];
                for (; shown[kind] < count && !pending.empty(); ++shown[kind]) {
                    m_samples.push_back({kind == 1, pending.front(), now - pending.front()});
                    pending.pop_front();
                }
            }
            m_emptying = m_emptying || text.size() >= kInputFull;
            // Keys the input dropped: no key comes meanwhile, it answers at once and its text
            // stays as it is. They waited until the end; the input starts again.
            if (m_emptying && now - lastChange > kLostAfterMs && now - asked < kPromptMs)
                Lose(text);
            if (m_emptying && m_pending[0].empty() && m_pending[1].empty()) {
                Ask(m_input, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
                shown[0] = shown[1] = 0;
                m_emptying = false;
            }
            if (!last)
                Spin(1);
        }
    }

    void Lose(const std::string& text) {
        const size_t posted = static_cast<size_t>(std::count(text.begin(), text.end(), 'k'));
        const size_t typed = static_cast<size_t>(std::count(text.begin(), text.end(), 'j'));
        std::fprintf(stderr,
                     "the input dropped %u posted and %u typed keys: it holds %u posted, %u typed "
                     "and %u other characters\n",
                     static_cast<unsigned>(m_pending[0].size()),
                     static_cast<unsigned>(m_pending[1].size()), static_cast<unsigned>(posted),
                     static_cast<unsigned>(typed),
                     static_cast<unsigned>(text.size() - posted - typed));
        for (int kind = 0; kind < 2; ++kind) {
            for (double slot : m_pending[kind])
                m_lost.push_back({kind == 1, slot, 0});
            m_pending[kind].clear();
        }
    }

    HWND m_input;
    bool m_typed;
    double m_start = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_sender;
    std::thread m_reader;
    std::mutex m_lock;
    std::deque<double> m_pending[2]; // the slots of the keys sent and not yet shown, by kind
    bool m_emptying = false;
    std::vector<KeySample> m_samples;
    std::vector<KeySample> m_lost;
    std::vector<KeySample> m_unsent; // a slot that came while the input was emptied at the end
};

std::vector<double> WaitsOf(const std::vector<KeySample>& samples, bool typed, double from,
                            double to) {
    std::vector<double> waits;
    for (const KeySample& sample : samples) {
        if (sample.typed == typed && sample.slot >= from && sample.slot <= to)
            waits.push_back(sample.wait);
    }
    return waits;
}

// The flood's lines in a text of the view: its number, and the line as the view shows it.
std::map<int, std::string> FloodLines(const std::string& text) {
    std::map<int, std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t mark = line.find("flood ");
        int number = 0;
        char colon = 0;
        if (mark != std::string::npos &&
            std::sscanf(line.c_str() + mark + 6, "%d%c", &number, &colon) == 2 && colon == ':')
            lines.emplace(number, line);
        at = end + 1;
    }
    return lines;
}

// Reads the view whole every so often on a thread of its own: every line it ever showed, and
// the moment it was first found full (N lines of the flood, or its oldest lines left), with the
// lines said by then.
class ViewReader {
public:
    ViewReader(HWND view, size_t limit, const std::string& pid, const std::atomic<int>& said)
        : m_view(view), m_limit(limit), m_pid(pid), m_said(said) {}
    void Start(double everyMs) {
        m_every = everyMs;
        m_thread = std::thread([this] { Run(); });
    }
    // Stops the reads every so often; ReadOnce still reads.
    void Stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    // The whole view once: whether it held the line of that number.
    bool ReadOnce(int number = 0) {
        const double asked = NowMs();
        const std::string text = TextOf(m_view);
        const double took = NowMs() - asked;
        m_longestRead = std::max(m_longestRead, took);
        m_reads += took;
        const std::map<int, std::string> lines = FloodLines(text);
        for (const auto& line : lines)
            m_seen.insert(line);
        const int oldest = lines.empty() ? 0 : lines.begin()->first;
        const bool left = m_oldest > 0 && oldest > m_oldest;
        m_oldest = oldest;
        m_held = lines.size();
        m_mostHeld = std::max(m_mostHeld, m_held);
        if (!m_full && ((m_limit && lines.size() >= m_limit) || left)) {
            m_full = true;
            m_saidWhenFull = m_said;
            m_fullLines = lines;
            if (!m_pid.empty())
                ReadProcessMemoryKib(m_pid, m_fullMemory);
        }
        return lines.count(number) > 0;
    }

    const std::map<int, std::string>& Seen() const { return m_seen; }
    size_t Held() const { return m_held; } // flood lines in the last read
    size_t MostHeld() const { return m_mostHeld; }
    bool Full() const { return m_full; }
    int SaidWhenFull() const { return m_saidWhenFull; }
    size_t HeldWhenFull() const { return m_fullLines.size(); }
    const std::map<int, std::string>& LinesWhenFull() const { return m_fullLines; }
    const ProcessMemory& MemoryWhenFull() const { return m_fullMemory; }

    // The longest read and the reads' total in ms: what reading the view cost the program.
    double LongestReadMs() const { return m_longestRead; }
    double ReadsMs() const { return m_reads; }

private:
    void Run() {
        while (!m_stop) {
            const double due = NowMs() + m_every;
            while (!m_stop && NowMs() < due)
                Sleep(10);
            if (!m_stop)
                ReadOnce();
        }
    }

    HWND m_view;
    size_t m_limit;
    std::string m_pid;
    const std::atomic<int>& m_said;
    int m_saidWhenFull = 0;
    double m_longestRead = 0;
    double m_reads = 0;
    double m_every = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::map<int, std::string> m_seen;
    int m_oldest = 0;
    size_t m_held = 0;
    size_t m_mostHeld = 0;
    bool m_full = false;
    std::map<int, std::string> m_fullLines;
    ProcessMemory m_fullMemory;
};

void WriteLines(const char* path, const std::map<int, std::string>& lines) {
    if (!path)
        return;
    if (FILE* file = std::fopen(path, "wb")) {
        for (const auto& line : lines)
            std::fprintf(file, "%s\r\n", line.second.c_str());
        std::fclose(file);
    }
}

// A window as the screen shows it, copied from the display: looking asks nothing of the window,
// so a view puts its lines in as it does with nobody reading it.
class ScreenLook {
public:
    explicit ScreenLook(HWND window) {
        RECT rect = {};
        if (!GetWindowRect(window, &rect) || !m_screen)
            return;
        m_at = {rect.left, rect.top};
        m_size = {rect.right - rect.left, rect.bottom - rect.top};
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = m_size.cx;
        info.bmiHeader.biHeight = -m_size.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_copy = CreateCompatibleDC(m_screen);
        m_bitmap = CreateDIBSection(m_screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_copy || !m_bitmap || !bits)
            return;
        m_old = SelectObject(m_copy, m_bitmap);
        m_bits = static_cast<const uint8_t*>(bits);
        m_last.resize(static_cast<size_t>(m_size.cx) * static_cast<size_t>(m_size.cy) * 4);
        Changed();
    }
    ~ScreenLook() {
        if (m_old)
            SelectObject(m_copy, m_old);
        if (m_bitmap)
            DeleteObject(m_bitmap);
        if (m_copy)
            DeleteDC(m_copy);
        if (m_screen)
            ReleaseDC(nullptr, m_screen);
    }
    ScreenLook(const ScreenLook&) = delete;
    ScreenLook& operator=(const ScreenLook&) = delete;

    explicit operator bool() const { return m_bits != nullptr; }

    // Whether the screen shows the window otherwise than at the last look.
    bool Changed() {
        if (!m_bits ||
            !BitBlt(m_copy, 0, 0, m_size.cx, m_size.cy, m_screen, m_at.x, m_at.y, SRCCOPY))
            return false;
        GdiFlush();
        if (std::equal(m_last.begin(), m_last.end(), m_bits))
            return false;
        std::copy(m_bits, m_bits + m_last.size(), m_last.begin());
        return true;
    }

private:
    HDC m_screen = GetDC(nullptr);
    HDC m_copy = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    const uint8_t* m_bits = nullptr;
    POINT m_at = {};
    SIZE m_size = {};
    std::vector<uint8_t> m_last;
};

// The catch-up after the last line said, as the view's user sees it: the view watched on the
// screen until it has been still for kQuietMs, then read once, which tells whether it shows the
// last line (else it is watched again). A read after which the view draws made it put in what
// waited: it had not drawn its lines by itself.
struct CatchUp {
    double changed = 0; // the view's last change on the screen
    size_t reads = 0;
    std::string error;
};

CatchUp WatchCatchUp(HWND view, ViewReader& reader, int last, double lastSent) {
    CatchUp result;
    result.changed = lastSent;
    ScreenLook look(view);
    if (!look) {
        result.error = "the view could not be looked at on the screen";
        return result;
    }
    bool drawn = false;
    for (;;) {
        Sleep(static_cast<DWORD>(kLookEveryMs));
        if (look.Changed()) {
            result.changed = NowMs();
            drawn = true;
            continue;
        }
        if (NowMs() - result.changed < kQuietMs)
            continue;
        ++result.reads;
        const double read = NowMs();
        if (reader.ReadOnce(last)) {
            while (NowMs() - read < kReadDrewWithinMs) {
                Sleep(static_cast<DWORD>(kLookEveryMs));
                if (look.Changed()) {
                    result.error = "the view drew its last lines only when it was read";
                    break;
                }
            }
            if (!drawn && result.error.empty())
                result.error = "the view was not seen to change after the last line";
            return result;
        }
        if (NowMs() - lastSent > kGiveUpMs) {
            result.error = "the view did not show the last line within " +
                           std::to_string(static_cast<int>(kGiveUpMs / 1000)) + " s";
            return result;
        }
    }
}

// Clicks the input as the user would, so that it has the focus the typed keys go to; a click
// that found it elsewhere (a window in front, the frame still moving) is tried again.
bool FocusInput(HWND frame, HWND input) {
    const DWORD thread = GetWindowThreadProcessId(input, nullptr);
    const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    GUITHREADINFO info = {};
    POINT at = {};
    for (int attempt = 0; attempt < 5; ++attempt) {
        RECT rect;
        if (!GetWindowRect(input, &rect))
            return false;
        at = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        SetForegroundWindow(frame);
        for (DWORD buttons : {DWORD(0), DWORD(MOUSEEVENTF_LEFTDOWN), DWORD(MOUSEEVENTF_LEFTUP)}) {
            INPUT click = {};
            click.type = INPUT_MOUSE;
            click.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
            click.mi.dx = (at.x * 65536 + width - 1) / width;
            click.mi.dy = (at.y * 65536 + height - 1) / height;
            SendInput(1, &click, sizeof click);
        }
        const double start = NowMs();
        while (NowMs() - start < 2000) {
            info = {};
            info.cbSize = sizeof info;
            if (GetGUIThreadInfo(thread, &info) && info.hwndFocus == input)
                return true;
            Sleep(10);
        }
    }
    char under[64] = "", focus[64] = "";
    GetClassNameA(WindowFromPoint(at), under, sizeof under);
    GetClassNameA(info.hwndFocus, focus, sizeof focus);
    std::fprintf(stderr,
                 "at (%ld, %ld) is a %s window; the focus is on a %s window, the "
                 "foreground a %p\n",
                 at.x, at.y, under, focus, static_cast<void*>(GetForegroundWindow()));
    return false;
}

struct Options {
    std::string pid;
    size_t viewLines = 0;
    const char* linesFile = nullptr;
    const char* heldFile = nullptr;
    std::vector<int> memoryAt; // seconds after the first line
};

// Why the flood failed, said on stderr and as error= on stdout, which ends the output.
int Failed(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::printf("error=%s\n", why.c_str());
    return 1;
}

void PrintMemory(const std::string& when, const std::string& pid,
                 const ProcessMemory* given = nullptr) {
    ProcessMemory memory;
    if (given)
        memory = *given;
    else if (!pid.empty())
        ReadProcessMemoryKib(pid, memory);
    if (memory.rssKib >= 0)
        std::printf("rss_%s_kib=%ld\nprivate_%s_kib=%ld\n", when.c_str(), memory.rssKib,
                    when.c_str(), memory.privateKib);
}

int Flood(uint16_t port, const std::string& room, int userCount, int rate, int seconds,
          const Options& options) {
    HWND frame = nullptr;
    EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&frame));
    HWND view = frame ? GetWindow(GetDlgItem(frame, kSiteView), GW_CHILD) : nullptr;
    HWND input = frame ? GetWindow(GetDlgItem(frame, kInput), GW_CHILD) : nullptr;
    HWND list = frame ? GetDlgItem(frame, kSiteList) : nullptr;
    if (!view || !input || !list)
        return Failed("no chat frame");
    const LRESULT rowsBefore = Ask(list, LVM_GETITEMCOUNT);
    RECT viewRect = {};
    GetWindowRect(view, &viewRect);
    std::printf("view_width=%ld\nview_height=%ld\n", viewRect.right - viewRect.left,
                viewRect.bottom - viewRect.top);

    std::vector<std::unique_ptr<kivsim::SimChatUser>> users;
    for (int i = 0; i < userCount; ++i)
        users.push_back(std::make_unique<kivsim::SimChatUser>());
    const std::string notServed = BringUp(users, port, 6000);
    if (!notServed.empty())
        return Failed(notServed);
    std::mutex usersLock;
    Discarder discarder(users, usersLock, kDiscardEveryMs);
    discarder.Start();

    // The keys run from before the joins to the end.
    const bool typed = FocusInput(frame, input);
    if (!typed)
        std::fprintf(stderr, "the input did not take the focus: no typed keys\n");
    KeyProbe probe(input, typed);
    probe.Start();
    Sleep(500);

    const double joinStart = NowMs();
    for (int i = 0; i < userCount; ++i) {
        kivsim::Identity identity;
        identity.nick = "flood" + std::to_string(i);
        std::lock_guard<std::mutex> hold(usersLock);
        if (!users[static_cast<size_t>(i)]->Join(room, identity)) {
            probe.Stop();
            return Failed("user " + std::to_string(i) + " could not join");
        }
    }
    while (Ask(list, LVM_GETITEMCOUNT) < rowsBefore + userCount) {
        if (NowMs() - joinStart > 120000) {
            probe.Stop();
            return Failed("the frame did not list every user");
        }
        Sleep(20);
    }
    const double joined = NowMs();
    std::printf("join_listed_ms=%.1f\n", joined - joinStart);
    std::fflush(stdout);

    // The lines, at the rate, one user after the other. The view is read often enough that no
    // line leaves it unread: a quarter of its limit's lines apart.
    PrintMemory("before", options.pid);
    const double cpuBefore = options.pid.empty() ? -1 : ProcessCpuMs(options.pid);
    std::atomic<int> sent{0};
    ViewReader reader(view, options.viewLines, options.pid, sent);
    reader.Start(options.viewLines ? std::max(500.0, 250.0 * options.viewLines / rate) : 10000.0);
    const int total = rate * seconds;
    const double start = NowMs();
    std::vector<ProcessMemory> marks;
    std::string error;
    while (sent < total) {
        const double due = start + 1000.0 * sent.load() / rate;
        while (NowMs() < due)
            Sleep(1);
        while (marks.size() < options.memoryAt.size() &&
               NowMs() - start >= 1000.0 * options.memoryAt[marks.size()]) {
            marks.emplace_back();
            if (!options.pid.empty())
                ReadProcessMemoryKib(options.pid, marks.back());
        }
        const std::vector<uint8_t> line = Line(sent + 1);
        const size_t user = static_cast<size_t>(sent) % users.size();
        std::lock_guard<std::mutex> hold(usersLock);
        if (!users[user]->Say(line)) {
            error = "user " + std::to_string(user) + " could not say line " +
                    std::to_string(sent + 1) + " of " + std::to_string(total);
            break;
        }
        ++sent;
    }
    const double lastSent = NowMs();
    reader.Stop();
    const CatchUp caughtUp = WatchCatchUp(view, reader, sent.load(), lastSent);
    const double changed = caughtUp.changed;
    if (error.empty())
        error = caughtUp.error;
    const double cpuAfter = options.pid.empty() ? -1 : ProcessCpuMs(options.pid);
    const std::vector<KeySample> keys = probe.Stop();
    const std::vector<double> joinPosts = WaitsOf(keys, false, joinStart, joined);
    const std::vector<double> joinTyped = WaitsOf(keys, true, joinStart, joined);
    if (!joinPosts.empty())
        std::printf("join_post_max_ms=%.1f\n", Percentile(joinPosts, 1.0));
    if (!joinTyped.empty())
        std::printf("join_real_max_ms=%.1f\n", Percentile(joinTyped, 1.0));
    const std::map<int, std::string>& seen = reader.Seen();
    // The view passed its limit: it was full with at least as many lines still to come as it
    // held then, so that every line it held was replaced.
    const bool passed =
        reader.Full() && sent - reader.SaidWhenFull() >= static_cast<int>(reader.HeldWhenFull());
    if (!passed && error.empty())
        error = "the flood did not pass the view's limit";
    // Past its limit the view holds as many lines as its limit, all of them the flood's, after
    // each batch: else it keeps another limit than the one the flood was told.
    if (passed && options.viewLines && reader.MostHeld() != options.viewLines && error.empty())
        error = "the view held at most " + std::to_string(reader.MostHeld()) +
                " lines, not its limit of " + std::to_string(options.viewLines);
    const int shown =
        static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const auto& line) {
            return line.first >= 1 && line.first <= sent;
        }));
    std::printf("sent=%d\nshown=%d\ncatchup_ms=%.1f\ncatchup_reads=%u\n", sent.load(), shown,
                std::max(0.0, changed - lastSent), static_cast<unsigned>(caughtUp.reads));
    for (bool kind : {false, true}) {
        if (kind && !typed)
            continue;
        const std::vector<double> waits = WaitsOf(keys, kind, start, changed);
        const char* name = kind ? "real" : "post";
        if (!waits.empty())
            std::printf("%s_p50_ms=%.1f\n%s_p99_ms=%.1f\n%s_max_ms=%.1f\n", name,
                        Percentile(waits, 0.5), name, Percentile(waits, 0.99), name,
                        Percentile(waits, 1.0));
        std::printf("%ss=%u\n", name, static_cast<unsigned>(waits.size()));
    }
    std::printf("keys_lost=%u\n", static_cast<unsigned>(probe.Lost()));
    if (passed) {
        std::printf("held=%u\nsaid_when_full=%d\n", static_cast<unsigned>(reader.HeldWhenFull()),
                    reader.SaidWhenFull());
        PrintMemory("full", options.pid, &reader.MemoryWhenFull());
    }
    std::printf("end_held=%u\nmost_held=%u\nview_read_max_ms=%.1f\nview_reads_ms=%.1f\n",
                static_cast<unsigned>(reader.Held()), static_cast<unsigned>(reader.MostHeld()),
                reader.LongestReadMs(), reader.ReadsMs());
    for (size_t i = 0; i < marks.size(); ++i)
        PrintMemory("at" + std::to_string(options.memoryAt[i]), options.pid, &marks[i]);
    PrintMemory("end", options.pid);
    if (cpuBefore >= 0 && cpuAfter >= 0)
        std::printf("lines_cpu_ms=%.1f\n", cpuAfter - cpuBefore);
    WriteLines(options.linesFile, seen);
    if (passed)
        WriteLines(options.heldFile, reader.LinesWhenFull());
    discarder.Stop();
    for (auto& user : users)
        user->Leave();
    return error.empty() ? 0 : Failed(error);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    int i = 6;
    for (; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--program-pid") == 0)
            options.pid = argv[i + 1];
        else if (std::strcmp(argv[i], "--view-lines") == 0)
            options.viewLines = static_cast<size_t>(std::max(0, std::atoi(argv[i + 1])));
        else if (std::strcmp(argv[i], "--lines-file") == 0)
            options.linesFile = argv[i + 1];
        else if (std::strcmp(argv[i], "--held-file") == 0)
            options.heldFile = argv[i + 1];
        else if (std::strcmp(argv[i], "--memory-at") != 0 ||
                 !ReadSeconds(argv[i + 1], options.memoryAt))
            break;
    }
    if (argc < 6 || i != argc) {
        std::fprintf(stderr, "usage: flood_bench PORT ROOM USERS RATE SECONDS [--program-pid PID]"
                             " [--view-lines N] [--lines-file FILE] [--held-file FILE]"
                             " [--memory-at S,...]\n");
        return 2;
    }
    return Flood(static_cast<uint16_t>(std::atoi(argv[1])), argv[2],
                 std::max(1, std::atoi(argv[3])), std::max(1, std::atoi(argv[4])),
                 std::max(1, std::atoi(argv[5])), options);
}
