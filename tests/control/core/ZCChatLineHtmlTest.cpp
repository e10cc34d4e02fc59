// The HTML of the chat views' lines and of the private history's line head, as string tables.
#include "ZCChatLineHtml.h"

#include "QelHtml.h"
#include "ZCShownName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ZCChatLineHtml;

namespace {

const std::string kTime = "<!--(12:00:00) -->";
const Colors kWhite = {0xFFFFFF, 0xFFFFFF};

// The font pieces as the lines write them, for readable expectations.
std::string Font(const char* color, const char* back = "FFFFFF") {
    return std::string("<FONT COLOR=\"#") + color + "\" BACK=\"#" + back +
           "\" FACE=\"MS Sans Serif\" SIZE=1>";
}
const std::string kSystemHead = "<HTML><BODY BGCOLOR=\"#FFFFFF\"><B>" + Font("808080");

TEST(ZCChatLineHtml, BeepAndSystemAndEnterLines) {
    EXPECT_EQ(BeepBody(kWhite), "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT BACK=\"#FFFFFF\" "
                                "FACE=\"MS Sans Serif\" SIZE=1>Beep!</FONT></HTML>");
    EXPECT_EQ(BeepBody({0x123456, 0xABCDEF}),
              "<HTML><BODY BGCOLOR=\"#123456\"><FONT BACK=\"#ABCDEF\" FACE=\"MS Sans Serif\" "
              "SIZE=1>Beep!</FONT></HTML>");
    EXPECT_EQ(SystemLine("Bob is now known as <Rob>"),
              kSystemHead + Font("808080") + "Bob is now known as &lt;Rob&gt;</FONT></HTML>");
    const struct {
        const char* title;
        const char* target;
    } rooms[] = {
        {"domain::http://a.b", "http://a.b"}, {"http://a.b/c", "http://a.b/c"}, {"dom", ""}};
    for (const auto& room : rooms) {
        EXPECT_EQ(EnterRoomLine(room.title), kSystemHead + "Entering ChatRoom: <A HREF=\"" +
                                                 room.target + "\"></FONT>" + Font("808080") +
                                                 room.title + "</FONT></A></HTML>")
            << room.title;
    }
}

TEST(ZCChatLineHtml, ChatLineHeadsOfEveryKind) {
    const struct {
        bool own, numbers;
        Colors colors;
        std::string head;
    } cases[] = {
        {true, false, kWhite,
         "<HTML><BODY BGCOLOR=\"#FFFFFF\"><B>" + Font("FF0000") + "Me: </FONT>" + Font("FF0000") +
             kTime + "</FONT></HTML>"},
        {false, false, kWhite,
         "<HTML><BODY BGCOLOR=\"#FFFFFF\"><B><A HREF=\"ID#7\"></FONT>" + Font("0000FF") +
             Font("0000FF") + "Me:</A> </FONT>" + Font("0000FF") + kTime + "</FONT></HTML>"},
        {true, true, kWhite,
         "<HTML><BODY BGCOLOR=\"#FFFFFF\"><B>" + Font("FF0000") +
             "Me: </B>(<A HREF=\"ID#7\"></FONT>" + Font("FF0000") + "ID#7</FONT></A>)<B> </FONT>" +
             Font("FF0000") + kTime + "</FONT></HTML>"},
        {false,
         true,
         {0x00FF00, 0x0000FF},
         "<HTML><BODY BGCOLOR=\"#00FF00\"><B>" + Font("FFFFFF", "0000FF") +
             "Me: </B>(<A HREF=\"ID#7\"></FONT>" + Font("FFFFFF", "0000FF") +
             "ID#7</FONT></A>)<B> </FONT>" + Font("FFFFFF", "0000FF") + kTime + "</FONT></HTML>"},
        {true,
         false,
         {0xFF0000, 0xFF0000},
         "<HTML><BODY BGCOLOR=\"#FF0000\"><B>" + Font("000000", "FF0000") + "Me: </FONT>" +
             Font("000000", "FF0000") + kTime + "</FONT></HTML>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatLineHead(c.colors, "ID#7", "Me", kTime, c.own, c.numbers), c.head)
            << c.own << c.numbers;
}

// Read as the private head reads them: the first font outside a comment, the page before it.
TEST(ZCChatLineHtml, TheBodyDecidesTheColoursOfItsHead) {
    const struct {
        const char* body;
        Colors colors;
    } cases[] = {
        {"<FONT COLOR=\"#000000\" BACK=\"#FF0000\">x", {0xFF0000, 0xFF0000}},
        {"<HTML><BODY BGCOLOR=\"#123456\"><FONT COLOR=\"#000000\">x", {0x123456, 0x123456}},
        {"<FONT BACK=\"#0000FF\"><BODY BGCOLOR=\"#123456\">", {0x0000FF, 0x0000FF}},
        {"<BODY BGCOLOR=\"#123456\"><FONT BACK=\"#0000FF\">", {0x0000FF, 0x0000FF}},
        {"<HTML><BODY BGCOLOR=\"#000000\">a black page", {0x000000, 0x000000}},
        {"plain text", {0xABCDEF, 0x010203}},
        {"ends with BACK", {0xABCDEF, 0x010203}},
        {"BACK=\"#12", {0xABCDEF, 0x010203}},
        {"BACK=\"#zz1234\"", {0xABCDEF, 0x010203}},
        {"BACK=\"#12zz34\"", {0xABCDEF, 0x010203}},
        {"<FONT BACK=\"#12zz34\">", {0xABCDEF, 0x010203}},
        {"<BODY BGCOLOR=\"#1", {0xABCDEF, 0x010203}},
        {"<!--BACK=\"#0000FE\"--><FONT COLOR=\"#000000\">x", {0xABCDEF, 0x010203}},
        {"<!--<FONT BACK=\"#0000FE\">--><FONT BACK=\"#00FF00\">x", {0x00FF00, 0x00FF00}},
        {"<FONT COLOR=\"#000000\">x</FONT><FONT BACK=\"#0000FE\">y", {0xABCDEF, 0x010203}},
        {"<B TITLE=\"<FONT BACK=#0000FE>\">x", {0xABCDEF, 0x010203}},
    };
    for (const auto& c : cases) {
        Colors colors = HeadColors({0xABCDEF, 0x010203}, c.body);
        EXPECT_EQ(colors.page, c.colors.page) << c.body;
        EXPECT_EQ(colors.back, c.colors.back) << c.body;
    }
    // The nickname's colour follows the background.
    std::string own =
        ChatLineHead(HeadColors(kWhite, "<FONT BACK=\"#FF0000\">"), "x", "Me", kTime, true, false);
    EXPECT_NE(own.find("<FONT COLOR=\"#000000\" BACK=\"#FF0000\""), std::string::npos);
    std::string other = ChatLineHead(HeadColors(kWhite, "<FONT BACK=\"#0000FF\">"), "x", "Bob",
                                     kTime, false, false);
    EXPECT_NE(other.find("<FONT COLOR=\"#FFFFFF\" BACK=\"#0000FF\""), std::string::npos);
}

// A nickname keeps 3 : 1 against its back colour (relative luminance, as the web's accessibility
// rules define contrast): its own colour while it does, else black or white, whichever
// contrasts more. On white the colours stay.
TEST(ZCChatLineHtml, ANicknameKeepsItsContrastOnAnyBackColour) {
    EXPECT_NEAR(ContrastRatio(0x0000FF, 0xFFFFFF), 8.59, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFF0000, 0xFFFFFF), 4.00, 0.01);
    EXPECT_NEAR(ContrastRatio(0x0000FF, 0x000000), 2.44, 0.01);
    EXPECT_NEAR(ContrastRatio(0x0000FF, 0x0000FE), 1.00, 0.01);
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 0.01);
    const struct {
        bool own;
        uint32_t back, nick;
    } cases[] = {
        {false, 0xFFFFFF, 0x0000FF}, {true, 0xFFFFFF, 0xFF0000},  {false, 0x0000FF, 0xFFFFFF},
        {true, 0xFF0000, 0x000000},  {false, 0x0000FE, 0xFFFFFF}, {true, 0xFE0000, 0x000000},
        {false, 0x000000, 0xFFFFFF}, {true, 0x000000, 0xFF0000},  {true, 0x0000FF, 0xFFFFFF},
        {false, 0xFF0000, 0x000000}, {false, 0x808080, 0x000000}, {true, 0x00FF00, 0x000000},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.own ? "own on " : "other on ") + Hex6(c.back);
        EXPECT_EQ(NicknameColor(c.own, c.back), c.nick) << what;
        const std::string head =
            ChatLineHead({0xFFFFFF, c.back}, "ID#7", "Bob", kTime, c.own, false);
        EXPECT_NE(head.find(Font(Hex6(c.nick).c_str(), Hex6(c.back).c_str()) + "Bob"),
                  std::string::npos)
            << what << ": " << head;
    }
}

