// What a view keeps of its lines, without a window: the text is the RichEdit's as the view
// writes it (runs in order, comments only with time stamps), and after the oldest lines leave,
// the HTML kept, written anew, gives exactly the text that stays, with its links on their words.
#include "QelHtml.h"
#include "QelKeptLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace qel;

namespace {

// A view's text and what it keeps, fed and shown as the view does it.
class KeptView {
public:
    explicit KeptView(bool timeStamps) : m_timeStamps(timeStamps) {}

    void Add(const std::string& fragment, bool show = true) {
        m_kept.AddFragment(fragment.data(), fragment.size());
        m_parser.Feed(fragment.data(), fragment.size(), m_waiting);
        if (show)
            Show();
    }
    // The fragments added so far reach the text.
    void Show() {
        m_text += Written(m_waiting, static_cast<int32_t>(m_text.size()));
        m_waiting.clear();
    }
    int32_t Drop(size_t limit) {
        int32_t cut = m_kept.DropOldestLines(limit);
        m_text.erase(0, static_cast<size_t>(cut));
        return cut;
    }
    // The text of the kept HTML written anew into an empty view, its lines and links placed.
    std::string Rewritten() {
        m_kept.ForgetPlaces();
        QelHtmlParser fresh;
        std::vector<QelRun> runs;
        for (size_t i = 0; i < m_kept.Fragments(); ++i) {
            const std::string_view fragment = m_kept.Fragment(i);
            fresh.Feed(fragment.data(), fragment.size(), runs);
        }
        return Written(runs, 0);
    }
    // Each link over the text, as "words->address".
    std::vector<std::string> Links(const std::string& text) const {
        std::vector<std::string> links;
        for (int32_t at = 0; at < static_cast<int32_t>(text.size()); ++at) {
            const QelKeptLines::Link* link = m_kept.LinkAt(at);
            if (!link || link->first != at)
                continue;
            links.push_back(text.substr(static_cast<size_t>(link->first),
                                        static_cast<size_t>(link->last - link->first)) +
                            "->" + link->href);
        }
        return links;
    }

    const std::string& Text() const { return m_text; }
    QelKeptLines& Kept() { return m_kept; }

private:
    // The runs' text as the view writes it from the character start on, placing their lines
    // and links.
    std::string Written(const std::vector<QelRun>& runs, int32_t start) {
        std::string text;
        for (const QelRun& run : runs) {
            if (run.comment && !m_timeStamps)
                continue;
            const int32_t at = start + static_cast<int32_t>(text.size());
            if (run.lineStart)
                m_kept.PlaceLine(at);
            if (run.anchor)
                m_kept.AddLink({at, at + static_cast<int32_t>(run.text.size()), run.href});
            text += run.text;
        }
        return text;
    }

