// Appends chat lines to a chat view through the chat line renderer, and the same lines to a
// plain RichEdit, and prints the time per line of each: once scrolling to the end (the views'
// "ScrollChatDown" default; the plain RichEdit scrolls with SB_BOTTOM), once without scrolling.
// Each line is followed by a turn of the message loop, as a line that arrives by Execute is; a
// path ends when its view shows every line. The plain RichEdit is given the rich text the view
// streams into its own RichEdit for the same lines (taken from a view at the start: the formats
// and tables as the view writes them), marks the same links and hangs the later rows as the
// view does; it takes its lines as the view takes its own (BenchGather.h: gathered, each
// counting the bytes of HTML the view is given for it, and put in as one stream, its drawing off
// meanwhile when shown), once more line by line (rawline), each put in and drawn on its own, and
// once gathered as plain text without formats or links (rawtext). Before the rounds, a view and a
// plain RichEdit given a few lines each are checked to hold the same rich text and links. Each
// round runs the plain ones and the renderer in fresh views, for each way:
//
//   chatview_bench.exe [lines] [--rounds N] [--visible] [--paced RATE:LINES,...]
//   round=1 scroll_renderer_us=... scroll_raw_us=... scroll_rawline_us=... scroll_rawtext_us=...
//           plain_renderer_us=... paced10_renderer_cpu_us=... paced10_raw_cpu_us=...
//           paced10_rawline_cpu_us=... ...
//
// --paced adds, for each RATE, LINES lines at RATE a second into views that are shown, scrolled
// to the end, as a room's lines come: the message loop runs between them, so the views paint.
// Their figure is the process' CPU time per line, from the first line until the view shows the
// last.
#include "BenchClock.h"
#include "BenchGather.h"
#include "BenchProcess.h"
#include "BenchRichEdit.h"
#include "ZCChatLineHtml.h"
#include "ZCChatLineRenderer.h"
#include "QelShownText.h"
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
    std::string rtf;   // its part of the rich text the view streams in (see ViewRtf)
    CHARRANGE link;    // its link's characters from its break; {0, 0}: none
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

// How the plain RichEdit is given its lines: the view's rich text, or its text alone.
enum class Feed { Rtf, Text };

// What the view streams into its RichEdit for the lines: the document's head (its font and
// colour tables, which every line's part uses) and each line's part, and each line's link in its
// characters (from its break). Taken from a view given the lines in one batch.
struct ViewRtf {
    std::string head;
    std::vector<std::string> parts;
    std::vector<CHARRANGE> links; // {0, 0}: none
};

// The view's RichEdit seen from in front of the view: the stream it puts in and the ranges it
// marks as links.
struct Capture {
    WNDPROC previous = nullptr;
    std::string rtf;
    std::vector<CHARRANGE> links;
};
Capture* g_capture = nullptr;

LRESULT CALLBACK CaptureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Capture& capture = *g_capture;
    if (message == EM_STREAMIN && lParam) {
        const EDITSTREAM& in = *reinterpret_cast<const EDITSTREAM*>(lParam);
        BYTE chunk[4096];
        LONG read = 0;
        while (in.pfnCallback(in.dwCookie, chunk, sizeof chunk, &read) == 0 && read > 0)
            capture.rtf.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(read));
        RtfSource again(capture.rtf);
        return CallWindowProcA(capture.previous, window, message, wParam, again.Stream());
    }
    if (message == EM_SETCHARFORMAT && lParam) {
        const CHARFORMAT2A& format = *reinterpret_cast<const CHARFORMAT2A*>(lParam);
        if ((format.dwMask & CFM_LINK) && (format.dwEffects & CFE_LINK)) {
            CHARRANGE range = {};
            CallWindowProcA(capture.previous, window, EM_EXGETSEL, 0,
                            reinterpret_cast<LPARAM>(&range));
            capture.links.push_back(range);
        }
    }
    return CallWindowProcA(capture.previous, window, message, wParam, lParam);
}

void AddLine(ZCQelWindow& input, ZCQelWindow& view, const Line& line) {
    ZCChatLineRenderer::AddChatLine(input, view, line.label, line.body, line.nick,
                                    ZCChatLineRenderer::TimeStamp(), line.own, false);
}