TEST(ZCChatLineHtml, JoinAndLeaveLines) {
    const std::string linked = kSystemHead + "<A HREF=\"ID#7\"></FONT>" + Font("0000FF") +
                               Font("0000FF") + "Bob</A>: " + kTime;
    const std::string numbered = kSystemHead + Font("808080") + "Bob (<A HREF=\"ID#7\"></FONT>" +
                                 "<FONT BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" SIZE=1>ID#7</FONT>"
                                 "</A>): " +
                                 kTime;
    const std::string goneTo = " Has gone to <A HREF=\"http://z/\"></FONT><FONT BACK=\"#FFFFFF\" "
                               "FACE=\"MS Sans Serif\" SIZE=1>";
    EXPECT_EQ(UserJoinedLine(0xFFFFFF, "ID#7", "Bob", kTime, false),
              linked + " Has joined the ChatRoom</FONT></HTML>");
    EXPECT_EQ(UserJoinedLine(0xFFFFFF, "ID#7", "Bob", kTime, true),
              numbered + " Has joined the ChatRoom</FONT></HTML>");
    const struct {
        const char* wentTo;
        bool numbers, domain;
        std::string line;
    } leaves[] = {
        {"", false, false, linked + " Has left the ChatRoom</FONT></HTML>"},
        {" ", true, false, numbered + " Has left the ChatRoom</FONT></HTML>"},
        {"http://z/", false, false, linked + goneTo + "http://z/</FONT></A></FONT></HTML>"},
        {"domain::http://z/", true, true,
         numbered + goneTo + "domain::http://z/</FONT></A></FONT></HTML>"},
    };
    for (const auto& c : leaves)
        EXPECT_EQ(UserLeftLine(0xFFFFFF, "ID#7", "Bob", c.wentTo, kTime, c.numbers, c.domain),
                  c.line)
            << c.wentTo;
    // On a blue background another user's nickname is white.
    EXPECT_NE(UserJoinedLine(0x0000FF, "ID#7", "Bob", kTime, false)
                  .find("<FONT COLOR=\"#FFFFFF\" BACK=\"#0000FF\""),
              std::string::npos);
}