    bool m_timeStamps;
    QelHtmlParser m_parser;
    QelKeptLines m_kept;
    std::vector<QelRun> m_waiting;
    std::string m_text;
};

// A line's break as '|', a break within a line as '/'.
std::string Visible(std::string text) {
    for (char& c : text) {
        if (c == '\n')
            c = '|';
        else if (c == '\v')
            c = '/';
    }
    return text;
}

// A room's line: its break with the head, which links the nickname, then the sender's body.
std::vector<std::string> RoomLine(int n) {
    const std::string id = std::to_string(n);
    return {"<BR><HTML><B><A HREF=\"ID#" + id + "\"><FONT COLOR=\"#0000FF\">U" + id +
                ":</A> <!--(12:00:0" + id + ") --></FONT></HTML>",
            "<HTML><FONT COLOR=\"#000000\">say " + id + "</FONT></HTML>"};
}

// A private chat's line: its break alone, then the head and time stamp piece by piece.
std::vector<std::string> HistoryLine(int n) {
    const std::string id = std::to_string(n);
    return {"<BR>",
            "<HTML><FONT COLOR=\"#FF0000\">",
            "P" + id,
            " : ",
            "<!-- ",
            "(" + id + ") ",
            " -->",
            "</FONT></HTML>",
            "<A HREF=\"http://x/" + id + "\">go</A>"};
}

TEST(QelKeptLines, TheOldestLinesLeaveWithTheirHtmlAndLinks) {
    const struct {
        const char* name;
        std::vector<std::string> (*line)(int);
        bool timeStamps;
        size_t limit;
        std::string text; // what stays
        std::vector<std::string> links;
    } cases[] = {
        {"room lines", RoomLine, false, 2, "|U4: say 4|U5: say 5", {"U4:->ID#4", "U5:->ID#5"}},
        {"room lines, time stamps",
         RoomLine,
         true,
         3,
         "|U3: (12:00:03) say 3|U4: (12:00:04) say 4|U5: (12:00:05) say 5",
         {"U3:->ID#3", "U4:->ID#4", "U5:->ID#5"}},
        {"history lines", HistoryLine, true, 1, "|P5 :  (5)  go", {"go->http://x/5"}},
        {"history lines, no time stamps",
         HistoryLine,
         false,
         2,
         "|P4 : go|P5 : go",
         {"go->http://x/4", "go->http://x/5"}},
        {"a limit of 0 is 1", RoomLine, false, 0, "|U5: say 5", {"U5:->ID#5"}},
        {"under the limit",
         RoomLine,
         false,
         7,
         "Entering|U1: say 1|U2: say 2|U3: say 3|U4: say 4|U5: say 5",
         {"U1:->ID#1", "U2:->ID#2", "U3:->ID#3", "U4:->ID#4", "U5:->ID#5"}},
    };
    for (const auto& c : cases) {
        KeptView view(c.timeStamps);
        view.Add("<HTML><B>Entering</B></HTML>");
        std::string html = "<HTML><B>Entering</B></HTML>";
        std::vector<std::string> lineHtml;
        for (int n = 1; n <= 5; ++n) {
            lineHtml.emplace_back();
            for (const std::string& fragment : c.line(n)) {
                view.Add(fragment);
                lineHtml.back() += fragment;
            }
        }
        EXPECT_EQ(view.Kept().Lines(), 6u) << c.name;
        const size_t before = view.Text().size();
        const int32_t cut = view.Drop(c.limit);
        EXPECT_EQ(Visible(view.Text()), c.text) << c.name;
        EXPECT_EQ(static_cast<size_t>(cut), before - view.Text().size()) << c.name;
        EXPECT_EQ(view.Links(view.Text()), c.links) << c.name;
        const size_t kept = std::min<size_t>(std::max<size_t>(c.limit, 1), 6);
        EXPECT_EQ(view.Kept().Lines(), kept) << c.name;
        std::string keptHtml = kept == 6 ? html : "";
        for (size_t i = 5 - std::min<size_t>(kept, 5); i < 5; ++i)
            keptHtml += lineHtml[i];
        EXPECT_EQ(view.Kept().Html(), keptHtml) << c.name;
        // Written anew (time stamps switched), the kept HTML gives what stayed.
        EXPECT_EQ(Visible(view.Rewritten()), c.text) << c.name;
        EXPECT_EQ(view.Links(view.Text()), c.links) << c.name << ", written anew";
    }
}

// Lines go on arriving and leaving: the text stays the newest lines, its places right, and a
// fragment that begins with two breaks keeps both (the second breaks the line the first began).
TEST(QelKeptLines, KeepsTheNewestLinesAsTheyComeAndGo) {
    KeptView view(false);
    for (int n = 1; n <= 40; ++n) {
        for (const std::string& fragment : RoomLine(n % 10))
            view.Add(fragment);
        if (n == 20)
            view.Add("<BR><BR>two breaks");
        view.Drop(3);
        ASSERT_LE(view.Kept().Lines(), 3u) << n;
    }
    EXPECT_EQ(Visible(view.Text()), "|U8: say 8|U9: say 9|U0: say 0");
    EXPECT_EQ(view.Links(view.Text()),
              (std::vector<std::string>{"U8:->ID#8", "U9:->ID#9", "U0:->ID#0"}));
    EXPECT_EQ(Visible(view.Rewritten()), Visible(view.Text()));

    KeptView breaks(false);
    breaks.Add("<BR>a");
    breaks.Add("<BR><BR>b");
    breaks.Drop(1);
    EXPECT_EQ(Visible(breaks.Text()), "|/b");
    EXPECT_EQ(Visible(breaks.Rewritten()), "|/b");
}

// Lines not yet in the RichEdit have no place: they stay until they are shown.
TEST(QelKeptLines, LinesNotYetShownStay) {
    KeptView view(false);
    view.Add("<BR>a");
    view.Add("<BR>b", false);
    view.Add("<BR>c", false);
    EXPECT_EQ(view.Drop(1), 0) << "the only line shown is the newest one placed";
    EXPECT_EQ(view.Kept().Lines(), 3u);
    view.Show();
    EXPECT_EQ(view.Drop(1), 4);
    EXPECT_EQ(Visible(view.Text()), "|c");
    EXPECT_EQ(view.Kept().Html(), "<BR>c");
}

// What lines cost the RichEdit bounds them as their number does: the oldest leave until the
// newest fit the budget. Of lines waiting, the view may keep only the newest, the lines shown
// leaving with the others (the RichEdit starts afresh).
TEST(QelKeptLines, LinesLeaveByTheirCostAndOnlyTheNewestWaitingOnesStay) {
    QelKeptLines kept;
    const size_t costs[] = {10, 10, 10, 50, 10};
    for (int n = 1; n <= 5; ++n) {
        const std::string line = "<BR>line " + std::to_string(n);
        kept.AddFragment(line.data(), line.size());
        kept.PlaceLine((n - 1) * 7, costs[n - 1]); // "\nline n"
    }
    EXPECT_EQ(kept.DropOldestLines(10, 70), 14) << "lines 3 to 5 cost 70";
    EXPECT_EQ(kept.Html(), "<BR>line 3<BR>line 4<BR>line 5");
    EXPECT_EQ(kept.DropOldestLines(10, 1), 14) << "the newest line stays whatever it costs";
    EXPECT_EQ(kept.Lines(), 1u);

    for (const char* waiting : {"<BR>a", "<B>b</B>", "<BR>c", "<BR>d"})
        kept.AddFragment(waiting, std::strlen(waiting));
    EXPECT_EQ(kept.Unplaced(), 3u);
    kept.KeepOnlyNewest(2);
    EXPECT_EQ(kept.Html(), "<BR>c<BR>d");
    EXPECT_EQ(kept.Fragments(), 2u);
    EXPECT_EQ(kept.Fragment(1), "<BR>d");
    EXPECT_EQ(kept.Lines(), 2u);
    EXPECT_EQ(kept.Unplaced(), 2u);
}

TEST(QelKeptLines, ClearingGivesEverythingBack) {
    KeptView view(false);
    for (int n = 1; n <= 50; ++n) {
        for (const std::string& fragment : RoomLine(n))
            view.Add(fragment);
    }
    EXPECT_GT(view.Kept().HeapBytes(), 50u * 100);
    view.Kept().Clear();
    EXPECT_EQ(view.Kept().HeapBytes(), 0u);
    EXPECT_EQ(view.Kept().Lines(), 0u);
    EXPECT_EQ(view.Kept().Html(), "");
    EXPECT_EQ(view.Kept().LinkAt(3), nullptr);
}

} // namespace