// Each line's part begins at the last \plain before its break (each run of the view's rich text
// begins with \plain, each line with a break).
bool TakeViewRtf(HWND parent, const std::vector<Line>& lines, ViewRtf* out) {
    ZCQelWindow input;
    ZCQelWindow view;
    input.Create(kInputStyle, 0, {0, 330, 400, 360}, parent, 5002);
    view.Create(kViewStyle, 0, {0, 0, 400, 320}, parent, 5001);
    HWND child = GetWindow(view.Handle(), GW_CHILD);
    Capture capture;
    g_capture = &capture;
    capture.previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CaptureProc)));
    for (const Line& line : lines)
        AddLine(input, view, line);
    TextLength(child); // the batch goes in
    SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(capture.previous));
    g_capture = nullptr;
    const std::string& rtf = capture.rtf;
    const size_t tables = rtf.find("{\\colortbl");
    const size_t body = tables == std::string::npos ? tables : rtf.find('}', tables);
    if (body == std::string::npos || rtf.empty() || rtf.back() != '}')
        return false;
    out->head = rtf.substr(0, body + 1);
    std::vector<size_t> starts;
    for (size_t at = rtf.find("\\par ", body); at != std::string::npos;
         at = rtf.find("\\par ", at + 1)) {
        const size_t plain = rtf.rfind("\\plain", at);
        if (plain == std::string::npos || plain <= body)
            return false;
        starts.push_back(plain);
    }
    if (starts.size() != lines.size() || starts.front() != body + 1)
        return false;
    starts.push_back(rtf.size() - 1);
    LONG lineStart = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        out->parts.push_back(rtf.substr(starts[i], starts[i + 1] - starts[i]));
        const LONG lineEnd = lineStart + static_cast<LONG>(lines[i].shown.size());
        CHARRANGE link = {0, 0};
        for (const CHARRANGE& range : capture.links) {
            if (range.cpMin >= lineStart && range.cpMax <= lineEnd)
                link = {range.cpMin - lineStart, range.cpMax - lineStart};
        }
        out->links.push_back(link);
        lineStart = lineEnd;
    }
    return true;
}

// What the RichEdit holds as rich text, and for each line whether the characters of its link (or
// of its nickname, where it has none) are a link, are not, or are partly.
std::string Fingerprint(HWND edit, int count, const std::vector<Line>& lines) {
    std::string print = StreamRtfOut(edit);
    print += "\nlinks:";
    LONG start = 0;
    for (int i = 0; i < count; ++i) {
        const Line& line = lines[i % lines.size()];
        const CHARRANGE& link = line.link;
        CHARRANGE range =
            link.cpMax > link.cpMin
                ? CHARRANGE{start + link.cpMin, start + link.cpMax}
                : CHARRANGE{start + 1, start + 2 + static_cast<LONG>(line.nick.size())};
        SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2A format = {};
        format.cbSize = sizeof format;
        SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        print += !(format.dwMask & CFM_LINK) ? '?' : (format.dwEffects & CFE_LINK) ? 'L' : '-';
        start += static_cast<LONG>(line.shown.size());
    }
    return print;
}

// The paths' times in seconds; with a rate, *cpuMs gets the CPU time of the lines; with print,
// *print gets what the view holds at the end.
double RendererPath(HWND parent, int count, const std::vector<Line>& lines, bool scroll,
                    double rate, LONG* length, double* cpuMs = nullptr,
                    std::string* print = nullptr) {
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
        AddLine(input, view, lines[i % lines.size()]);
        pacer.AfterLine(i);
    }
    // Done when the view shows every line: asking its length puts in what waits.
    *length = TextLength(GetWindow(view.Handle(), GW_CHILD));
    if (cpuMs)
        *cpuMs = pacer.CpuMs();
    Pump();
    const double seconds = Seconds() - start;
    if (print)
        *print = Fingerprint(GetWindow(view.Handle(), GW_CHILD), count, lines);
    return seconds;
}

// The lines that wait go in at the end as the view puts in a batch: the view's rich text of
// them in one stream, their links marked, their later rows hung; or their text alone.
void PutIn(HWND edit, const std::vector<Line>& lines, size_t first, size_t count, Feed feed,
           const std::string& rtfHead) {
    const LONG start = TextLength(edit);
    CHARRANGE end = {start, start};
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
    if (feed == Feed::Text) {
        std::string text;
        for (size_t i = first; i < first + count; ++i)
            text += lines[i % lines.size()].shown;
        SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        return;
    }
    std::string rtf = rtfHead;
    for (size_t i = first; i < first + count; ++i)
        rtf += lines[i % lines.size()].rtf;
    rtf += '}';
    StreamRtfIn(edit, rtf, true);
    CHARRANGE batch = {start, -1};
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&batch));
    PARAFORMAT2 hang = {};
    hang.cbSize = sizeof hang;
    hang.dwMask = PFM_STARTINDENT | PFM_OFFSET;
    hang.dxOffset = qel::kQelLaterRowIndentTwips;
    SendMessageA(edit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&hang));
    LONG at = start;
    for (size_t i = first; i < first + count; ++i) {
        const Line& line = lines[i % lines.size()];
        if (line.link.cpMax > line.link.cpMin)
            MarkLink(edit, {at + line.link.cpMin, at + line.link.cpMax});
        at += static_cast<LONG>(line.shown.size());
    }
}

