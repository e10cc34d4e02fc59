// The rich-text chat library on real windows: its exports, the HTML it shows, Enter in an
// input, scrolling, time stamps, commands, windows of other threads, and kivqelwnd.
#include "QelLinkProbe.h"
#include "QelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

using namespace qeltest;
using qeltest::QelLinkProbe;

namespace {

class KivQel : public ::testing::Test {
protected:
    QelHost host;
};

TEST_F(KivQel, ExportsKeepWhatTheyAreGiven) {
    QelWindow input(host.Window(), kInputStyle);
    ASSERT_NE(input.Outer(), nullptr);
    HWND h = input.Outer();
    char name[64] = {};
    GetClassNameA(input.Child(), name, sizeof name);
    EXPECT_STREQ(name, RICHEDIT_CLASSA) << "the first child edits";

    // Flags: the bits under the mask take the value's bits.
    const struct {
        DWORD value, mask, expected;
    } flags[] = {{0x280200, 0x280200, 0x280200},
                 {0, 0x80000, 0x200200},
                 {0xFFFFFFFF, 0x40000, 0x240200},
                 {0, 0xFFFFFFFF, 0}};
    for (const auto& f : flags) {
        EXPECT_EQ(SetQelWindowFlags(h, f.value, f.mask), f.expected);
        EXPECT_EQ(GetQelWindowFlags(h), f.expected);
    }

    // Font state: a round trip, and the input's text takes it.
    QELFONTSTATE state = {};
    state.size = 14;
    state.style = QELFS_BOLD | QELFS_ITALIC;
    state.charset = ANSI_CHARSET;
    state.textColor = 0x0000FF;
    state.backColor = 0x00FFFF;
    std::strcpy(state.face, "Courier New");
    EXPECT_TRUE(SetQelFontState(h, &state));
    QELFONTSTATE back = {};
    EXPECT_TRUE(GetQelFontState(h, &back));
    EXPECT_EQ(std::memcmp(&state, &back, sizeof state), 0);
    SendMessageA(input.Child(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("typed"));
    CHARFORMAT2A format = input.FormatAt(1);
    EXPECT_STREQ(format.szFaceName, "Courier New");
    EXPECT_EQ(format.yHeight, 14 * 20);
    EXPECT_EQ(format.crTextColor, 0x0000FFu);
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC),
              static_cast<DWORD>(CFE_BOLD | CFE_ITALIC));

    // A face of 32 characters is cut to 31 and ended.
    std::memset(state.face, 'x', sizeof state.face);
    SetQelFontState(h, &state);
    GetQelFontState(h, &back);
    EXPECT_EQ(std::string(back.face), std::string(31, 'x'));

    EXPECT_TRUE(SetQelDefaultFont(h, "Arial", 9, QELFS_UNDERLINE, 0x00FF00, 0));
    GetQelFontState(h, &back);
    EXPECT_STREQ(back.face, "Arial");
    EXPECT_EQ(back.size, 9);
    EXPECT_EQ(back.style, QELFS_UNDERLINE);
    EXPECT_EQ(back.textColor, 0x00FF00u);
    EXPECT_TRUE(SetQelColor(h, 0x123456, 1));
    GetQelFontState(h, &back);
    EXPECT_EQ(back.textColor, 0x123456u);
    EXPECT_EQ(input.FormatAt(1).crTextColor, 0x123456u) << "all: the whole input";

    COLORREF color = 0;
    EXPECT_TRUE(SetQelWindowBkColor(h, 0x00C0FF));
    EXPECT_TRUE(GetQelWindowBkColor(h, &color));
    EXPECT_EQ(color, 0x00C0FFu);

    const struct {
        UINT percent;
        WPARAM numerator;
        LPARAM denominator;
    } zooms[] = {{200, 200, 100}, {133, 133, 100}, {100, 0, 0}, {1000, 0, 0}};
    for (const auto& z : zooms) {
        SetQelMagnify(h, z.percent);
        WPARAM numerator = 9;
        LPARAM denominator = 9;
        SendMessageA(input.Child(), EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
                     reinterpret_cast<LPARAM>(&denominator));
        EXPECT_EQ(numerator, z.numerator) << z.percent;
        EXPECT_EQ(denominator, z.denominator) << z.percent;
    }

    EXPECT_TRUE(SetQelTextLimit(h, 2048));
    EXPECT_EQ(SendMessageA(input.Child(), EM_GETLIMITTEXT, 0, 0), 2048);
    EXPECT_TRUE(ClearQelBuffer(h, 1));
    EXPECT_EQ(input.Text(), "");
}

TEST_F(KivQel, CallsOnOtherWindowsAreRefused) {
    HWND other = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, host.Window(), nullptr,
                                 nullptr, nullptr);
    for (HWND h : {other, static_cast<HWND>(nullptr), host.Window()}) {
        DWORD length = 7;
        EXPECT_EQ(GetQelBuffer(h, &length, nullptr, nullptr), nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(GetQelWindowFlags(h), 0u);
        EXPECT_FALSE(QelAddTextAtEnd(h, "x", 1, 1, 0, 0xFF, 0));
        QELFONTSTATE state = {};
        EXPECT_FALSE(GetQelFontState(h, &state));
        EXPECT_EQ(QelCommand(h, WM_COMMAND, QELCMD_SELECTALL, 0), 0);
        EXPECT_FALSE(SetQelLineLimit(h, 5));
        EXPECT_EQ(GetQelLineLimit(h), 0u);
    }
    QelWindow view(host.Window(), kViewStyle);
    EXPECT_FALSE(QelAddTextAtEnd(view.Outer(), nullptr, 4, 1, 0, 0xFF, 0));
    EXPECT_FALSE(GetQelFontState(view.Outer(), nullptr));
    DestroyWindow(other);
}

