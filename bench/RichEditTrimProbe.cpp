// richedit_trim_probe.exe [--lines N] [--keep K] [--batch B] [--body KIND] [--body-chars C]
//                         [--width W] [--way NAME] [--list]
//
// A probe, not a test: which way of feeding and trimming a plain RichEdit 2.0 keeps its memory
// flat once it holds as many lines as it keeps, and what a line of each kind holds there. Each
// way feeds N chat lines (default 30000), B a batch (default 10, as a chat view gathers them),
// into a shown read-only RichEdit W wide (default 620) and 440 high, drawn once a batch and
// scrolled to the end, and lets the oldest go once more than K are held (default 1000, a room
// view's limit). A way varies one thing from the first, "base" (an RTF stream into the end with a
// bold coloured sender and a plain body, undo limit 0, the sender made a link with CFE_LINK, the
// oldest lines selected and replaced by ""):
//   the kind of insert     replacesel (plain text, EM_REPLACESEL), settextex (the RTF by
//                          EM_SETTEXTEX into the selection)
//   the formats per run    plainrtf (no formats in the stream), replacesel-formats (plain text,
//                          then EM_SETCHARFORMAT on the sender and the body), pieces (the body in
//                          pieces of 64 characters, every other one's colour one unit off)
//   the undo mode          undo-default (the control's own limit), single-undo
//                          (EM_SETTEXTMODE TM_SINGLELEVELUNDO), undo-limit1 (an undo limit of
//                          one change), undo-limit1-emptied, undo-emptied and
//                          single-undo-emptied (those, and EM_EMPTYUNDOBUFFER after each batch
//                          and each trim)
//   the text mode          plaintext-mode (EM_SETTEXTMODE TM_PLAINTEXT, EM_REPLACESEL)
//   links                  nolinks, autourl (EM_AUTOURLDETECT on, an address in each line)
//   the way lines leave    leave-settextex (EM_SETTEXTEX "" over them), leave-reset (once 2 K are
//                          held, WM_SETTEXT "" and the last K written again), leave-recreate
//                          (then a new control for the old one), keep-all (none leave)
//   the flood's reads      reads (the whole text read by WM_GETTEXT every K / 4 lines)
// The body of a line is a short sentence, or with --body and --body-chars C (default 2000):
// letters (a word of C letters), words (C letters in words of five), random (C random printable
// ASCII characters), random-high (C random characters of 0xA0 to 0xFF), punctuation (C random
// characters of ",-."), each after the sentence.
// Without --way, every way runs in a process of its own, one after the other, each printing one
// line; --list names the ways. A line: way=NAME full_kib=... (private memory when it first held
// K lines) third_kib=, two_thirds_kib=, end_kib= (after a third, two thirds and all of the lines
// after that), per_line_bytes=(end - full) * 1024 / lines passed after full, destroyed_kib= (after
// the control was destroyed), chars= (characters held at the end) and ms= (the time taken).
// Private memory is what Wine reports as the process' pagefile usage: its resident anonymous
// memory and swap, as bench/run.sh reads the program's.
#include "BenchClock.h"
#include "BenchRichEdit.h"

#include <windows.h>

#include <psapi.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

enum class Insert { kStream, kReplaceSel, kSetTextEx };
enum class Undo { kLimit0, kDefault, kSingleLevel, kLimit1 };
enum class Links { kCfeLink, kNone, kAutoUrl };
enum class Leave { kReplaceSel, kSetTextEx, kReset, kRecreate, kKeepAll };

struct Way {
    const char* name;
    Insert insert = Insert::kStream;
    bool formats = true;
    Undo undo = Undo::kLimit0;
    bool plainMode = false;
    Links links = Links::kCfeLink;
    Leave leave = Leave::kReplaceSel;
    bool reads = false;
    bool emptyUndo = false;
    bool pieces = false;
};

