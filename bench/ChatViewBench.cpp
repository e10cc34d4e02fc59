// Appends chat lines to a chat view through the chat line renderer, and the same text through
// raw EM_REPLACESEL on a plain RichEdit, and prints the time per line of each: once scrolling
// to the end (the views' "ScrollChatDown" default; the raw path scrolls with SB_BOTTOM), once
// without scrolling. Each line is followed by a turn of the message loop, as a line that arrives
// by Execute is; a path ends when its view shows every line. The raw RichEdit takes its lines as
// the view takes its own (BenchGather.h: gathered, each counting the bytes of HTML the view is
// given for it, and put in as one text, its drawing off meanwhile when shown), and once more line
// by line (rawline), each put in and drawn on its own. Each round runs raw, raw line by line and
// renderer in fresh views, for each way:
//
//   chatview_bench.exe [lines] [--rounds N] [--visible] [--paced RATE:LINES,...]
//   round=1 scroll_renderer_us=... scroll_raw_us=... scroll_rawline_us=... plain_renderer_us=...
//           paced10_renderer_cpu_us=... paced10_raw_cpu_us=... paced10_rawline_cpu_us=... ...
//
// --paced adds, for each RATE, LINES lines at RATE a second into views that are shown, scrolled
// to the end, as a room's lines come: the message loop runs between them, so the views paint.
// Their figure is the process' CPU time per line, from the first line until the view shows the
// last.
#include "BenchClock.h"
#include "BenchGather.h"
#include "BenchProcess.h"
#include "ZCChatLineHtml.h"
#include "ZCChatLineRenderer.h"
#include "ZCQelWindow.h"

#include <richedit.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kViewStyle = 0xE2C9;
constexpr DWORD kInputStyle = 0xA0C9;

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// What follows each line: one turn of the message loop, or with a rate, the loop until the next
// line is due.
// With a rate, it also counts the process' CPU time from its start to the end of the last wait.
class Pacer {
public:
    explicit Pacer(double rate) : m_rate(rate), m_start(NowMs()), m_cpuStart(Cpu()) {}
    // The CPU time since the start in ms, -1 when it cannot be read.
    double CpuMs() const {
        const double now = Cpu();
        return now < 0 || m_cpuStart < 0 ? -1 : now - m_cpuStart;
    }
    void AfterLine(int index) const {
        if (m_rate <= 0) {
            Pump();
            return;
        }
        const double due = m_start + 1000.0 * (index + 1) / m_rate;
        for (double now = NowMs(); now < due; now = NowMs()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(due - now) + 1,
                                      QS_ALLINPUT);
            Pump();
        }
    }

private:
    double Cpu() const { return m_rate > 0 ? ProcessCpuMs() : 0; }

    double m_rate;
    double m_start;
    double m_cpuStart;
};

double Seconds() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One chat line: who wrote it and what, as the room sends it and as it shows.
struct Line {
    std::string nick;
    std::string label;
    bool own;
    std::string body;
    std::string shown; // the text the view shows for the line, with its line break
    size_t html;       // the bytes of HTML the view is given for the line, its head's and body's
};

std::vector<Line> MakeLines() {
    const char* texts[] = {"hello there, is anyone reading this page too?",
                           "yes, the second part is the interesting one", "ok",
                           "I think the link at the bottom is broken :-(",
                           "see you later & thanks for the tip"};
    std::vector<Line> lines;
    for (int i = 0; i < 5; ++i) {
        Line line;
        line.own = i == 3;
        line.nick = line.own ? "Me" : (i % 2 ? "Bob" : "Annika");
        line.label = line.own ? "Kiv#1001" : "ID#" + std::to_string(7 + i);
        std::string text = texts[i];
        std::string escaped;
        for (char c : text)
            escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
        line.body = "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" BACK=\"#FFFFFF\" "
                    "FACE=\"Arial\" SIZE=3>" +
                    escaped + "</FONT></HTML>";
        line.shown = "\r" + line.nick + ": " + text;
        line.html = std::string("<BR>").size() +
                    ZCChatLineHtml::ChatLineHead({0xFFFFFF, 0xFFFFFF}, line.label, line.nick,
                                                 ZCChatLineRenderer::TimeStamp(), line.own, false)
                        .size() +
                    line.body.size();
        lines.push_back(line);
    }
    return lines;
}

LONG TextLength(HWND edit) {
    GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(
        SendMessageA(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0));
}

// The paths' times in seconds; with a rate, *cpuMs gets the CPU time of the lines.
double RendererPath(HWND parent, int count, const std::vector<Line>& lines, bool scroll,
                    double rate, LONG* length, double* cpuMs = nullptr) {
    ZCQelWindow input;
    ZCQelWindow view;
    input.Create(kInputStyle, WS_VISIBLE, {0, 330, 400, 360}, parent, 5002);
    view.Create(kViewStyle, WS_VISIBLE, {0, 0, 400, 320}, parent, 5001);
    // It keeps every line, as the raw RichEdit does, so that both hold the same text.
    view.SetLineLimit(static_cast<DWORD>(count));
    view.SetScrollToEnd(scroll);
    Pump();
    double start = Seconds();
    const Pacer pacer(rate);
    for (int i = 0; i < count; ++i) {
        const Line& line = lines[i % lines.size()];
        ZCChatLineRenderer::AddChatLine(input, view, line.label, line.body, line.nick,
                                        ZCChatLineRenderer::TimeStamp(), line.own, false);
        pacer.AfterLine(i);
    }
    // Done when the view shows every line: asking its length puts in what waits.
    *length = TextLength(GetWindow(view.Handle(), GW_CHILD));
    if (cpuMs)
        *cpuMs = pacer.CpuMs();
    Pump();
    return Seconds() - start;
}