TEST_F(KivQel, AViewShowsItsHtmlAndGivesItBackInOrder) {
    QelWindow view(host.Window(), kViewStyle);
    const std::string fragments[] = {
        "<BR>",
        "<HTML><BODY BGCOLOR=\"#FFFFFF\"><B><FONT COLOR=\"#0000FF\" BACK=\"#FFFF00\" "
        "FACE=\"MS Sans Serif\" SIZE=1><A HREF=\"Kiv#5000\">Bob</A>: </FONT></HTML>",
        "<html><body bgcolor=\"#ffffff\"><font color=\"#ff0000\" face=\"arial\" size=\"-1\"><i>hi "
        "&amp; bye</i></font></html>",
    };
    std::string all;
    for (const std::string& fragment : fragments) {
        view.Add(fragment);
        all += fragment;
    }
    EXPECT_EQ(view.Buffer(), all);
    ASSERT_EQ(view.Text(), "|Bob: hi & bye");

    const struct {
        LONG at;
        const char* face;
        LONG height;
        COLORREF color;
        DWORD effects;
    } chars[] = {
        {1, "MS Sans Serif", 8 * 20, 0xFF0000, CFE_BOLD | CFE_LINK},
        {4, "MS Sans Serif", 8 * 20, 0xFF0000, CFE_BOLD},
        {6, "arial", 10 * 20, 0x0000FF, CFE_ITALIC},
    };
    for (const auto& c : chars) {
        CHARFORMAT2A format = view.FormatAt(c.at);
        EXPECT_STREQ(format.szFaceName, c.face) << c.at;
        EXPECT_EQ(format.yHeight, c.height) << c.at;
        EXPECT_EQ(format.crTextColor, c.color) << c.at;
        EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_LINK), c.effects) << c.at;
    }
    EXPECT_EQ(view.FormatAt(1).crBackColor, 0x00FFFFu);

    EXPECT_TRUE(ClearQelBuffer(view.Outer(), 0));
    EXPECT_EQ(view.Buffer(), "");
    EXPECT_EQ(view.Text(), "");
}

TEST_F(KivQel, TimeStampsShowAndHideWithTheirFlag) {
    QelWindow view(host.Window(), kViewStyle);
    view.Add("<A HREF=\"ID#7\">Ann</A><!--(12:00:00) -->: hi");
    view.Add("<BR><A HREF=\"ID#8\">Cy</A><!--(12:00:01) -->: yo");
    EXPECT_EQ(view.Text(), "Ann: hi|Cy: yo");
    SetQelWindowFlags(view.Outer(), QELF_TIMESTAMPS, QELF_TIMESTAMPS);
    EXPECT_EQ(view.Text(), "Ann(12:00:00) : hi|Cy(12:00:01) : yo");
    // The links move with their text.
    EXPECT_TRUE(view.FormatAt(20).dwEffects & CFE_LINK);
    EXPECT_FALSE(view.FormatAt(3).dwEffects & CFE_LINK);
    SetQelWindowFlags(view.Outer(), 0, QELF_TIMESTAMPS);
    EXPECT_EQ(view.Text(), "Ann: hi|Cy: yo");
    EXPECT_TRUE(view.FormatAt(8).dwEffects & CFE_LINK);
}

// Links sit on the characters the RichEdit holds: a comment's control characters, which the
// rich text leaves out, take no place, with time stamps shown, hidden or switched.
TEST_F(KivQel, LinksStayOnTheirWordsAfterACommentOfControlCharacters) {
    QelWindow view(host.Window(), kViewStyle);
    SetQelWindowFlags(view.Outer(), QELF_TIMESTAMPS, QELF_TIMESTAMPS);
    view.Add("<BR>a<!--\x01\x02\x03\x04\x05\t-->b");
    view.Add("<BR><A HREF=\"ID#7\">Cy</A>: <A HREF=\"http://c.test/\">c</A>");
    QelLinkProbe probe(view.Outer());
    const std::vector<QelLinkSeen> links = {{"Cy", "ID#7"}, {"c", "http://c.test/"}};
    EXPECT_EQ(view.Text(), "|a b|Cy: c");
    EXPECT_EQ(probe.Links(), links) << "shown";
    SetQelWindowFlags(view.Outer(), 0, QELF_TIMESTAMPS);
    EXPECT_EQ(view.Text(), "|ab|Cy: c");
    EXPECT_EQ(probe.Links(), links) << "hidden";
    SetQelWindowFlags(view.Outer(), QELF_TIMESTAMPS, QELF_TIMESTAMPS);
    EXPECT_EQ(probe.Links(), links) << "shown again";
}

// A room's line as the chat frame writes it: its break with the head, which links the nickname
// and holds the time stamp, then the body.
std::string LineHead(int n) {
    const std::string id = std::to_string(n);
    return "<BR><A HREF=\"ID#" + id + "\">U" + id + "</A><!--(12:00:" + (n < 10 ? "0" : "") + id +
           ") -->";
}

std::string LineBody(int n) {
    return ": line " + std::to_string(n);
}

// What the view shows of those lines, with time stamps or without, and their links.
std::string ShownLines(int first, int last, bool timeStamps) {
    std::string text;
    for (int n = first; n <= last; ++n) {
        const std::string id = std::to_string(n);
        text += "|U" + id +
                (timeStamps ? "(12:00:" + std::string(n < 10 ? "0" : "") + id + ") " : "") +
                LineBody(n);
    }
    return text;
}

std::vector<QelLinkSeen> LinesLinks(int first, int last) {
    std::vector<QelLinkSeen> links;
    for (int n = first; n <= last; ++n)
        links.push_back({"U" + std::to_string(n), "ID#" + std::to_string(n)});
    return links;
}