std::vector<Way> Ways() {
    std::vector<Way> ways;
    auto add = [&](const char* name) -> Way& {
        ways.push_back(Way{name});
        return ways.back();
    };
    add("base");
    {
        Way& way = add("replacesel");
        way.insert = Insert::kReplaceSel;
        way.formats = false;
    }
    add("replacesel-formats").insert = Insert::kReplaceSel;
    add("settextex").insert = Insert::kSetTextEx;
    add("plainrtf").formats = false;
    add("pieces").pieces = true;
    add("undo-default").undo = Undo::kDefault;
    add("single-undo").undo = Undo::kSingleLevel;
    add("undo-limit1").undo = Undo::kLimit1;
    {
        Way& way = add("undo-limit1-emptied");
        way.undo = Undo::kLimit1;
        way.emptyUndo = true;
    }
    {
        Way& way = add("undo-emptied");
        way.undo = Undo::kDefault;
        way.emptyUndo = true;
    }
    {
        Way& way = add("single-undo-emptied");
        way.undo = Undo::kSingleLevel;
        way.emptyUndo = true;
    }
    {
        Way& way = add("plaintext-mode");
        way.plainMode = true;
        way.insert = Insert::kReplaceSel;
        way.formats = false;
        way.links = Links::kNone;
    }
    add("nolinks").links = Links::kNone;
    add("autourl").links = Links::kAutoUrl;
    add("leave-settextex").leave = Leave::kSetTextEx;
    add("leave-reset").leave = Leave::kReset;
    add("leave-recreate").leave = Leave::kRecreate;
    add("keep-all").leave = Leave::kKeepAll;
    add("reads").reads = true;
    return ways;
}

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

long PrivateKib() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long>(counters.PagefileUsage / 1024);
}

// A line as a room shows it: the sender, then what was said (with an address for autourl).
struct Line {
    std::string sender; // with its ": "
    std::string body;
};

enum class Body { kShort, kLetters, kWords, kRandom, kRandomHigh, kPunctuation };
struct BodyName {
    const char* name;
    Body body;
} const kBodies[] = {{"short", Body::kShort},
                     {"letters", Body::kLetters},
                     {"words", Body::kWords},
                     {"random", Body::kRandom},
                     {"random-high", Body::kRandomHigh},
                     {"punctuation", Body::kPunctuation}};

struct Options {
    size_t lines = 30000;
    size_t keep = 1000;
    size_t batch = 10;
    Body body = Body::kShort;
    size_t bodyChars = 2000;
    int width = 620;
};

Line MakeLine(size_t number, bool address, const Options& options) {
    Line line;
    line.sender = "flood" + std::to_string(number % 200) + ": ";
    line.body = "flood " + std::to_string(number) + ": the quick brown fox jumps over it.";
    unsigned seed = static_cast<unsigned>(number) * 2654435761u;
    auto random = [&](unsigned first, unsigned count) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<char>(first + (seed >> 16) % count);
    };
    for (size_t i = 0; options.body != Body::kShort && i < options.bodyChars; ++i) {
        switch (options.body) {
        case Body::kLetters:
            line.body += 'W';
            break;
        case Body::kWords:
            line.body += i % 5 == 0 ? ' ' : 'w';
            break;
        case Body::kRandom:
            line.body += random(0x20, 0x5F);
            break;
        case Body::kRandomHigh:
            line.body += random(0xA0, 0x60);
            break;
        default:
            line.body += ",-."[static_cast<size_t>(random(0, 3))];
            break;
        }
    }
    if (address)
        line.body += " www.example" + std::to_string(number % 7) + ".com/page";
    return line;
}

void AppendEscaped(std::string& rtf, const std::string& text) {
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}')
            rtf += '\\';
        rtf += c;
    }
}

