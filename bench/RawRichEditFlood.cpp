// raw_richedit_flood.exe TEXTFILE [--batch B] [--size W,H]
//                        [--rate R --keep N [--line-by-line] [--memory-at S,...]]
//
// Without --rate, the flood benchmark's baseline of memory per line.
// It appends the lines of TEXTFILE (lines a chat view showed in a flood, one line each) to a
// plain RichEdit 2.0 of riched20.dll, set up as a read-only chat view is (no undo, no text
// limit), written as the view writes a line: a line break, the sender's part up to its ": "
// bold in a colour, the body plain, B lines (default 10) per RTF stream into the end, then
// the sender's name and colon made a link (CFE_LINK, as the view marks the link to the sender)
// and the view scrolled to the end, its drawing off meanwhile and the whole drawn once after, as
// the view does. The RichEdit is W by H (default 620 by 440), as the program's view is. It
// prints "name=value" lines:
//   lines, chars        lines appended, characters the RichEdit holds at the end
//   rss_before_kib, rss_after_kib           resident memory before and after (VmRSS)
//   private_before_kib, private_after_kib   private memory before and after (resident
//                                           anonymous memory and swap)
//
// With --rate, the baseline of the flood's CPU per line and of its memory over time: the lines
// come at R a second, the message loop running between them, and are gathered as a chat view
// gathers its lines (BenchGather.h, each line counting its rich text), each batch going in as
// one stream with its links, the oldest lines leaving once more than N are held, as a bounded
// chat view writes a batch; with --line-by-line, each line goes in and is trimmed on its own. It
// prints lines and cpu_ms, the process' CPU time from the first line until the last is in,
// private_full_kib, its private memory when it first held N lines, with lines_when_full, the
// lines put in by then, private_at<S>_kib, its private memory S seconds after the first line,
// for each S of --memory-at, and private_end_kib at the end.
#include "BenchClock.h"
#include "BenchGather.h"
#include "BenchProcess.h"
#include "BenchRichEdit.h"

#include <windows.h>

#include <psapi.h>
#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

struct Memory {
    unsigned long rssKib = 0;
    unsigned long privateKib = 0;
};

// Wine reports the process' resident memory (VmRSS) as its working set and its resident
// anonymous memory and swap as its pagefile usage: the figures bench/run.sh reads of the
// program from /proc (its private usage stays 0).
Memory Measure() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    Memory memory;
    memory.rssKib = static_cast<unsigned long>(counters.WorkingSetSize / 1024);
    memory.privateKib = static_cast<unsigned long>(counters.PagefileUsage / 1024);
    return memory;
}

// The view's text, one shown line each (RichEdit 2.0 writes a paragraph's end as "\r\n").
std::vector<std::string> ReadLines(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    for (char c : all.str()) {
        if (c == '\r' || c == '\n') {
            if (!line.empty())
                lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void AppendEscaped(std::string& rtf, const std::string& text) {
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}')
            rtf += '\\';
        if (static_cast<unsigned char>(c) >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", static_cast<unsigned char>(c));
            rtf += hex;
        } else {
            rtf += c;
        }
    }
}

// Where the sender's part of a line ends (after its ": "), or 0.
size_t HeadLength(const std::string& line) {
    size_t colon = line.find(": ");
    return colon == std::string::npos ? 0 : colon + 2;
}

std::string BatchRtf(const std::vector<std::string>& lines, size_t first, size_t count) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}}"
                      "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue160;}";
    for (size_t i = first; i < first + count; ++i) {
        const std::string& line = lines[i];
        size_t head = HeadLength(line);
        rtf += "\\par\\plain\\f0\\fs20\\cf2\\b ";
        AppendEscaped(rtf, line.substr(0, head));
        rtf += "\\plain\\f0\\fs20\\cf1\\b0 ";
        AppendEscaped(rtf, line.substr(head));
    }
    rtf += "}";
    return rtf;
}

LONG TextLength(HWND edit) {
    GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(
        SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0));
}