// Lines come in batches, each shown before the next: the oldest leave with their links and HTML,
// a link of the newest lines opens its own address, and the lines kept take time stamps on and
// off whole. What left cannot be undone back.
TEST_F(KivQel, AViewKeepsItsNewestLinesWithTheirLinksAndTimeStamps) {
    QelWindow view(host.Window(), kViewStyle);
    EXPECT_EQ(GetQelLineLimit(view.Outer()), QEL_VIEW_LINES);
    ASSERT_TRUE(SetQelLineLimit(view.Outer(), 4));
    EXPECT_EQ(GetQelLineLimit(view.Outer()), 4u);
    view.Add("<B>Entering</B>");
    std::vector<std::string> lines;
    for (int n = 1; n <= 30; ++n) {
        view.Add(LineHead(n));
        view.Add(LineBody(n));
        lines.push_back(LineHead(n) + LineBody(n));
        if (n % 7 == 0) {
            ASSERT_TRUE(
                PumpUntil([&] { return view.Text().find(LineBody(n)) != std::string::npos; }));
        }
    }
    EXPECT_EQ(view.Text(), ShownLines(27, 30, false));
    EXPECT_EQ(view.Buffer(), lines[26] + lines[27] + lines[28] + lines[29]);
    QelLinkProbe probe(view.Outer());
    EXPECT_EQ(probe.Links(), LinesLinks(27, 30));

    view.Notices().clear();
    probe.Click(static_cast<LONG>(view.Text().find("U30")));
    ASSERT_EQ(view.Notices().size(), 1u);
    EXPECT_EQ(view.Notices()[0].flags, QELLINK_OPEN);
    EXPECT_EQ(view.Notices()[0].text, "ID#30");

    SetQelWindowFlags(view.Outer(), QELF_TIMESTAMPS, QELF_TIMESTAMPS);
    EXPECT_EQ(view.Text(), ShownLines(27, 30, true));
    EXPECT_EQ(probe.Links(), LinesLinks(27, 30)) << "time stamps shown";
    view.Add(LineHead(31));
    view.Add(LineBody(31));
    EXPECT_EQ(view.Text(), ShownLines(28, 31, true));
    SetQelWindowFlags(view.Outer(), 0, QELF_TIMESTAMPS);
    EXPECT_EQ(view.Text(), ShownLines(28, 31, false));
    EXPECT_EQ(probe.Links(), LinesLinks(28, 31)) << "time stamps hidden again";
    EXPECT_EQ(SendMessageA(view.Child(), EM_CANUNDO, 0, 0), 0);
}

// The text of the first line the view shows, and the selected text.
std::string FirstVisibleLine(HWND child) {
    LRESULT line = SendMessageA(child, EM_GETFIRSTVISIBLELINE, 0, 0);
    LONG at = static_cast<LONG>(SendMessageA(child, EM_LINEINDEX, line, 0));
    LONG length = static_cast<LONG>(SendMessageA(child, EM_LINELENGTH, at, 0));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    TEXTRANGEA range = {{at, at + length}, &text[0]};
    text.resize(static_cast<size_t>(
        SendMessageA(child, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
    return text;
}

std::string Selected(HWND child) {
    CHARRANGE selection = {};
    SendMessageA(child, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    std::string text(static_cast<size_t>(selection.cpMax - selection.cpMin) + 1, '\0');
    text.resize(static_cast<size_t>(
        SendMessageA(child, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&text[0]))));
    return text;
}

// A user reading lines further up goes on reading them, the selection on its words, while lines
// come at the end and the oldest leave above.
TEST_F(KivQel, AViewScrolledUpKeepsShowingItsTextWhileTheOldestLinesLeave) {
    QelWindow view(host.Window(), kViewStyle, {0, 0, 200, 80});
    ASSERT_TRUE(SetQelLineLimit(view.Outer(), 40));
    for (int n = 0; n < 40; ++n)
        view.Add("<BR>line " + std::to_string(n));
    HWND child = view.Child();
    LONG word = static_cast<LONG>(view.Text().find("line 25"));
    CHARRANGE selection = {word, word + 7};
    SendMessageA(child, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageA(child, WM_VSCROLL, SB_TOP, 0);
    SendMessageA(child, EM_LINESCROLL, 0, 20);
    const std::string reading = FirstVisibleLine(child);
    ASSERT_EQ(reading, "line 19") << "a line that stays, well above the end";
    for (int n = 40; n < 50; ++n) {
        view.Add("<BR>line " + std::to_string(n));
        ASSERT_TRUE(PumpUntil(
            [&] { return view.Text().find("line " + std::to_string(n)) != std::string::npos; }));
    }
    EXPECT_EQ(view.Text().substr(0, 9), "|line 10|");
    EXPECT_EQ(FirstVisibleLine(child), reading);
    EXPECT_EQ(Selected(child), "line 25");
}

// A user reading lines further up goes on reading the same line when the time stamps switch on
// and off, though the view is written anew and its lines are longer or shorter; one who reads
// the end stays at the end.
TEST_F(KivQel, AViewScrolledUpKeepsItsFirstShownLineWhenTheTimeStampsSwitch) {
    QelWindow view(host.Window(), kViewStyle, {0, 0, 200, 80});
    for (int n = 1; n <= 40; ++n) {
        view.Add(LineHead(n));
        view.Add(LineBody(n));
    }
    HWND child = view.Child();
    SendMessageA(child, WM_VSCROLL, SB_TOP, 0);
    SendMessageA(child, EM_LINESCROLL, 0, 20);
    ASSERT_EQ(FirstVisibleLine(child), "U20: line 20") << "a line well above the end";
    for (bool shown : {true, false, true}) {
        SetQelWindowFlags(view.Outer(), shown ? QELF_TIMESTAMPS : 0, QELF_TIMESTAMPS);
        EXPECT_EQ(FirstVisibleLine(child), ShownLines(20, 20, shown).substr(1))
            << (shown ? "time stamps shown" : "time stamps hidden");
    }
    SendMessageA(child, WM_VSCROLL, SB_BOTTOM, 0);
    SetQelWindowFlags(view.Outer(), 0, QELF_TIMESTAMPS);
    POINTL last = {};
    SendMessageA(child, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&last),
                 static_cast<LPARAM>(view.Text().size() - 1));
    RECT client;
    GetClientRect(child, &client);
    EXPECT_TRUE(last.y >= 0 && last.y < client.bottom) << "at the end: " << last.y;
}

size_t LinesIn(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '|'));
}

// A view keeps as many of a room's ordinary lines as its limit says, and fewer of lines that
// cost its RichEdit far more (under this Wine 2,000 random characters in one line held some
// 1.2 MB there): a flood of them leaves the newest, their text and HTML alike.
TEST_F(KivQel, AViewKeepsItsLimitOfOrdinaryLinesAndFewerCostlyOnes) {
    QelWindow view(host.Window(), kViewStyle);
    ASSERT_TRUE(SetQelLineLimit(view.Outer(), 1000));
    const std::string body = "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" "
                             "BACK=\"#FFFFFF\" FACE=\"Arial\" SIZE=3>hello there, is anyone "
                             "reading this page too?</FONT></HTML>";
    for (int n = 1; n <= 1200; ++n) {
        view.Add(LineHead(n));
        view.Add(body);
    }
    EXPECT_EQ(LinesIn(view.Text()), 1000u) << "ordinary lines";

    std::string noise;
    unsigned seed = 63;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise += "a,-.;:!?b1"[(seed >> 16) % 10];
    }
    std::vector<std::string> lines;
    for (int n = 1; n <= 200; ++n) {
        lines.push_back(LineHead(n) + "<HTML>" + noise + std::to_string(n) + "</HTML>");
        view.Add(LineHead(n));
        view.Add("<HTML>" + noise + std::to_string(n) + "</HTML>");
    }
    const std::string text = view.Text();
    const size_t kept = LinesIn(text);
    EXPECT_GE(kept, 1u);
    EXPECT_LT(kept, 100u) << "costly lines";
    EXPECT_EQ(text.substr(text.rfind('|') + 1), "U200" + noise + "200") << "the newest";
    std::string newest;
    for (size_t i = lines.size() - kept; i < lines.size(); ++i)
        newest += lines[i];
    EXPECT_EQ(view.Buffer(), newest) << "the HTML of the lines shown";
}