std::string Rtf(const std::vector<Line>& lines, bool formats, bool pieces) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}}"
                      "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue160;"
                      "\\red1\\green0\\blue0;}";
    for (const Line& line : lines) {
        rtf += formats ? "\\par\\plain\\f0\\fs20\\cf2\\b " : "\\par ";
        AppendEscaped(rtf, line.sender);
        if (formats)
            rtf += "\\plain\\f0\\fs20\\cf1\\b0 ";
        for (size_t at = 0; pieces && at < line.body.size(); at += 64) {
            rtf += at % 128 ? "\\cf3 " : "\\cf1 ";
            AppendEscaped(rtf, line.body.substr(at, 64));
        }
        if (!pieces)
            AppendEscaped(rtf, line.body);
    }
    return rtf + "}";
}

void Select(HWND edit, LONG first, LONG last) {
    CHARRANGE range = {first, last};
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void FormatSelection(HWND edit, DWORD mask, DWORD effects, COLORREF color) {
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    format.dwMask = mask;
    format.dwEffects = effects;
    format.crTextColor = color;
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

class Probe {
public:
    Probe(const Way& way, HWND frame, const Options& options)
        : m_way(way), m_frame(frame), m_options(options), m_keep(options.keep) {
        Create();
    }
    ~Probe() {
        if (m_edit)
            DestroyWindow(m_edit);
    }

    // Lines [first, first + count) go in at the end, and the oldest leave as the way lets them.
    void Add(size_t first, size_t count) {
        std::vector<Line> lines;
        for (size_t i = first; i < first + count; ++i)
            lines.push_back(MakeLine(i, m_way.links == Links::kAutoUrl, m_options));
        Write(lines);
        for (const Line& line : lines)
            m_held.push_back(line);
        Trim();
        Pump();
    }
    size_t Held() const { return m_held.size(); }
    LONG Chars() const { return RichEditLength(m_edit); }
    void ReadWhole() const {
        std::string text(static_cast<size_t>(RichEditLength(m_edit)) * 2 + 2, '\0');
        SendMessageA(m_edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    }
    void Destroy() {
        DestroyWindow(m_edit);
        m_edit = nullptr;
        Pump();
    }

private:
    void Create() {
        m_edit = CreateWindowExA(0, RICHEDIT_CLASSA, "",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                     ES_AUTOVSCROLL | ES_NOHIDESEL | ES_SAVESEL | ES_READONLY,
                                 0, 0, m_options.width, 440, m_frame, nullptr, nullptr, nullptr);
        SendMessageA(m_edit, EM_SETEVENTMASK, 0, ENM_LINK);
        SendMessageA(m_edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
        if (m_way.plainMode)
            SendMessageA(m_edit, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO, 0);
        if (m_way.undo == Undo::kSingleLevel)
            SendMessageA(m_edit, EM_SETTEXTMODE, TM_RICHTEXT | TM_SINGLELEVELUNDO, 0);
        if (m_way.undo == Undo::kLimit0 || m_way.undo == Undo::kLimit1)
            SendMessageA(m_edit, EM_SETUNDOLIMIT, m_way.undo == Undo::kLimit1 ? 1 : 0, 0);
        if (m_way.links == Links::kAutoUrl)
            SendMessageA(m_edit, EM_AUTOURLDETECT, TRUE, 0);
    }

    void Write(const std::vector<Line>& lines) {
        SendMessageA(m_edit, WM_SETREDRAW, FALSE, 0);
        const LONG start = RichEditLength(m_edit);
        Select(m_edit, start, start);
        if (m_way.insert == Insert::kStream) {
            StreamRtfIn(m_edit, Rtf(lines, m_way.formats, m_way.pieces), true);
        } else if (m_way.insert == Insert::kSetTextEx) {
            const std::string rtf = Rtf(lines, m_way.formats, m_way.pieces);
            SETTEXTEX set = {ST_SELECTION, CP_ACP};
            SendMessageA(m_edit, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set),
                         reinterpret_cast<LPARAM>(rtf.c_str()));
        } else {
            std::string text;
            for (const Line& line : lines)
                text += "\r" + line.sender + line.body;
            SendMessageA(m_edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        }
        // The runs' formats and the links, line by line.
        LONG at = start;
        for (const Line& line : lines) {
            at += 1;
            const LONG sender = static_cast<LONG>(line.sender.size());
            const LONG body = static_cast<LONG>(line.body.size());
            if (m_way.insert == Insert::kReplaceSel && m_way.formats) {
                Select(m_edit, at, at + sender);
                FormatSelection(m_edit, CFM_BOLD | CFM_COLOR, CFE_BOLD, RGB(0, 0, 160));
                Select(m_edit, at + sender, at + sender + body);
                FormatSelection(m_edit, CFM_BOLD | CFM_COLOR, 0, RGB(0, 0, 0));
            }
            if (m_way.links == Links::kCfeLink) {
                Select(m_edit, at, at + sender - 2);
                FormatSelection(m_edit, CFM_LINK, CFE_LINK, 0);
            }
            at += sender + body;
        }
        const LONG length = RichEditLength(m_edit);
        Select(m_edit, length, length);
        SendMessageA(m_edit, WM_VSCROLL, SB_BOTTOM, 0);
        if (m_way.emptyUndo)
            SendMessageA(m_edit, EM_EMPTYUNDOBUFFER, 0, 0);
        SendMessageA(m_edit, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(m_edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }

    void Trim() {
        if (m_way.leave == Leave::kKeepAll || m_held.size() <= m_keep)
            return;
        if (m_way.leave == Leave::kReset || m_way.leave == Leave::kRecreate) {
            if (m_held.size() < 2 * m_keep)
                return;
            while (m_held.size() > m_keep)
                m_held.pop_front();
            if (m_way.leave == Leave::kRecreate) {
                DestroyWindow(m_edit);
                Create();
            } else {
                SendMessageA(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
            }
            const std::vector<Line> kept(m_held.begin(), m_held.end());
            for (size_t i = 0; i < kept.size(); i += 50)
                Write(std::vector<Line>(kept.begin() + static_cast<long>(i),
                                        kept.begin() +
                                            static_cast<long>(std::min(kept.size(), i + 50))));
            return;
        }
        LONG gone = 0;
        while (m_held.size() > m_keep) {
            gone +=
                1 + static_cast<LONG>(m_held.front().sender.size() + m_held.front().body.size());
            m_held.pop_front();
        }
        SendMessageA(m_edit, WM_SETREDRAW, FALSE, 0);
        Select(m_edit, 0, gone);
        if (m_way.leave == Leave::kSetTextEx) {
            SETTEXTEX set = {ST_SELECTION, CP_ACP};
            SendMessageA(m_edit, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set),
                         reinterpret_cast<LPARAM>(""));
        } else {
            SendMessageA(m_edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
        }
        const LONG length = RichEditLength(m_edit);
        Select(m_edit, length, length);
        if (m_way.emptyUndo)
            SendMessageA(m_edit, EM_EMPTYUNDOBUFFER, 0, 0);
        SendMessageA(m_edit, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(m_edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }

    const Way& m_way;
    HWND m_frame;
    const Options& m_options;
    size_t m_keep;
    HWND m_edit = nullptr;
    std::deque<Line> m_held;
};

int RunWay(const Way& way, const Options& options) {
    const size_t lines = options.lines, keep = options.keep, batch = options.batch;
    HWND frame =
        CreateWindowExA(0, "STATIC", "rich-edit trim probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        options.width + 20, 480, nullptr, nullptr, nullptr, nullptr);
    if (!frame) {
        std::printf("way=%s error=no window\n", way.name);
        return 1;
    }
    const double start = NowMs();
    long full = -1, third = -1, twoThirds = -1;
    size_t fullAt = 0;
    const size_t readEvery = std::max<size_t>(1, keep / 4);
    size_t nextRead = readEvery;
    long end = -1, destroyed = -1;
    LONG chars = 0;
    {
        Probe probe(way, frame, options);
        for (size_t at = 0; at < lines; at += batch) {
            probe.Add(at, std::min(batch, lines - at));
            const size_t passed = at + batch;
            if (way.reads && passed >= nextRead) {
                probe.ReadWhole();
                nextRead += readEvery;
            }
            if (full < 0 && probe.Held() >= keep) {
                full = PrivateKib();
                fullAt = passed;
            }
            if (full >= 0) {
                const size_t after = passed - fullAt, span = lines - fullAt;
                if (third < 0 && after * 3 >= span)
                    third = PrivateKib();
                if (twoThirds < 0 && after * 3 >= span * 2)
                    twoThirds = PrivateKib();
            }
        }
        end = PrivateKib();
        chars = probe.Chars();
        probe.Destroy();
        destroyed = PrivateKib();
    }
    DestroyWindow(frame);
    const double passedAfter = static_cast<double>(lines - fullAt);
    std::printf("way=%s full_kib=%ld third_kib=%ld two_thirds_kib=%ld end_kib=%ld "
                "per_line_bytes=%.0f destroyed_kib=%ld chars=%ld ms=%.0f\n",
                way.name, full, third, twoThirds, end,
                full >= 0 && passedAfter > 0 ? (end - full) * 1024.0 / passedAfter : -1.0,
                destroyed, static_cast<long>(chars), NowMs() - start);
    std::fflush(stdout);
    return full >= 0 ? 0 : 1;
}

// Each way in a process of its own: what one way leaves on the heap does not count for the next.
int RunEach(const std::vector<Way>& ways, const std::string& options) {
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    int status = 0;
    for (const Way& way : ways) {
        std::string command = std::string("\"") + self + "\" --way " + way.name + options;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                            &startup, &process)) {
            std::printf("way=%s error=not started\n", way.name);
            status = 1;
            continue;
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        status |= code != 0;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    const char* only = nullptr;
    std::string passed; // the options again, for each way's process
    const std::vector<Way> ways = Ways();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--list") == 0) {
            for (const Way& way : ways)
                std::printf("%s\n", way.name);
            return 0;
        }
        const char* name = argv[i];
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        const size_t number = value ? static_cast<size_t>(std::max(1, std::atoi(value))) : 0;
        bool known = value != nullptr;
        if (known && std::strcmp(name, "--way") == 0) {
            only = value;
            continue;
        }
        if (known && std::strcmp(name, "--body") == 0) {
            known = false;
            for (const BodyName& body : kBodies) {
                if (std::strcmp(value, body.name) == 0) {
                    options.body = body.body;
                    known = true;
                }
            }
        } else if (known && std::strcmp(name, "--lines") == 0) {
            options.lines = number;
        } else if (known && std::strcmp(name, "--keep") == 0) {
            options.keep = number;
        } else if (known && std::strcmp(name, "--batch") == 0) {
            options.batch = number;
        } else if (known && std::strcmp(name, "--body-chars") == 0) {
            options.bodyChars = number;
        } else if (known && std::strcmp(name, "--width") == 0) {
            options.width = static_cast<int>(number);
        } else {
            known = false;
        }
        if (!known) {
            std::fprintf(stderr, "usage: richedit_trim_probe [--lines N] [--keep K] [--batch B]"
                                 " [--body short|letters|words|random|random-high|punctuation]"
                                 " [--body-chars C] [--width W] [--way NAME] [--list]\n");
            return 2;
        }
        passed += std::string(" ") + name + " " + value;
    }
    if (!LoadLibraryA("riched20.dll")) {
        std::fprintf(stderr, "no riched20.dll\n");
        return 1;
    }
    if (!only) {
        std::printf("lines=%u keep=%u batch=%u\n", static_cast<unsigned>(options.lines),
                    static_cast<unsigned>(options.keep), static_cast<unsigned>(options.batch));
        std::fflush(stdout);
        return RunEach(ways, passed);
    }
    for (const Way& way : ways) {
        if (std::strcmp(way.name, only) == 0)
            return RunWay(way, options);
    }
    std::fprintf(stderr, "no way named %s\n", only);
    return 2;
}