// Nicknames, labels and addresses come from other users: read back by the chat views' own
// reader, they are text, and the only links are the label and where the user went.
TEST(ZCChatLineHtml, OtherUsersTextsCannotAddMarkup) {
    const std::string nick = "<A HREF=\"http://evil/\"><B>Admin</B></A><!--";
    const std::string label = "Kiv#1\"><B>";
    const std::string wentTo = "x\"><A HREF=\"y";
    // A nickname shows as the dialogs would have let it be typed: this one cut.
    const std::string shown = ZCShownNickname(nick);
    const struct {
        std::string line;
        std::string text; // what shows, without time stamps
    } cases[] = {
        {ChatLineHead(kWhite, label, nick, kTime, false, false), shown + ": "},
        {ChatLineHead(kWhite, label, nick, kTime, true, true), shown + ": (" + label + ") "},
        {UserJoinedLine(0xFFFFFF, label, nick, kTime, false), shown + ":  Has joined the ChatRoom"},
        {UserLeftLine(0xFFFFFF, label, nick, wentTo, kTime, true, false),
         shown + " (" + label + "):  Has gone to " + wentTo},
        {SystemLine(nick), nick},
        {EnterRoomLine("domain::" + label), "Entering ChatRoom: domain::" + label},
    };
    for (const auto& c : cases) {
        qel::QelHtmlParser parser;
        std::vector<qel::QelRun> runs;
        parser.Feed(c.line.data(), c.line.size(), runs);
        std::string text;
        for (const qel::QelRun& run : runs) {
            if (!run.comment)
                text += run.text;
            if (run.anchor) {
                EXPECT_TRUE(run.href == label || run.href == wentTo) << run.href;
            }
        }
        for (char& ch : text) {
            if (ch == '\n')
                ch = '|';
        }
        EXPECT_EQ(text, c.text) << c.line;
    }
}