// Counts the RTF a window's RichEdit streams in, while it lives: sits before the view's own
// handling of the child's messages.
class StreamedBytes {
public:
    explicit StreamedBytes(HWND child) : m_child(child) {
        SetPropA(child, "QelTest.Streamed", this);
        m_previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~StreamedBytes() {
        SetWindowLongPtrA(m_child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        RemovePropA(m_child, "QelTest.Streamed");
    }
    StreamedBytes(const StreamedBytes&) = delete;
    StreamedBytes& operator=(const StreamedBytes&) = delete;
    size_t Bytes() const { return m_bytes; }

private:
    struct Read {
        EDITSTREAM* stream;
        StreamedBytes* counter;
    };
    static DWORD CALLBACK Counting(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
        Read* read = reinterpret_cast<Read*>(cookie);
        const DWORD result = read->stream->pfnCallback(read->stream->dwCookie, buffer, size, done);
        read->counter->m_bytes += static_cast<size_t>(*done);
        return result;
    }
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<StreamedBytes*>(GetPropA(window, "QelTest.Streamed"));
        if (message == EM_STREAMIN && lParam) {
            EDITSTREAM* stream = reinterpret_cast<EDITSTREAM*>(lParam);
            Read read = {stream, self};
            EDITSTREAM counted = {reinterpret_cast<DWORD_PTR>(&read), 0, &Counting};
            const LRESULT result = CallWindowProcA(self->m_previous, window, message, wParam,
                                                   reinterpret_cast<LPARAM>(&counted));
            stream->dwError = counted.dwError;
            return result;
        }
        return CallWindowProcA(self->m_previous, window, message, wParam, lParam);
    }

    HWND m_child;
    WNDPROC m_previous = nullptr;
    size_t m_bytes = 0;
};

// Lines that come faster than a view takes them in, more than it keeps: only the newest it keeps
// go into its RichEdit, not every one of them to leave it again at once, which would hold a
// flooded room behind the lines nobody sees.
TEST_F(KivQel, MoreLinesWaitingThanAViewKeepsPutInOnlyThoseItKeeps) {
    const int kLines = 1500;
    auto streamed = [&](DWORD limit) {
        QelWindow view(host.Window(), kViewStyle);
        EXPECT_TRUE(SetQelLineLimit(view.Outer(), limit));
        StreamedBytes counter(view.Child());
        for (int n = 1; n <= kLines; ++n) {
            view.Add(LineHead(n));
            view.Add(LineBody(n));
        }
        const std::string text = view.Text();
        EXPECT_EQ(LinesIn(text), std::min<size_t>(limit, kLines)) << limit;
        EXPECT_EQ(text.substr(text.rfind('|')), ShownLines(kLines, kLines, false)) << limit;
        return counter.Bytes();
    };
    const size_t every = streamed(5000);
    const size_t newest = streamed(10);
    EXPECT_LT(newest * 4, every) << "a view of 10 lines took in " << newest << " bytes of RTF, "
                                 << "one that keeps them all " << every;
}

// A line carries at most four links into the RichEdit; the words of its others stay, as text.
TEST_F(KivQel, ALineCarriesItsFirstLinksOnly) {
    QelWindow view(host.Window(), kViewStyle);
    std::string line = "<BR>";
    for (int n = 1; n <= 6; ++n)
        line +=
            "<A HREF=\"http://l.test/" + std::to_string(n) + "\">l" + std::to_string(n) + "</A> ";
    view.Add(line);
    view.Add("<BR><A HREF=\"http://m.test/\">m</A>");
    QelLinkProbe probe(view.Outer());
    const std::vector<QelLinkSeen> links = {{"l1", "http://l.test/1"},
                                            {"l2", "http://l.test/2"},
                                            {"l3", "http://l.test/3"},
                                            {"l4", "http://l.test/4"},
                                            {"m", "http://m.test/"}};
    EXPECT_EQ(view.Text(), "|l1 l2 l3 l4 l5 l6 |m");
    EXPECT_EQ(probe.Links(), links);
}

// A line that ends in a link, shown, then more lines: one, or a long batch that goes into the
// RichEdit in parts while the oldest lines leave. Only the links' own characters are links, each
// reporting its own address, and every line kept shows in order.
TEST_F(KivQel, OnlyTheLinksOwnCharactersAreLinksWhateverComesAfterThem) {
    struct Case {
        const char* name;
        int before; // lines before the linked one
        int after;  // lines after it
        DWORD limit;
        int first; // the first line kept at the end of those before it
    };
    const Case cases[] = {{"a line after it", 0, 1, 10, 1},
                          {"a long batch after it, the oldest leaving", 100, 150, 200, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QelWindow view(host.Window(), kViewStyle);
        ASSERT_TRUE(SetQelLineLimit(view.Outer(), c.limit));
        for (int n = 1; n <= c.before; ++n)
            view.Add(LineHead(n) + LineBody(n));
        view.Add("<BR>see <A HREF=\"http://a.test/\">a.test</A>");
        EXPECT_EQ(view.Text(), ShownLines(1, c.before, false) + "|see a.test");
        const int last = c.before + c.after;
        for (int n = c.before + 1; n <= last; ++n)
            view.Add(LineHead(n) + LineBody(n));
        QelLinkProbe probe(view.Outer());
        EXPECT_EQ(view.Text(), ShownLines(c.first, c.before, false) + "|see a.test" +
                                   ShownLines(c.before + 1, last, false));
        std::vector<QelLinkSeen> links = LinesLinks(c.first, c.before);
        links.push_back({"a.test", "http://a.test/"});
        const std::vector<QelLinkSeen> later = LinesLinks(c.before + 1, last);
        links.insert(links.end(), later.begin(), later.end());
        EXPECT_EQ(probe.Links(), links);
    }
}

// A view given a lower limit gives up its oldest lines at once; 0 gives the library's own. An
// input keeps no lines of its own.
TEST_F(KivQel, ALowerLimitTakesTheOldestLinesAtOnce) {
    QelWindow view(host.Window(), kViewStyle);
    QelWindow input(host.Window(), kInputStyle);
    EXPECT_FALSE(SetQelLineLimit(input.Outer(), 5));
    EXPECT_EQ(GetQelLineLimit(input.Outer()), 0u);
    for (int n = 0; n < 10; ++n)
        view.Add("<BR>line " + std::to_string(n));
    EXPECT_TRUE(SetQelLineLimit(view.Outer(), 3));
    EXPECT_EQ(view.Text(), "|line 7|line 8|line 9");
    EXPECT_EQ(view.Buffer(), "<BR>line 7<BR>line 8<BR>line 9");
    EXPECT_TRUE(SetQelLineLimit(view.Outer(), 0));
    EXPECT_EQ(GetQelLineLimit(view.Outer()), QEL_VIEW_LINES);
    view.Add("<BR>line 10");
    EXPECT_EQ(view.Text(), "|line 7|line 8|line 9|line 10");
}

// A long chat through a view kept to a few lines: what the view keeps besides its RichEdit (the
// lines' HTML, their places, their links) stays what those few lines need however many lines went
// through, and the lines kept keep their links.
TEST_F(KivQel, WhatAViewKeepsStaysBoundedHoweverManyLinesGoThrough) {
    QelWindow view(host.Window(), kViewStyle);
    constexpr size_t kLimit = 20;
    ASSERT_TRUE(SetQelLineLimit(view.Outer(), kLimit));
    // Lines of one length, shown a batch at a time.
    auto addLines = [&](int from, int to) {
        for (int n = from; n < to; ++n) {
            const int id = 10000 + n % 10000;
            view.Add(LineHead(id));
            view.Add(LineBody(id));
            if (n % 50 == 49)
                view.Text();
        }
        view.Text();
    };
    addLines(0, 100);
    const DWORD full = KivQel_KeptBytes(view.Outer());
    EXPECT_GT(full, kLimit * 40) << "the newest lines are kept";
    addLines(100, 20000);
    const DWORD after = KivQel_KeptBytes(view.Outer());
    EXPECT_LE(after, 2 * full) << "kept " << full << " bytes once full, " << after
                               << " after 20,000 lines";
    QelLinkProbe probe(view.Outer());
    EXPECT_EQ(probe.Links(), LinesLinks(19980, 19999));
}

TEST_F(KivQel, EnterInAnInputSendsUnlessItInsertsABreak) {
    QelWindow input(host.Window(), kInputStyle);
    QelWindow view(host.Window(), kViewStyle);
    auto pressEnter = [](QelWindow& w) {
        SendMessageA(w.Child(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        SendMessageA(w.Child(), WM_CHAR, '\r', 0x001C0001);
        SendMessageA(w.Child(), WM_KEYUP, VK_RETURN, 0xC01C0001);
    };
    const struct {
        QelWindow* window;
        DWORD flags;
        size_t notices;
        const char* text;
    } cases[] = {
        {&input, 0, 1, ""},
        {&input, QELF_ENTERBREAK, 0, "|"},
        {&input, QELF_READONLY, 0, ""},
        {&view, 0, 0, ""},
    };
    for (const auto& c : cases) {
        ClearQelBuffer(c.window->Outer(), 1);
        c.window->Notices().clear();
        SetQelWindowFlags(c.window->Outer(), c.flags, 0xFFFFFFFF);
        pressEnter(*c.window);
        EXPECT_EQ(c.window->Notices().size(), c.notices) << c.flags;
        if (!c.window->Notices().empty()) {
            EXPECT_EQ(c.window->Notices()[0].message, QELN_ENTER);
        }
        EXPECT_EQ(c.window->Text(), c.text) << c.flags;
    }
}

// Also after the views took the Ctrl+End of the callers' scrolls as done.
TEST_F(KivQel, KeysStillMoveTheCaret) {
    QelWindow view(host.Window(), kViewStyle);
    view.Add("abc def");
    ASSERT_EQ(view.Text(), "abc def");
    HWND child = view.Child();
    for (int i = 0; i < 3; ++i) {
        PostMessageA(child, WM_KEYDOWN, VK_CONTROL, 0x011D0001);
        PostMessageA(child, WM_KEYDOWN, VK_END, 0x014F0001);
        SendMessageA(child, WM_COMMAND, MAKEWPARAM(QELCMD_SCROLLEND, 1), 0);
        PostMessageA(child, WM_KEYUP, VK_END, static_cast<LPARAM>(0xC14F0001));
        PostMessageA(child, WM_KEYUP, VK_CONTROL, static_cast<LPARAM>(0xC11D0001));
    }
    MSG queued;
    EXPECT_TRUE(PumpUntil(
        [&] { return !PeekMessageA(&queued, child, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE); }));
    CHARRANGE start = {0, 0};
    SendMessageA(child, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    const struct {
        WPARAM key;
        LONG caret;
    } keys[] = {{VK_CONTROL, 0}, {VK_END, 7}, {VK_SHIFT, 7}, {VK_HOME, 0}};
    for (const auto& k : keys) {
        SendMessageA(child, WM_KEYDOWN, k.key, 0);
        SendMessageA(child, WM_KEYUP, k.key, static_cast<LPARAM>(0xC0000001));
        CHARRANGE selection = {};
        SendMessageA(child, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        EXPECT_EQ(selection.cpMax, k.caret) << k.key;
    }
}

// A scroll that came without its Ctrl+End takes none of the user's keys as its own.
TEST_F(KivQel, ScrollsWithoutKeysLeaveTheUsersEndAlone) {
    QelWindow view(host.Window(), kViewStyle);
    view.Add("abc def");
    ASSERT_EQ(view.Text(), "abc def");
    HWND child = view.Child();
    for (int i = 0; i < 3; ++i)
        SendMessageA(child, WM_COMMAND, MAKEWPARAM(QELCMD_SCROLLEND, QELSCROLL_WITHOUT_KEYS), 0);
    // Setting the selection does the pending scroll first.
    CHARRANGE start = {0, 0};
    SendMessageA(child, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    SendMessageA(child, WM_KEYDOWN, VK_END, 0);
    SendMessageA(child, WM_KEYUP, VK_END, static_cast<LPARAM>(0xC0000001));
    CHARRANGE selection = {};
    SendMessageA(child, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    EXPECT_EQ(selection.cpMax, 7) << "End moved the caret";
}

TEST_F(KivQel, AnInputGivesItsTextInItsHtmlForm) {
    QelWindow input(host.Window(), kInputStyle);
    HWND h = input.Outer();
    EXPECT_EQ(input.Buffer(), "");
    SendMessageA(input.Child(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("  \r "));
    EXPECT_EQ(input.Buffer(), "") << "blanks and breaks only";
    ClearQelBuffer(h, 1);
    QELFONTSTATE state = {12, QELFS_BOLD, ANSI_CHARSET, 0x0000FF, 0xFFFFFF, "Arial"};
    SetQelFontState(h, &state);
    SetQelWindowBkColor(h, 0xFFFFFF);
    SendMessageA(input.Child(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("a<b> & c\rd"));
    EXPECT_EQ(input.Buffer(), "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#FF0000\" "
                              "BACK=\"#FFFFFF\" FACE=\"Arial\" SIZE=3><B>a&lt;b&gt; &amp; "
                              "c<BR>d</B></FONT></HTML>");
}

TEST_F(KivQel, AppendingLeavesTheViewWhereItWasUnlessAskedToScroll) {
    QelWindow view(host.Window(), kViewStyle, {0, 0, 200, 80});
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "<BR>line " + std::to_string(i);
    view.Add(lines);
    auto firstLine = [&] { return SendMessageA(view.Child(), EM_GETFIRSTVISIBLELINE, 0, 0); };
    SendMessageA(view.Child(), WM_VSCROLL, SB_TOP, 0);
    ASSERT_EQ(firstLine(), 0);
    view.Add("<BR>one more");
    ASSERT_TRUE(PumpUntil([&] { return view.Text().find("one more") != std::string::npos; }));
    EXPECT_EQ(firstLine(), 0);

    // Scroll to the end, as the wrapper asks after an append.
    view.Add("<BR>the last");
    SendMessageA(view.Child(), WM_COMMAND, MAKEWPARAM(QELCMD_SCROLLEND, 1), 0);
    auto lastVisible = [&] {
        LONG length = static_cast<LONG>(view.Text().size());
        POINTL at = {};
        SendMessageA(view.Child(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), length - 1);
        RECT client;
        GetClientRect(view.Child(), &client);
        return at.y >= 0 && at.y < client.bottom;
    };
    EXPECT_TRUE(PumpUntil(lastVisible));
    EXPECT_GT(firstLine(), 40);
}

TEST_F(KivQel, CommandsAndTheirMenuStates) {
    QelWindow input(host.Window(), kInputStyle);
    QelWindow view(host.Window(), kViewStyle);
    view.Add("some text");
    HWND in = input.Outer();
    HWND out = view.Outer();
    EXPECT_EQ(QelMenuEnable(out, QELCMD_SELECTALL), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(QelMenuEnable(out, QELCMD_COPY), static_cast<UINT>(MF_GRAYED)) << "no selection";
    EXPECT_EQ(QelCommand(out, WM_COMMAND, QELCMD_COPY, 0), 0);
    EXPECT_EQ(QelCommand(out, WM_COMMAND, QELCMD_SELECTALL, 0), 1);
    CHARRANGE selection = {};
    SendMessageA(view.Child(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    EXPECT_EQ(selection.cpMin, 0);
    EXPECT_GE(selection.cpMax, 9);
    EXPECT_EQ(QelMenuEnable(out, QELCMD_COPY), static_cast<UINT>(MF_ENABLED));
    // A view cannot be edited.
    for (UINT command : {QELCMD_CUT, QELCMD_PASTE, QELCMD_UNDO, QELCMD_FONT}) {
        EXPECT_EQ(QelMenuEnable(out, command), static_cast<UINT>(MF_GRAYED)) << command;
        EXPECT_EQ(QelCommand(out, WM_COMMAND, command, 0), 0) << command;
    }
    EXPECT_EQ(QelCommand(out, WM_COMMAND, QELCMD_INSERTLINK, 0), 0);
    EXPECT_EQ(QelCommand(out, WM_CHAR, QELCMD_SELECTALL, 0), 0) << "only WM_COMMAND";

    // Undo of what was typed into the input.
    SendMessageA(input.Child(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("typed"));
    EXPECT_EQ(QelMenuEnable(in, QELCMD_UNDO), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(QelCommand(in, WM_COMMAND, QELCMD_UNDO, 0), 1);
    EXPECT_EQ(input.Text(), "");

    // The switches of the context menu are the flags.
    const struct {
        UINT command;
        DWORD flag;
    } switches[] = {{QELCMD_SMILEYS, QELF_NOSMILEYS},
                    {QELCMD_TIMESTAMPS, QELF_TIMESTAMPS},
                    {QELCMD_ENTERSENDS, QELF_ENTERBREAK}};
    for (const auto& s : switches) {
        DWORD before = GetQelWindowFlags(in);
        EXPECT_EQ(QelCommand(in, WM_COMMAND, s.command, 0), 1);
        EXPECT_EQ(GetQelWindowFlags(in), before ^ s.flag) << s.command;
    }

    // Clear, also as the command the frame appends to the menu.
    SendMessageA(view.Child(), WM_COMMAND, QELCMD_CLEAR, 0);
    EXPECT_EQ(view.Text(), "");
    EXPECT_EQ(view.Buffer(), "");
}

// A cleared window keeps nothing of what it held besides its RichEdit, however it held it
// (lines shown, links, a view written anew, a buffer read, text not yet shown), and takes lines
// again; a window that goes is no longer counted.
TEST_F(KivQel, AClearedWindowKeepsNothingAndAClosedOneIsGone) {
    const LONG before = KivQel_ViewCount();
    {
        QelWindow view(host.Window(), kViewStyle);
        QelWindow input(host.Window(), kInputStyle);
        EXPECT_EQ(KivQel_ViewCount(), before + 2);
        EXPECT_EQ(KivQel_KeptBytes(host.Window()), 0u) << "none of ours";
        for (int i = 0; i < 50; ++i)
            view.Add("<BR><A HREF=\"ID#" + std::to_string(i) +
                     "\">Ann</A><!--(12:00:00) -->: " + std::string(40, 'x'));
        EXPECT_EQ(view.Text().substr(0, 10), "|Ann: xxxx");
        SetQelWindowFlags(view.Outer(), QELF_TIMESTAMPS, QELF_TIMESTAMPS);
        EXPECT_FALSE(view.Buffer().empty());
        // And a line not yet in the RichEdit.
        view.Add("<BR>pending");
        EXPECT_GT(KivQel_KeptBytes(view.Outer()), 50u * 40);
        SetWindowTextA(input.Child(), std::string(300, 'y').c_str());
        EXPECT_NE(input.Buffer(), "");
        EXPECT_GT(KivQel_KeptBytes(input.Outer()), 300u);

        EXPECT_TRUE(ClearQelBuffer(view.Outer(), 1));
        EXPECT_TRUE(ClearQelBuffer(input.Outer(), 1));
        EXPECT_EQ(KivQel_KeptBytes(view.Outer()), 0u);
        EXPECT_EQ(KivQel_KeptBytes(input.Outer()), 0u);
        EXPECT_EQ(view.Text(), "");
        EXPECT_EQ(view.Buffer(), "");

        view.Add("<A HREF=\"ID#9\">Cy</A>: back");
        EXPECT_EQ(view.Text(), "Cy: back");
        EXPECT_EQ(view.Buffer(), "<A HREF=\"ID#9\">Cy</A>: back");
        EXPECT_TRUE(view.FormatAt(0).dwEffects & CFE_LINK);
        // The command of the menu clears alike.
        SendMessageA(view.Child(), WM_COMMAND, QELCMD_CLEAR, 0);
        EXPECT_EQ(KivQel_KeptBytes(view.Outer()), 0u);
    }
    EXPECT_EQ(KivQel_ViewCount(), before);
}

// Save and Print are offered while the window holds any text; asked of one that holds none,
// they open nothing.
TEST_F(KivQel, SaveAndPrintAreOfferedWhileThereIsText) {
    QelWindow input(host.Window(), kInputStyle);
    QelWindow view(host.Window(), kViewStyle);
    const struct {
        const char* what;
        std::function<void()> step;
        HWND window;
        UINT expected;
    } cases[] = {
        {"an empty view", [] {}, view.Outer(), MF_GRAYED},
        {"a view with a line", [&] { view.Add("a line"); }, view.Outer(), MF_ENABLED},
        {"the view cleared", [&] { ClearQelBuffer(view.Outer(), TRUE); }, view.Outer(), MF_GRAYED},
        {"a comment alone, time stamps hidden", [&] { view.Add("<!-- (12:00:00 ) -->"); },
         view.Outer(), MF_GRAYED},
        {"the time stamps shown", [&] { SetQelWindowFlags(view.Outer(), ~0u, QELF_TIMESTAMPS); },
         view.Outer(), MF_ENABLED},
        {"an empty input", [] {}, input.Outer(), MF_GRAYED},
        {"an input typed into",
         [&] {
             SendMessageA(input.Child(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("typed"));
         },
         input.Outer(), MF_ENABLED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        for (UINT command : {QELCMD_SAVE, QELCMD_PRINT})
            EXPECT_EQ(QelMenuEnable(c.window, command), c.expected) << command;
        if (c.expected == MF_GRAYED) {
            // Refused at once: a dialog would hold the call until answered.
            for (UINT command : {QELCMD_SAVE, QELCMD_PRINT})
                EXPECT_EQ(QelCommand(c.window, WM_COMMAND, command, 0), 0) << command;
        }
    }
    EXPECT_EQ(GetModuleHandleA("comdlg32.dll"), nullptr) << "no dialog was asked for";
}

// The font dialog's library is not loaded with the views, only when the dialog is asked for.
BOOL CALLBACK TakeFontDialog(HWND window, LPARAM taken) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, "#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    *reinterpret_cast<bool*>(taken) = true;
    return FALSE;
}

bool g_fontDialogTaken = false;

void CALLBACK OkTheFontDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), TakeFontDialog,
                      reinterpret_cast<LPARAM>(&g_fontDialogTaken));
    if (g_fontDialogTaken)
        KillTimer(nullptr, timer);
}

TEST_F(KivQel, TheFontDialogsLibraryComesWithTheDialog) {
    QelWindow input(host.Window(), kInputStyle);
    EXPECT_EQ(GetModuleHandleA("comdlg32.dll"), nullptr);
    UINT_PTR timer = SetTimer(nullptr, 0, 50, OkTheFontDialog);
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(QelCommand(input.Outer(), WM_COMMAND, QELCMD_FONT, 0), 1) << "chosen with OK";
    EXPECT_TRUE(g_fontDialogTaken);
    if (!g_fontDialogTaken)
        KillTimer(nullptr, timer);
    EXPECT_NE(GetModuleHandleA("comdlg32.dll"), nullptr);
}

// A very long line and lines cut off inside a tag: shown, and the next line is whole.
TEST_F(KivQel, BrokenAndHugeHtmlIsShownWithoutHarm) {
    QelWindow view(host.Window(), kViewStyle);
    std::string huge = "<FONT COLOR=\"#FF0000\">";
    for (int i = 0; i < 20000; ++i)
        huge += "<B>word</B> ";
    view.Add(huge);
    std::string all = huge;
    const std::string cut[] = {"<FONT COLOR=\"#FF", "<A HREF=\"x", "<", "&am", "<!--"};
    for (const std::string& piece : cut) {
        view.Add("<HTML>" + piece);
        view.Add("<HTML>next");
        all += "<HTML>" + piece + "<HTML>next";
    }
    std::string text = view.Text();
    const std::string tail = "nextnextnext&amnextnext"; // an entity without its end is text
    EXPECT_EQ(text.size(), 20000u * 5 + tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(view.Buffer(), all);
}

TEST_F(KivQel, AWindowOfAnotherThreadIsServedOnItsThread) {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND outer = nullptr;
    DWORD threadId = 0;
    std::thread owner([&] {
        threadId = GetCurrentThreadId();
        outer = CreateWindowExA(0, KIVQEL_CLASS_NAME, "Qel", WS_POPUP | kViewStyle, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
        SetEvent(ready);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        DestroyWindow(outer);
    });
    WaitForSingleObject(ready, 5000);
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(QelAddTextAtEnd(outer, "<B>far</B>", 10, 1, 0, 0xFF, 0));
    SetQelWindowFlags(outer, QELF_TIMESTAMPS, QELF_TIMESTAMPS);
    EXPECT_EQ(GetQelWindowFlags(outer), QELF_TIMESTAMPS);
    DWORD length = 0;
    const char* text = GetQelBuffer(outer, &length, nullptr, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text, length), "<B>far</B>");
    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    owner.join();
    CloseHandle(ready);
}

TEST(KivQelWnd, CountsNestedStartsPerThread) {
    HMODULE library = LoadLibraryA("kivqelwnd.dll");
    ASSERT_NE(library, nullptr);
    auto init = reinterpret_cast<KivQelThreadProc>(GetProcAddress(library, KIVQELWND_INIT_THREAD));
    auto uninit =
        reinterpret_cast<KivQelThreadProc>(GetProcAddress(library, KIVQELWND_UNINIT_THREAD));
    auto count = reinterpret_cast<LONG(WINAPI*)()>(GetProcAddress(library, "KivQel_ThreadCount"));
    ASSERT_TRUE(init && uninit && count);
    init();
    init();
    EXPECT_EQ(count(), 2);
    LONG other = -1;
    std::thread([&] {
        init();
        other = count();
        uninit();
    }).join();
    EXPECT_EQ(other, 1);
    uninit();
    uninit();
    uninit(); // one end too many changes nothing
    EXPECT_EQ(count(), 0);
    init();
    EXPECT_EQ(count(), 1);
    uninit();
    FreeLibrary(library);
}

} // namespace