// With its drawing off during the steps and drawn once after, as a chat view writes a batch:
// else each step (the text, each link, the scroll) paints on its own.
class RedrawPause {
public:
    explicit RedrawPause(HWND edit) : m_edit(edit) { SendMessageA(m_edit, WM_SETREDRAW, FALSE, 0); }
    ~RedrawPause() {
        SendMessageA(m_edit, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(m_edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    HWND m_edit;
};

// The oldest lines leave until at most keep are held: their characters, each with the line
// break before it, from the start.
void KeepLast(HWND edit, std::deque<LONG>& held, size_t keep) {
    LONG gone = 0;
    while (held.size() > keep) {
        gone += held.front();
        held.pop_front();
    }
    if (gone == 0)
        return;
    CHARRANGE range = {0, gone};
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
}

// With held, the lines put in are counted there and the oldest leave until at most keep are
// held, before the scroll to the end, as a bounded chat view writes a batch.
void Append(HWND edit, const std::vector<std::string>& lines, size_t first, size_t count,
            std::deque<LONG>* held = nullptr, size_t keep = 0) {
    const std::string rtf = BatchRtf(lines, first, count);
    RedrawPause pause(edit);
    LONG start = TextLength(edit);
    CHARRANGE end = {start, start};
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    StreamRtfIn(edit, rtf, true);
    LONG at = start;
    for (size_t i = first; i < first + count; ++i) {
        at += 1; // the line break before the line
        size_t head = HeadLength(lines[i]);
        if (head > 1)
            MarkLink(edit, {at, at + static_cast<LONG>(head) - 1});
        at += static_cast<LONG>(lines[i].size());
        if (held)
            held->push_back(1 + static_cast<LONG>(lines[i].size()));
    }
    if (held)
        KeepLast(edit, *held, keep);
    LONG length = TextLength(edit);
    CHARRANGE last = {length, length};
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&last));
    SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
}

void WaitUntil(double due) {
    for (double now = NowMs(); now < due; now = NowMs()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(due - now) + 1,
                                  QS_ALLINPUT);
        Pump();
    }
}

struct PacedOptions {
    double rate = 0;
    size_t keep = 0;
    bool lineByLine = false;
    std::vector<int> memoryAt; // seconds after the first line
};