double RawPath(HWND parent, int count, const std::vector<Line>& lines, bool scroll, double rate,
               bool lineByLine, LONG* length, double* cpuMs = nullptr) {
    HWND edit = CreateWindowExA(0, RICHEDIT_CLASSA, "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0,
                                0, 400, 320, parent, nullptr, nullptr, nullptr);
    SendMessageA(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    Pump();
    double start = Seconds();
    const Pacer pacer(rate);
    // A shown RichEdit draws each step on its own (the text, the scroll): its drawing is off for
    // an insert's steps and the whole drawn once after, as a shown view draws a batch.
    const bool shown = IsWindowVisible(edit) != FALSE;
    std::string waiting;
    LineGatherer gatherer(
        [&] {
            if (shown)
                SendMessageA(edit, WM_SETREDRAW, FALSE, 0);
            LONG end = TextLength(edit);
            CHARRANGE range = {end, end};
            SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
            SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(waiting.c_str()));
            if (scroll)
                SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
            if (shown) {
                SendMessageA(edit, WM_SETREDRAW, TRUE, 0);
                RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
            }
            waiting.clear();
        },
        lineByLine);
    for (int i = 0; i < count; ++i) {
        const Line& line = lines[i % lines.size()];
        waiting += line.shown;
        gatherer.Added(line.html);
        pacer.AfterLine(i);
    }
    gatherer.Flush();
    *length = TextLength(edit);
    if (cpuMs)
        *cpuMs = pacer.CpuMs();
    double seconds = Seconds() - start;
    DestroyWindow(edit);
    return seconds;
}

struct Paced {
    int rate;
    int lines;
};

// "RATE:LINES,..."
std::vector<Paced> PacedList(const char* text) {
    std::vector<Paced> list;
    Paced each;
    int used = 0;
    while (std::sscanf(text, "%d:%d%n", &each.rate, &each.lines, &used) == 2) {
        if (each.rate > 0 && each.lines > 0)
            list.push_back(each);
        text += used;
        if (*text != ',')
            break;
        ++text;
    }
    return list;
}

double UsPerLine(double cpuMs, int count) {
    return cpuMs < 0 ? -1 : cpuMs * 1000 / count;
}

} // namespace

int main(int argc, char** argv) {
    int count = 10000;
    int rounds = 1;
    bool visible = false;
    std::vector<Paced> paced;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--visible") == 0)
            visible = true;
        else if (std::strcmp(argv[i], "--paced") == 0 && i + 1 < argc)
            paced = PacedList(argv[++i]);
        else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::atoi(argv[i]) > 0)
            count = std::atoi(argv[i]);
    }
    LoadLibraryA("riched20.dll");
    HWND parent = CreateWindowExA(0, "STATIC", "chat view bench",
                                  WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 0, 0, 420, 400,
                                  nullptr, nullptr, nullptr, nullptr);
    HWND shown = paced.empty() ? nullptr
                               : CreateWindowExA(0, "STATIC", "chat view bench, paced",
                                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 420, 400,
                                                 nullptr, nullptr, nullptr, nullptr);
    std::vector<Line> lines = MakeLines();
    std::printf("lines=%d\nwindow=%s\n", count, visible ? "shown" : "hidden");
    bool same = true;
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round=%d", round);
        for (bool scroll : {true, false}) {
            LONG rendererLength = 0;
            LONG rawLength = 0;
            LONG lineLength = 0;
            double raw = RawPath(parent, count, lines, scroll, 0, false, &rawLength);
            double line = RawPath(parent, count, lines, scroll, 0, true, &lineLength);
            double renderer = RendererPath(parent, count, lines, scroll, 0, &rendererLength);
            same = same && rendererLength == rawLength && rendererLength == lineLength;
            const char* mode = scroll ? "scroll" : "plain";
            std::printf(" %s_renderer_us=%.2f %s_raw_us=%.2f %s_rawline_us=%.2f", mode,
                        renderer * 1e6 / count, mode, raw * 1e6 / count, mode, line * 1e6 / count);
        }
        for (const Paced& each : paced) {
            LONG rendererLength = 0;
            LONG rawLength = 0;
            LONG lineLength = 0;
            double raw = -1;
            double line = -1;
            double renderer = -1;
            RawPath(shown, each.lines, lines, true, each.rate, false, &rawLength, &raw);
            RawPath(shown, each.lines, lines, true, each.rate, true, &lineLength, &line);
            RendererPath(shown, each.lines, lines, true, each.rate, &rendererLength, &renderer);
            same = same && rendererLength == rawLength && rendererLength == lineLength;
            std::printf(" paced%d_renderer_cpu_us=%.2f paced%d_raw_cpu_us=%.2f "
                        "paced%d_rawline_cpu_us=%.2f",
                        each.rate, UsPerLine(renderer, each.lines), each.rate,
                        UsPerLine(raw, each.lines), each.rate, UsPerLine(line, each.lines));
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    if (shown)
        DestroyWindow(shown);
    DestroyWindow(parent);
    if (!same)
        std::printf("error=the views show different texts\n");
    return same ? 0 : 1;
}