double RawPath(HWND parent, int count, const std::vector<Line>& lines, bool scroll, double rate,
               bool lineByLine, Feed feed, const std::string& rtfHead, LONG* length,
               double* cpuMs = nullptr, std::string* print = nullptr) {
    HWND edit = CreateWindowExA(0, RICHEDIT_CLASSA, "",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0,
                                0, 400, 320, parent, nullptr, nullptr, nullptr);
    SendMessageA(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // The view's own font where no rich text sets one (the end of its last line).
    CHARFORMAT2A font = {};
    font.cbSize = sizeof font;
    font.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                  CFM_STRIKEOUT | CFM_CHARSET;
    font.yHeight = 10 * 20;
    font.bCharSet = ANSI_CHARSET;
    std::strcpy(font.szFaceName, "Arial");
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&font));
    Pump();
    double start = Seconds();
    const Pacer pacer(rate);
    // A shown RichEdit draws each step on its own (the text, the scroll): its drawing is off for
    // an insert's steps and the whole drawn once after, as a shown view draws a batch.
    const bool shown = IsWindowVisible(edit) != FALSE;
    size_t put = 0;   // lines put in
    size_t given = 0; // lines that came
    LineGatherer gatherer(
        [&] {
            if (shown)
                SendMessageA(edit, WM_SETREDRAW, FALSE, 0);
            PutIn(edit, lines, put, given - put, feed, rtfHead);
            put = given;
            if (scroll) {
                const LONG end = TextLength(edit);
                CHARRANGE caret = {end, end};
                SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
                SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
            }
            if (shown) {
                SendMessageA(edit, WM_SETREDRAW, TRUE, 0);
                RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
            }
        },
        lineByLine);
    for (int i = 0; i < count; ++i) {
        given = static_cast<size_t>(i) + 1;
        gatherer.Added(lines[i % lines.size()].html);
        pacer.AfterLine(i);
    }
    gatherer.Flush();
    *length = TextLength(edit);
    if (cpuMs)
        *cpuMs = pacer.CpuMs();
    double seconds = Seconds() - start;
    if (print)
        *print = Fingerprint(edit, count, lines);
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
    ViewRtf viewRtf;
    if (!TakeViewRtf(parent, lines, &viewRtf)) {
        std::printf("error=the view's rich text could not be taken\n");
        return 1;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].rtf = viewRtf.parts[i];
        lines[i].link = viewRtf.links[i];
    }
    size_t rtfBytes = viewRtf.head.size() + 1;
    for (const Line& line : lines)
        rtfBytes += line.rtf.size();
    std::printf("lines=%d\nwindow=%s\nrtf_bytes_per_line=%.1f\n", count,
                visible ? "shown" : "hidden",
                static_cast<double>(rtfBytes) / static_cast<double>(lines.size()));
    // The view and the plain RichEdit hold the same rich text and links, gathered or line by
    // line, scrolled or not.
    bool same = true;
    for (bool scroll : {true, false}) {
        const int few = 3 * static_cast<int>(lines.size()) + 2;
        LONG length = 0;
        std::string view, raw, line;
        RendererPath(parent, few, lines, scroll, 0, &length, nullptr, &view);
        RawPath(parent, few, lines, scroll, 0, false, Feed::Rtf, viewRtf.head, &length, nullptr,
                &raw);
        RawPath(parent, few, lines, scroll, 0, true, Feed::Rtf, viewRtf.head, &length, nullptr,
                &line);
        if (view != raw || view != line) {
            std::printf("error=the view and the plain RichEdit hold different rich text\n"
                        "view:\n%s\nplain:\n%s\nline by line:\n%s\n",
                        view.c_str(), raw.c_str(), line.c_str());
            return 1;
        }
    }
    for (int round = 1; round <= rounds; ++round) {
        std::printf("round=%d", round);
        for (bool scroll : {true, false}) {
            LONG rendererLength = 0;
            LONG rawLength = 0;
            LONG lineLength = 0;
            LONG textLength = 0;
            double raw = RawPath(parent, count, lines, scroll, 0, false, Feed::Rtf, viewRtf.head,
                                 &rawLength);
            double line = RawPath(parent, count, lines, scroll, 0, true, Feed::Rtf, viewRtf.head,
                                  &lineLength);
            double text = RawPath(parent, count, lines, scroll, 0, false, Feed::Text, viewRtf.head,
                                  &textLength);
            double renderer = RendererPath(parent, count, lines, scroll, 0, &rendererLength);
            same = same && rendererLength == rawLength && rendererLength == lineLength &&
                   rendererLength == textLength;
            const char* mode = scroll ? "scroll" : "plain";
            std::printf(" %s_renderer_us=%.2f %s_raw_us=%.2f %s_rawline_us=%.2f "
                        "%s_rawtext_us=%.2f",
                        mode, renderer * 1e6 / count, mode, raw * 1e6 / count, mode,
                        line * 1e6 / count, mode, text * 1e6 / count);
        }
        for (const Paced& each : paced) {
            LONG rendererLength = 0;
            LONG rawLength = 0;
            LONG lineLength = 0;
            double raw = -1;
            double line = -1;
            double renderer = -1;
            RawPath(shown, each.lines, lines, true, each.rate, false, Feed::Rtf, viewRtf.head,
                    &rawLength, &raw);
            RawPath(shown, each.lines, lines, true, each.rate, true, Feed::Rtf, viewRtf.head,
                    &lineLength, &line);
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