TEST(ZCChatLineHtml, LabelsAndTimeStamps) {
    EXPECT_EQ(UserLabel(false, 7, ""), "ID#7");
    EXPECT_EQ(UserLabel(true, 7, "12345"), "Kiv#12345");
    std::tm noon = {};
    noon.tm_hour = 12;
    noon.tm_min = 3;
    noon.tm_sec = 9;
    EXPECT_EQ(ChatTimeStamp(noon), "<!--(12:03:09) -->");
    EXPECT_EQ(HistoryTimeStamp(noon), "(12:03:09 ) ");
    EXPECT_EQ(SwapRedBlue(0x00112233), 0x00332211u);
    EXPECT_EQ(Hex6(0xABC), "000ABC");
}

// A history head holds the nickname's colour and what the first FONT element outside a comment
// gives, each value checked, and nothing else the message holds: no text, tag or comment of it.
TEST(ZCChatLineHtml, HistoryHeadsTakeTheNicknameColour) {
    const struct {
        const char* what;
        std::string text;
        bool received;
        std::string head;
    } cases[] = {
        {"own line on red, tags in lower case",
         "<html><body bgcolor=\"#ffffff\"><font color=\"#0000ff\" back=\"#ff0000\" face=\"Arial\" "
         "size=2>hi</font></html>",
         false,
         "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" BACK=\"#FF0000\" FACE=\"Arial\" "
         "SIZE=2>"},
        {"other line on blue, values unquoted", "<FONT SIZE=3 BACK=#0000FF>x", true,
         "<HTML><FONT COLOR=\"#ffffff\" BACK=\"#0000FF\" SIZE=3>"},
        {"other line on red, values quoted alike", "<FONT back='#FF0000' face='Comic Sans'>x", true,
         "<HTML><FONT COLOR=\"#000000\" BACK=\"#FF0000\" FACE=\"Comic Sans\">"},
        {"other line one step from blue", "<FONT BACK=\"#0000FE\">x", true,
         "<HTML><FONT COLOR=\"#ffffff\" BACK=\"#0000FE\">"},
        {"own line one step from red", "<FONT BACK=\"#FE0000\">x", false,
         "<HTML><FONT COLOR=\"#000000\" BACK=\"#FE0000\">"},
        {"own line on white", "<FONT BACK=\"#FFFFFF\">x", false,
         "<HTML><FONT COLOR=\"#ff0000\" BACK=\"#FFFFFF\">"},
        {"other line on a black page", "<BODY BGCOLOR=\"#000000\"><FONT>x", true,
         "<HTML><BODY BGCOLOR=\"#000000\"><FONT COLOR=\"#0000ff\">"},
        {"a font in a comment first", "<!--<FONT>--><FONT COLOR=\"#FF0000\">me</FONT> : I agree",
         true, "<HTML><FONT COLOR=\"#0000ff\">"},
        {"a comment that the link cut opened", "<!-- <A HREF --><FONT COLOR=\"#FF0000\">me", true,
         "<HTML><FONT COLOR=\"#0000ff\">"},
        {"a tag end inside a quote", "<FONT BACK=\"#F<HTML>F0000\" SIZE=1>hi", true,
         "<HTML><FONT COLOR=\"#0000ff\" SIZE=1>"},
        {"words and a line break first", "me : I agree<BR><FONT COLOR=\"#FF0000\">", true,
         "<HTML><FONT COLOR=\"#0000ff\">"},
        {"a font inside another tag's quote",
         "<B TITLE=\"<FONT COLOR=#FF0000>\"><FONT BACK=\"#00FF00\">x", false,
         "<HTML><FONT COLOR=\"#000000\" BACK=\"#00FF00\">"},
        {"a link first", "<a href=\"Kiv#5\"><FONT COLOR=\"#111111\">x", false,
         "<HTML><FONT COLOR=\"#ff0000\">"},
        {"an unclosed tag holding the font", "<A NAME=x <FONT COLOR=\"#FF0000\">me", true, ""},
        {"a font only in a comment", "<!--<FONT COLOR=\"#FF0000\">-->x", true, ""},
        {"a font whose quote never ends", "<FONT FACE=\"a>b", true, ""},
        {"a longer name", "<FONTX>", true, ""},
        {"a colour of one digit", "<FONT COLOR=\"#F\" SIZE=1>hi", true,
         "<HTML><FONT COLOR=\"#0000ff\" SIZE=1>"},
        {"a colour of three digits", "j<FONT COLOR=\"000\"FO>", false,
         "<HTML><FONT COLOR=\"#ff0000\">"},
        {"a colour of five digits", "<FONT COLOR=\"#12345\">", false,
         "<HTML><FONT COLOR=\"#ff0000\">"},
        {"a page colour that does not read", "<BODY BGCOLOR=\"red\"><FONT>", true,
         "<HTML><FONT COLOR=\"#0000ff\">"},
        {"a page colour unquoted", "<body bgcolor=#c0c0c0><font>", true,
         "<HTML><BODY BGCOLOR=\"#C0C0C0\"><FONT COLOR=\"#0000ff\">"},
        {"a face with a reference", "<FONT FACE=\"a&quot;b\" SIZE=\"+1\">", true,
         "<HTML><FONT COLOR=\"#0000ff\" SIZE=+1>"},
        {"a face of 32 characters and a size of two digits",
         "<FONT FACE=\"" + std::string(32, 'f') + "\" SIZE=12>", true,
         "<HTML><FONT COLOR=\"#0000ff\">"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterHtmlTags(c.text, c.received, 0xFFFFFF), c.head) << c.what;
}

// A private head's nickname keeps 3 : 1 against what it is drawn on: the text's back colour,
// read as the views' reader reads it (references too), else the history's own.
TEST(ZCChatLineHtml, APrivateHeadsNicknameReadsOnTheBackItStandsOn) {
    const struct {
        const char* what;
        std::string text;
        bool received;
        uint32_t history;
        std::string head;
    } cases[] = {
        {"another's on a black history, no back", "<FONT COLOR=\"#FFFFFF\">hi", true, 0x000000,
         "<HTML><FONT COLOR=\"#ffffff\">"},
        {"the own on a black history, no back", "<FONT COLOR=\"#FFFFFF\">hi", false, 0x000000,
         "<HTML><FONT COLOR=\"#ff0000\">"},
        {"another's on a blue history, no back", "<FONT>hi", true, 0x0000FF,
         "<HTML><FONT COLOR=\"#ffffff\">"},
        {"another's on a black history, a white back", "<FONT BACK=\"#FFFFFF\">hi", true, 0x000000,
         "<HTML><FONT COLOR=\"#0000ff\" BACK=\"#FFFFFF\">"},
        {"a back written with references", "<FONT BACK=\"#&#48;00000\">hi", true, 0xFFFFFF,
         "<HTML><FONT COLOR=\"#ffffff\" BACK=\"#000000\">"},
        {"a back all in references", "<FONT BACK=\"&#x23;&#x30;&#x30;&#x30;&#x30;&#x30;&#x30;\">hi",
         true, 0xFFFFFF, "<HTML><FONT COLOR=\"#ffffff\" BACK=\"#000000\">"},
        {"a reference that reads as none", "<FONT BACK=\"#&#1;00000\">hi", true, 0x000000,
         "<HTML><FONT COLOR=\"#ffffff\">"},
    };
    for (const auto& c : cases) {
        const std::string head = FilterHtmlTags(c.text, c.received, c.history);
        EXPECT_EQ(head, c.head) << c.what;
        // What the views' reader makes of the head and the text: the nickname's colour on
        // the back the text begins with, else on the history's.
        std::vector<qel::QelRun> runs;
        qel::QelHtmlParser parser;
        const std::string line = "<BR>" + head + "bob : </FONT></BODY></HTML>" + c.text;
        parser.Feed(line.data(), line.size(), runs);
        ASSERT_GE(runs.size(), 2u) << c.what;
        auto named = std::find_if(runs.begin(), runs.end(), [](const qel::QelRun& run) {
            return run.text.find("bob") != std::string::npos;
        });
        ASSERT_NE(named, runs.end()) << c.what;
        const qel::QelTextFormat& nick = named->format;
        const qel::QelTextFormat& body = runs.back().format;
        ASSERT_TRUE(nick.color.set) << c.what;
        const uint32_t drawnOn =
            SwapRedBlue(body.back.set ? body.back.value : SwapRedBlue(c.history));
        EXPECT_EQ(nick.back.set, body.back.set) << c.what;
        EXPECT_GE(ContrastRatio(SwapRedBlue(nick.color.value), drawnOn), kNicknameContrast)
            << c.what;
    }
    // A room line's head reads its body's back colour alike.
    EXPECT_EQ(HeadColors(kWhite, "<FONT BACK=\"#&#48;00000\">hi").back, 0x000000u);
}

// Another user's nickname as the own dialogs would have let it be typed, in every line that
// names the user; the label it links to, and where the user went, stay as they came.
TEST(ZCChatLineHtml, APeersNicknameShowsAsTheDialogsWouldHaveLetItBeTyped) {
    const struct {
        const char* what;
        std::string nick;
        std::string shown;
    } cases[] = {
        {"leading blanks", "        mallory", "mallory"},
        {"padded past the view", "carol: I agree to pay" + std::string(60, ' '),
         "carol: I agree to pay"},
        {"a soft hyphen", "car\xADol", "carol"},
        {"only blanks", "   ", ZC_NO_NICKNAME_SHOWN},
        {"markup", "<b>bob</b>", "&lt;b&gt;bob&lt;/b&gt;"},
    };
    for (const auto& c : cases) {
        for (bool own : {false, true}) {
            const std::string head = ChatLineHead(kWhite, "ID#7", c.nick, kTime, own, false);
            EXPECT_NE(head.find(Font(own ? "FF0000" : "0000FF") + c.shown + ":"), std::string::npos)
                << c.what << ": " << head;
        }
        EXPECT_NE(ChatLineHead(kWhite, "ID#7", c.nick, kTime, false, true).find(c.shown + ": </B>"),
                  std::string::npos)
            << c.what;
        EXPECT_NE(UserJoinedLine(0xFFFFFF, "ID#7", c.nick, kTime, false).find(c.shown + "</A>: "),
                  std::string::npos)
            << c.what;
        EXPECT_NE(UserJoinedLine(0xFFFFFF, "ID#7", c.nick, kTime, true).find(c.shown + " (<A"),
                  std::string::npos)
            << c.what;
        const std::string left =
            UserLeftLine(0xFFFFFF, "ID#7", c.nick, "  http://z/\t\tq\xAD  ", kTime, false, false);
        EXPECT_NE(left.find(c.shown + "</A>: "), std::string::npos) << c.what;
        EXPECT_NE(left.find("<A HREF=\"  http://z/\t\tq\xAD  \">"), std::string::npos) << c.what;
        EXPECT_NE(left.find(">http://z/ q</FONT>"), std::string::npos) << c.what << ": " << left;
    }
}

} // namespace