int Paced(HWND edit, const std::vector<std::string>& lines, const PacedOptions& options) {
    std::deque<LONG> held;
    size_t given = 0; // lines that came
    size_t put = 0;   // lines put in
    Memory full;
    size_t linesWhenFull = 0;
    bool wasFull = false;
    LineGatherer gatherer(
        [&] {
            Append(edit, lines, put, given - put, &held, options.keep);
            put = given;
            // Counted when it first holds its limit, as the flood counts the program's view full.
            if (!wasFull && held.size() >= options.keep) {
                full = Measure();
                linesWhenFull = put;
                wasFull = true;
            }
        },
        options.lineByLine);
    std::vector<unsigned long> marks;
    const double cpuBefore = ProcessCpuMs();
    const double start = NowMs();
    for (size_t i = 0; i < lines.size(); ++i) {
        given = i + 1;
        gatherer.Added(BatchRtf(lines, i, 1).size());
        WaitUntil(start + 1000.0 * static_cast<double>(i + 1) / options.rate);
        while (marks.size() < options.memoryAt.size() &&
               NowMs() - start >= 1000.0 * options.memoryAt[marks.size()])
            marks.push_back(Measure().privateKib);
    }
    gatherer.Flush();
    Pump();
    const double cpuAfter = ProcessCpuMs();
    const Memory end = Measure();
    std::printf("lines=%u\nchars=%ld\n", static_cast<unsigned>(lines.size()),
                static_cast<long>(TextLength(edit)));
    if (wasFull)
        std::printf("private_full_kib=%lu\nlines_when_full=%u\n", full.privateKib,
                    static_cast<unsigned>(linesWhenFull));
    for (size_t i = 0; i < marks.size(); ++i)
        std::printf("private_at%d_kib=%lu\n", options.memoryAt[i], marks[i]);
    std::printf("private_end_kib=%lu\n", end.privateKib);
    if (cpuBefore < 0 || cpuAfter < 0) {
        std::fprintf(stderr, "the process' CPU time cannot be read\n");
        return 1;
    }
    std::printf("cpu_ms=%.1f\n", cpuAfter - cpuBefore);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    size_t batch = 10;
    int width = 620;
    int height = 440;
    PacedOptions paced;
    bool understood = argc >= 2;
    for (int i = 2; understood && i < argc; ++i) {
        if (std::strcmp(argv[i], "--line-by-line") == 0) {
            paced.lineByLine = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        if (!value)
            understood = false;
        else if (std::strcmp(argv[i - 1], "--batch") == 0)
            batch = static_cast<size_t>(std::max(1, std::atoi(value)));
        else if (std::strcmp(argv[i - 1], "--size") == 0)
            understood =
                std::sscanf(value, "%d,%d", &width, &height) == 2 && width > 0 && height > 0;
        else if (std::strcmp(argv[i - 1], "--rate") == 0)
            understood = (paced.rate = std::atof(value)) > 0;
        else if (std::strcmp(argv[i - 1], "--keep") == 0)
            paced.keep = static_cast<size_t>(std::max(1, std::atoi(value)));
        else if (std::strcmp(argv[i - 1], "--memory-at") == 0)
            understood = ReadSeconds(value, paced.memoryAt);
        else
            understood = false;
    }
    const bool pacedOnly = paced.lineByLine || !paced.memoryAt.empty();
    if (!understood || (paced.rate > 0) != (paced.keep > 0) || (pacedOnly && paced.rate <= 0)) {
        std::fprintf(stderr, "usage: raw_richedit_flood TEXTFILE [--batch B] [--size W,H]"
                             " [--rate R --keep N [--line-by-line] [--memory-at S,...]]\n");
        return 2;
    }
    const std::vector<std::string> lines = ReadLines(argv[1]);
    if (!LoadLibraryA("riched20.dll")) {
        std::fprintf(stderr, "no riched20.dll\n");
        return 1;
    }
    HWND frame =
        CreateWindowExA(0, "STATIC", "raw rich-edit flood", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        width + 20, height + 40, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(0, RICHEDIT_CLASSA, "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                    ES_NOHIDESEL | ES_SAVESEL | ES_READONLY,
                                0, 0, width, height, frame, nullptr, nullptr, nullptr);
    if (!frame || !edit) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    SendMessageA(edit, EM_SETEVENTMASK, 0, ENM_LINK);
    SendMessageA(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageA(edit, EM_SETUNDOLIMIT, 0, 0);
    if (paced.rate > 0) {
        const int status = Paced(edit, lines, paced);
        DestroyWindow(frame);
        return status;
    }
    // The first line settles what the control allocates once.
    if (!lines.empty())
        Append(edit, lines, 0, 1);
    Pump();
    const Memory before = Measure();
    for (size_t at = 1; at < lines.size(); at += batch) {
        Append(edit, lines, at, std::min(batch, lines.size() - at));
        UpdateWindow(frame);
        Pump();
    }
    // As the flood's end reads the view's text.
    std::string text(static_cast<size_t>(TextLength(edit)) * 2 + 1, '\0');
    SendMessageA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    std::string().swap(text);
    Pump();
    const Memory after = Measure();
    std::printf("lines=%u\nchars=%ld\n",
                static_cast<unsigned>(lines.size() > 0 ? lines.size() - 1 : 0),
                static_cast<long>(TextLength(edit)));
    std::printf("rss_before_kib=%lu\nrss_after_kib=%lu\n", before.rssKib, after.rssKib);
    std::printf("private_before_kib=%lu\nprivate_after_kib=%lu\n", before.privateKib,
                after.privateKib);
    DestroyWindow(frame);
    return 0;
}
