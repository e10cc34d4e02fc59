// The rich-text chat library's HTML reader, its rich text and the HTML form of a typed line.
#include "QelHtml.h"
#include "QelRtf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

using namespace qel;

namespace {

std::string Rgb(uint32_t colorref) {
    return HtmlColor(colorref).substr(1);
}

// The runs as one line: each run's attributes in braces, then its text; a line's own break
// ('\n') shown as '|', a break within a line ('\v') as '/'.
std::string Describe(const std::vector<QelRun>& runs) {
    std::string text;
    for (const QelRun& run : runs) {
        std::string attributes;
        auto add = [&](const std::string& a) { attributes += (attributes.empty() ? "" : " ") + a; };
        const QelTextFormat& f = run.format;
        if (run.comment)
            add("#");
        if (f.bold)
            add("b");
        if (f.italic)
            add("i");
        if (f.underline)
            add("u");
        if (f.strike)
            add("s");
        if (f.color.set)
            add("c=" + Rgb(f.color.value));
        if (f.back.set)
            add("k=" + Rgb(f.back.value));
        if (!f.face.empty())
            add("f=" + f.face);
        if (f.points)
            add("p=" + std::to_string(f.points));
        if (run.anchor)
            add("a=" + run.href);
        text += "{" + attributes + "}";
        for (char c : run.text)
            text += c == '\n' ? '|' : (c == '\v' ? '/' : c);
    }
    return text;
}

std::string Parse(const std::vector<std::string>& fragments) {
    QelHtmlParser parser;
    std::vector<QelRun> runs;
    for (const std::string& fragment : fragments)
        parser.Feed(fragment.data(), fragment.size(), runs);
    return Describe(runs);
}

TEST(QelHtmlParser, ReadsTheTagSubsetWithoutRegardToCase) {
    const struct {
        const char* html;
        const char* runs;
    } cases[] = {
        {"hello", "{}hello"},
        {"<B>bold</B> x <i>it</I><u>u</u><S>s</S>", "{b}bold{} x {i}it{u}u{s}s"},
        {"<font color=\"#ff0000\" back='#0000FF' face=Arial size=1>x</FONT>y",
         "{c=FF0000 k=0000FF f=Arial p=8}x{}y"},
        {"<FONT COLOR=\"#FF0000\">a<FONT SIZE=3 FACE=\"MS Sans Serif\">b</FONT>c</FONT>d",
         "{c=FF0000}a{c=FF0000 f=MS Sans Serif p=12}b{c=FF0000}c{}d"},
        {"<font size=\"-1\">a</font><font size=+2>b</font><font size=9>c</font>",
         "{p=10}a{p=18}b{p=36}c"},
        {"a<BR>b<br/>c", "{}a/b/c"},
        {"a<!--(12:00:00) -->b", "{}a{#}(12:00:00) {}b"},
        // A comment's control characters show as those of text do.
        {"a<!--\t(1\x01\n2)\r\x1f-->b", "{}a{#} (1 2){}b"},
        {"<A HREF=\"Kiv#12\">Bob</A>: hi", "{a=Kiv#12}Bob{}: hi"},
        {"<a href=x><b>A</b>B</a>", "{b a=x}A{a=x}B"},
        {"<A NAME=top>no link</A>", "{}no link"},
        {"<A HREF=\"http://a/?x=1&amp;y=&quot;2&quot;&\">q</A>", "{a=http://a/?x=1&y=\"2\"&}q"},
        {"&lt;b&gt; &amp; &quot;&#65;&#x42;&nbsp;&bogus; & &#1234;",
         "{}<b> & \"AB &bogus; & &#1234;"},
        {"<HTML><BODY BGCOLOR=\"#FFFFFF\"><BLINK>x</BLINK><IMG SRC=\"y\"><!DOCTYPE html></HTML>",
         "{}x"},
        {"a < b <3", "{}a < b <3"},
        {"a\r\nb\tc\x01", "{}a b c"},
        {"<FONT COLOR=>a</FONT><FONT COLOR=\"#GGGGGG\" BACK=\"#12345\">b", "{}ab"},
        // An address with a control character is no link; a scheme is not the reader's to judge.
        {"<A HREF=\"http://safe.example/\njavascript:alert(1)\">x</A>", "{}x"},
        {"<A HREF=\"http://a/\tb\">x</A><A HREF='http://b/\x7f'>y</A>", "{}xy"},
        {"<A HREF=javascript:alert(1)>x</A>", "{a=javascript:alert(1)}x"},
        // A new document closes what an earlier one left open.
        {"<B><FONT COLOR=\"#00FF00\"><A HREF=\"u\">x<HTML>y", "{b c=00FF00 a=u}x{}y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse({c.html}), c.runs) << c.html;
}

TEST(QelHtmlParser, GoesOnAcrossFragmentsButNotIntoACutOffTag) {
    const struct {
        std::vector<std::string> fragments;
        const char* runs;
    } cases[] = {
        // A private chat line: its head, nickname and time stamp come one by one.
        {{"<HTML><FONT COLOR=\"#000000\">", "Me", " : ", "<!-- ", "(12:00:00 ) ", " -->",
          "</FONT></BODY></HTML>", "hi"},
         "{c=000000}Me : {# c=000000} (12:00:00 )  {}hi"},
        // "-->" split after its dashes, or after one of them.
        {{"a<!--x--", ">b"}, "{}a{#}x{}b"},
        {{"a<!--x-", "->b"}, "{}a{#}x{}b"},
        {{"a<!--x--", "y-->b"}, "{}a{#}x--y{}b"},
        // A cut-off tag is dropped; the next fragment starts clean.
        {{"ab<FONT COLOR=\"#FF", "<B>cd</B>"}, "{}ab{b}cd"},
        {{"ab<", "cd"}, "{}abcd"},
        {{"x&am", "p;y"}, "{}x&amp;y"},
        // Nothing that a line leaves open reaches the next, which begins with its break.
        {{"<!-- hidden", "<BR><HTML><B>Bob</B>"}, "{#} hidden{}|{b}Bob"},
        {{"hi <!-- open", "<BR>", "Cy"}, "{}hi {#} open{}|Cy"},
        {{"a<!--x--", "<BR>b"}, "{}a{#}x--{}|b"},
        {{"<A HREF=\"http://a/\"><B><FONT COLOR=\"#00FF00\">x", "<br>y"},
         "{b c=00FF00 a=http://a/}x{}|y"},
        {{"<A HREF=\"http://a/", "<BR>y\""}, "{}|y\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.fragments), c.runs) << c.runs;
}

// Where the runs' text begins each line: at the break of each fragment that begins one, also
// where the run before it has the same format; a break inside a fragment (also one after the
// first break, or after markup) begins none: it breaks the line.
TEST(QelHtmlParser, MarksTheRunThatBeginsEachLine) {
    const struct {
        std::vector<std::string> fragments;
        std::vector<size_t> starts;
    } cases[] = {
        {{"a", "<BR>b", "<br>c"}, {1, 3}}, {{"<BR>", "x", "<BR><BR>y"}, {0, 2}},
        {{"a<!--x--", "<BR>b"}, {4}},      {{"<B>a", "<BR><B>b"}, {1}},
        {{"a<BR>b", "c<BR>"}, {}},         {{"<Br>a", "<A HREF=\"u\">x", "<BR>y"}, {0, 3}},
        {{"a", "<BR><BR>b"}, {1}},         {{"a", " <BR>b", "<B><BR>c"}, {}},
    };
    for (const auto& c : cases) {
        QelHtmlParser parser;
        std::vector<QelRun> runs;
        for (const std::string& fragment : c.fragments)
            parser.Feed(fragment.data(), fragment.size(), runs);
        std::vector<size_t> starts;
        size_t at = 0, lineBreaks = 0;
        for (const QelRun& run : runs) {
            if (run.lineStart) {
                starts.push_back(at);
                EXPECT_EQ(run.text[0], '\n') << c.fragments.back();
            }
            lineBreaks += static_cast<size_t>(std::count(run.text.begin(), run.text.end(), '\n'));
            at += run.text.size();
        }
        EXPECT_EQ(starts, c.starts) << c.fragments.back();
        EXPECT_EQ(lineBreaks, starts.size()) << "only a line's start is a line's break";
    }
}

TEST(QelHtmlParser, BoundsWhatHostileMarkupCanHold) {
    std::string href(5000, 'h');
    std::string face(100, 'f');
    QelHtmlParser parser;
    std::vector<QelRun> runs;
    std::string html = "<A HREF=\"" + href + "\"><FONT FACE=\"" + face + "\">x";
    parser.Feed(html.data(), html.size(), runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].href.size(), QelHtmlParser::kMaxHref);
    EXPECT_EQ(runs[0].format.face.size(), QelHtmlParser::kMaxFace);

    // Nesting deeper than any line needs: the outer fonts still close in order.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<FONT COLOR=\"#010203\">";
    deep += "a";
    for (int i = 0; i < 5000; ++i)
        deep += "</FONT>";
    deep += "b";
    EXPECT_EQ(Parse({"<FONT SIZE=7>" + deep + "</FONT>c"}), "{c=010203 p=36}a{p=36}b{}c");
}

// Every cut of a line, fed as it comes and in two pieces: nothing is read past its end (the
// native build runs this under AddressSanitizer).
TEST(QelHtmlParser, ReadsEveryCutOfALineWithinItsBytes) {
    const std::string line =
        "<HTML><BODY BGCOLOR=\"#FFFFFF\"><B><FONT COLOR=\"#0000FF\" BACK=\"#FFFFFF\" "
        "FACE=\"MS Sans Serif\" SIZE=1><A HREF=\"Kiv#1234\">Bob</A>: </FONT><FONT "
        "COLOR='#FF0000' size=-1><!--(12:00:00) -->&lt;hi&gt; &amp;&#65;<BR></FONT></HTML>";
    for (size_t cut = 0; cut <= line.size(); ++cut) {
        // A copy of exactly the cut's length, so that any read past it is caught.
        std::vector<char> head(line.begin(), line.begin() + cut);
        std::vector<char> tail(line.begin() + cut, line.end());
        QelHtmlParser parser;
        std::vector<QelRun> runs;
        parser.Feed(head.data(), head.size(), runs);
        parser.Feed(tail.data(), tail.size(), runs);
        QelHtmlParser alone;
        std::vector<QelRun> cutRuns;
        alone.Feed(head.data(), head.size(), cutRuns);
        for (const QelRun& run : cutRuns)
            EXPECT_FALSE(run.text.empty());
    }
    std::string whole = Parse({line});
    EXPECT_EQ(whole, "{b c=0000FF k=FFFFFF f=MS Sans Serif p=8 a=Kiv#1234}Bob{b c=0000FF "
                     "k=FFFFFF f=MS Sans Serif p=8}: {# b c=FF0000 p=10}(12:00:00) {b c=FF0000 "
                     "p=10}<hi> &A/");
}

TEST(QelHtmlParser, ReadsAMegabyteOfBrokenMarkup) {
    const std::string pieces[] = {std::string(1 << 20, '<'), "<FONT " + std::string(1 << 20, 'x'),
                                  "<A HREF=\"" + std::string(1 << 20, '"'),
                                  std::string(1 << 20, '&'), "<!--" + std::string(1 << 20, '-')};
    for (const std::string& piece : pieces) {
        QelHtmlParser parser;
        std::vector<QelRun> runs;
        parser.Feed(piece.data(), piece.size(), runs);
        const char after[] = "<HTML>ok";
        parser.Feed(after, sizeof after - 1, runs);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.back().text.substr(runs.back().text.size() - 2), "ok");
    }
}

TEST(QelHtmlColors, ConvertBetweenHtmlAndColorref) {
    EXPECT_EQ(ParseHtmlColor("#FF8000").value, 0x0080FFu);
    EXPECT_EQ(ParseHtmlColor("0000ff").value, 0xFF0000u);
    EXPECT_FALSE(ParseHtmlColor("#FF80").set);
    EXPECT_FALSE(ParseHtmlColor("red").set);
    EXPECT_EQ(HtmlColor(0x0080FF), "#FF8000");
    const int sizes[][2] = {{1, 8}, {2, 10}, {3, 12}, {4, 14}, {5, 18}, {6, 24}, {7, 36}};
    for (const auto& s : sizes) {
        EXPECT_EQ(HtmlSizeToPoints(s[0]), s[1]);
        EXPECT_EQ(PointsToHtmlSize(s[1]), s[0]);
    }
    EXPECT_EQ(PointsToHtmlSize(11), 3);
    EXPECT_EQ(PointsToHtmlSize(72), 7);
}

TEST(QelInputHtml, IsOneFontOnThePageWithTheTextEscaped) {
    QelInputFont font;
    font.points = 12;
    font.color = 0x0000FF;
    font.back = 0xFF0000;
    font.face = "Arial";
    const struct {
        const char* text;
        uint32_t style;
        const char* html;
    } cases[] = {
        {"", 0, ""},
        {" \r\n \t", 0, ""},
        {"hi", 0,
         "<HTML><BODY BGCOLOR=\"#00FF00\"><FONT COLOR=\"#FF0000\" BACK=\"#0000FF\" FACE=\"Arial\" "
         "SIZE=3>hi</FONT></HTML>"},
        {"a<b>&c\r\nd\re\nf", 0,
         "<HTML><BODY BGCOLOR=\"#00FF00\"><FONT COLOR=\"#FF0000\" BACK=\"#0000FF\" FACE=\"Arial\" "
         "SIZE=3>a&lt;b&gt;&amp;c<BR>d<BR>e<BR>f</FONT></HTML>"},
        {"x", kQelStyleBold | kQelStyleItalic,
         "<HTML><BODY BGCOLOR=\"#00FF00\"><FONT COLOR=\"#FF0000\" BACK=\"#0000FF\" FACE=\"Arial\" "
         "SIZE=3><B><I>x</I></B></FONT></HTML>"},
    };
    for (const auto& c : cases) {
        font.style = c.style;
        EXPECT_EQ(FormatInputHtml(c.text, font, 0x00FF00), c.html) << c.text;
    }
    // The form other clients read: "BACK" + 7 and "BODY BGCOLOR" + 15 are the colours.
    std::string html = FormatInputHtml("x", font, 0x00FF00);
    EXPECT_EQ(html.substr(html.find("BACK") + 7, 6), "0000FF");
    EXPECT_EQ(html.substr(html.find("BODY BGCOLOR") + 15, 6), "00FF00");
    font.face = "A\"B<C>";
    EXPECT_NE(FormatInputHtml("x", font, 0).find("FACE=\"ABC\""), std::string::npos);
}

TEST(QelRtf, EscapesTextAndNamesSoTheyStayText) {
    QelRtfRun run;
    run.text = "a\\b{c}\n\xE9\x01z";
    run.face = "Ar;i{al}";
    run.points = 8;
    run.color = 0x0000FF;
    run.hasBack = true;
    run.back = 0xFF0000;
    run.bold = true;
    std::string rtf = BuildRtf({run});
    EXPECT_EQ(rtf, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset0 Ari\\{al\\};}}{\\colortbl;"
                   "\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\plain\\f0\\fs16\\cf1"
                   "\\highlight2\\b\\i0\\ul0\\strike0 a\\\\b\\{c\\}\\par \\'e9z}");
    QelRtfRun second = run;
    second.text = "y";
    second.hasBack = false;
    second.bold = false;
    second.italic = true;
    std::string two = BuildRtf({run, second});
    EXPECT_NE(two.find("\\plain\\f0\\fs16\\cf1\\b0\\i\\ul0\\strike0 y}"), std::string::npos);
    // What the document holds of a text: what a view counts to place its links.
    EXPECT_EQ(RtfWrittenText(run.text), "a\\b{c}\n\xE9z");
    EXPECT_EQ(RtfWrittenText(std::string("\t(1\x1f"
                                         "2)\r\0x",
                                         9)),
              "(12)x");
}

// The body of the document after its colour table, with each colour switch as "|N|".
std::string PiecesOf(const std::string& rtf) {
    std::string body = rtf.substr(rtf.find("\\strike0 ") + 9);
    for (size_t at; (at = body.find("\\cf")) != std::string::npos;) {
        const size_t end = body.find(' ', at);
        body.replace(at, end + 1 - at, "|" + body.substr(at + 3, end - at - 3) + "|");
    }
    return body.substr(0, body.size() - 1);
}

// Text of one format goes in as pieces of 64 characters, every other one's colour one unit off
// (the colour table gains it), across runs of the same format and anew after each break, and a
// piece never ends inside a character of two bytes.
TEST(QelRtf, TextOfOneFormatGoesInPieces) {
    QelRtfRun run;
    run.color = 0x102030;
    run.text = std::string(150, 'a');
    const std::string one = BuildRtf({run});
    EXPECT_EQ(PiecesOf(one),
              std::string(64, 'a') + "|2|" + std::string(64, 'a') + "|1|" + std::string(22, 'a'));
    EXPECT_NE(one.find("\\red48\\green32\\blue16;\\red49\\green32\\blue16;"), std::string::npos);

    QelRtfRun first = run, second = run;
    first.text = std::string(40, 'b');
    second.text = std::string(40, 'c') + "\n" + std::string(70, 'd') + '\v' + "e";
    const std::string two = BuildRtf({first, second});
    const std::string body = two.substr(two.rfind("\\strike0 ") + 9);
    EXPECT_EQ(body, std::string(24, 'c') + "\\cf2 " + std::string(16, 'c') + "\\par \\cf1 " +
                        std::string(64, 'd') + "\\cf2 " + std::string(6, 'd') + "\\line \\cf1 e}");

    run.text = std::string(63, 'a') + "\x81\x40" + "b";
    std::bitset<256> lead;
    lead[0x81] = true;
    EXPECT_NE(BuildRtf({run}, &lead).find("\\'81@\\cf2 b"), std::string::npos)
        << "the piece ends after the character";
    EXPECT_NE(BuildRtf({run}).find("\\'81\\cf2 @"), std::string::npos)
        << "a byte is a character without a lead byte table";
}

} // namespace
