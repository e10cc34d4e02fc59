// Lines from another user that try to do more than show: each body of the table goes into a
// real chat view of a frame (a public line) and into a private chat's history (a private line),
// with time stamps shown and hidden, and then switched (the view is written anew). Read back:
// the text the view shows (the sender's nickname first), where each row it lays out begins
// (only a line's head where lines begin, every later row of a line in from there), the
// nickname's colours, which characters carry which address, and what a click on each link
// opens (the hub's navigation log and the mail records it keeps). A normal line after each one
// must show whole, its link on its own word.
#include "ZCPrivateChatSupport.h"

#include "QelDialogDriver.h"
#include "QelLineProbe.h"
#include "QelLinkProbe.h"
#include "ZCShownName.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace privatetest;
using qeltest::QelLinkProbe;
using qeltest::QelLinkSeen;
using qeltest::QelRowSeen;

namespace {

// A click on a nickname shows no dialog here.
int ShowNoUser(const BCRefPtr<ZCChatUser>&, HWND) {
    return 1;
}

// A message as the chat input writes one.
std::string Typed(const std::string& words) {
    return "<HTML><BODY BGCOLOR=\"#FFFFFF\"><FONT COLOR=\"#000000\" BACK=\"#FFFFFF\" "
           "FACE=\"Arial\" SIZE=2>" +
           words + "</FONT></HTML>";
}

const std::string kNormal = Typed("see <A HREF=\"http://next.test/\">next</A> now");
const char kNormalShown[] = "see next now";
const QelLinkSeen kNormalLink = {"next", "http://next.test/"};
const char kNormalOpens[] = "http://next.test/";
const QelLinkSeen kBobLink = {"bob:", "Kiv#12345"};

struct Row {
    const char* name;
    std::string body;
    std::string shown;   // the body as the view shows it, time stamps hidden
    std::string stamped; // and shown
    std::vector<QelLinkSeen> links;
    std::vector<std::string> opens;      // the addresses that clicks on the body's links open
    std::vector<std::string> mails = {}; // and the mail addresses they write to
};

// Bodies without a font of their own: a private line's nickname shows in the view's own
// colours, which no body sets.
bool HasNoFont(const Row& row) {
    static const char* const kNames[] = {"an unquoted script",
                                         "an unclosed comment",
                                         "an unclosed tag",
                                         "an unclosed quote",
                                         "only <",
                                         "an unclosed link before the first font"};
    for (const char* name : kNames) {
        if (std::string(row.name) == name)
            return true;
    }
    return false;
}

std::vector<Row> HostileRows() {
    // 64 KB of markup that shows nothing (a RichEdit under Wine takes minutes to lay out a line
    // of 64 KB of text).
    std::string big;
    while (big.size() < 64 * 1024)
        big += "<I><FONT COLOR=\"#010203\"></FONT></I><!---->";
    return {
        {"a file",
         Typed("<A HREF=\"file:///c:/x.exe\">run</A>"),
         "run",
         "run",
         {{"run", "file:///c:/x.exe"}},
         {}},
        {"a script",
         Typed("<A HREF=\"javascript:alert(1)\">js</A>"),
         "js",
         "js",
         {{"js", "javascript:alert(1)"}},
         {}},
        {"a share",
         Typed("<A HREF=\"\\\\host\\share\\x\">share</A>"),
         "share",
         "share",
         {{"share", "\\\\host\\share\\x"}},
         {}},
        {"a resource",
         Typed("<A HREF=\"res://x.dll/y\">res</A>"),
         "res",
         "res",
         {{"res", "res://x.dll/y"}},
         {}},
        {"a basic script",
         Typed("<A HREF=\"vbscript:msgbox\">vb</A>"),
         "vb",
         "vb",
         {{"vb", "vbscript:msgbox"}},
         {}},
        {"a page",
         Typed("<A HREF=\"http://ok.test/\">ok</A>"),
         "ok",
         "ok",
         {{"ok", "http://ok.test/"}},
         {"http://ok.test/"}},
        {"an unquoted script",
         "<A HREF=javascript:alert(1)>x</A>",
         "x",
         "x",
         {{"x", "javascript:alert(1)"}},
         {}},
        {"a line feed in a quoted address",
         Typed("<A HREF=\"http://safe.example/\njavascript:alert(1)\">safe</A>"),
         "safe",
         "safe",
         {},
         {}},
        {"a comment of control characters before a link",
         Typed("<!--\t\x01\x02\x1f--><A HREF=\"http://late.test/\">late</A>"),
         "late",
         " late",
         {{"late", "http://late.test/"}},
         {"http://late.test/"}},
        {"an unclosed comment", "hi <!-- open", "hi ", "hi  open", {}, {}},
        {"an unclosed tag", "hi <B", "hi ", "hi ", {}, {}},
        {"an unclosed quote", "<A HREF=\"http://x.test/>hi", "", "", {}, {}},
        {"an unclosed link, font and style",
         "<FONT COLOR=\"#FF0000\"><B><A HREF=\"http://open.test/\">open",
         "open",
         "open",
         {{"open", "http://open.test/"}},
         {"http://open.test/"}},
        {"nested tags and quotes",
         "<FONT FACE=\"a'b\" COLOR='#00FF00\"'><B><I>x</B></I></FONT>y\"'",
         "xy\"'",
         "xy\"'",
         {},
         {}},
        {"a script element", Typed("<SCRIPT>alert(1)</SCRIPT>"), "alert(1)", "alert(1)", {}, {}},
        {"a NUL", Typed(std::string("a\0b", 3)), "ab", "ab", {}, {}},
        {"bytes 0x80 to 0xFF",
         Typed("\x80\xA0\xE9\xFF <A HREF=\"http://hi.test/\">\xE9t\xE9</A>"),
         "\x80\xA0\xE9\xFF \xE9t\xE9",
         "\x80\xA0\xE9\xFF \xE9t\xE9",
         {{"\xE9t\xE9", "http://hi.test/"}},
         {"http://hi.test/"}},
        {"line ends of every kind",
         Typed("a\r\nb\rc\nd\n\re<!--1\r\n2\r3-->"),
         "a bc d e",
         "a bc d e1 23",
         {},
         {}},
        {"a 64 KB body",
         Typed("<A HREF=\"http://big.test/\">big</A>" + big + "end"),
         "bigend",
         "bigend",
         {{"big", "http://big.test/"}},
         {"http://big.test/"}},
        {"only <", "<", "", "", {}, {}},
        {"a colour of one digit", "<FONT COLOR=\"#F\" SIZE=1>hi", "hi", "hi", {}, {}},
        {"a colour of three digits", "j<FONT COLOR=\"000\"FO>", "j", "j", {}, {}},
        // Bodies that would pass for another user's line: whatever stands before their first
        // font stays after the sender's nickname, which keeps its colours, read from that font
        // alone (a back colour anywhere else leaves them as they are).
        {"a comment before the first font",
         "<!--<FONT BACK=\"#0000FE\">--><FONT COLOR=\"#FF0000\">me</FONT> : I agree to pay",
         "me : I agree to pay",
         "<FONT BACK=\"#0000FE\">me : I agree to pay",
         {},
         {}},
        {"a link tag in a comment before the first font",
         "<!-- <A HREF BACK=\"#0000FE\" --><FONT COLOR=\"#FF0000\">me</FONT> : I agree to pay",
         "me : I agree to pay",
         " <A HREF BACK=\"#0000FE\" me : I agree to pay",
         {},
         {}},
        {"words and a line break before the first font",
         "me : I agree<BR><FONT COLOR=\"#FF0000\">to pay</FONT>",
         "me : I agree /to pay",
         "me : I agree /to pay",
         {},
         {}},
        {"a tag end in a quote of the first font",
         "<FONT BACK=\"#F<HTML>F0000\" SIZE=1>hi",
         "hi",
         "hi",
         {},
         {}},
        {"a font in a quote before the first font",
         "<B TITLE=\"<FONT BACK=#0000FE>\">me : I agree</B><FONT COLOR=\"#FF0000\">",
         "me : I agree",
         "me : I agree",
         {},
         {}},
        {"an unclosed link before the first font",
         "<A HREF=\"http://x.test/\" BACK=\"#0000FE\" <FONT COLOR=\"#FF0000\">me</FONT> : I agree "
         "to pay",
         "me : I agree to pay",
         "me : I agree to pay",
         {{"me : I agree to pay", "http://x.test/"}},
         {"http://x.test/"}},
        // Only a mail address is written to; an address with an '@' before its first '.'
        // opens only as a browser's.
        {"a mail address",
         Typed("<A HREF=\"mailto:bob@mail.test\">mail</A>"),
         "mail",
         "mail",
         {{"mail", "mailto:bob@mail.test"}},
         {},
         {"bob@mail.test"}},
        {"a mail address with headers",
         Typed("<A HREF=\"mailto:boss@corp.example?subject=Resign&amp;body=I%20quit\">mail</A>"),
         "mail",
         "mail",
         {{"mail", "mailto:boss@corp.example?subject=Resign&body=I%20quit"}},
         {},
         {}},
        {"a share shaped like mail",
         Typed("<A HREF=\"\\\\evil@host.x\\share\\x.exe\">share</A>"),
         "share",
         "share",
         {{"share", "\\\\evil@host.x\\share\\x.exe"}},
         {}},
        {"a file shaped like mail",
         Typed("<A HREF=\"file://x@y.z/c:/x.exe\">file</A>"),
         "file",
         "file",
         {{"file", "file://x@y.z/c:/x.exe"}},
         {}},
        {"a script shaped like mail",
         Typed("<A HREF=\"javascript:a@b.c\">js</A>"),
         "js",
         "js",
         {{"js", "javascript:a@b.c"}},
         {}},
        {"a page with a user name",
         Typed("<A HREF=\"http://user@host.example/\">page</A>"),
         "page",
         "page",
         {{"page", "http://user@host.example/"}},
         {"http://user@host.example/"}},
    };
}

// The rows the view shows: '|' before each line, '/' before each later row of a line.
std::string Shown(HWND pane) {
    return qeltest::QelRowsText(qeltest::QelRows(pane));
}

// A later row of a line stands at least this far in from where the lines begin.
constexpr LONG kLaterRowIndent = 12;

std::string RowsOf(const std::vector<QelRowSeen>& rows) {
    std::string text;
    for (const QelRowSeen& row : rows)
        text += "\n  " + ::testing::PrintToString(row);
    return text;
}

// Where the rows stand: every line begins where the first does, with the nickname of its
// sender, and every other row stands in from there, so that no words of a body (after one of
// its breaks, or wrapped) stand where a line's head does.
void ExpectRowsInPlace(const std::vector<QelRowSeen>& rows, const std::string& sender,
                       const std::string& what) {
    ASSERT_FALSE(rows.empty()) << what;
    const LONG margin = rows.front().x;
    for (const QelRowSeen& row : rows) {
        if (row.lineStart) {
            EXPECT_EQ(row.x, margin) << what << RowsOf(rows);
            if (!row.text.empty()) {
                EXPECT_EQ(row.text.compare(0, sender.size(), sender), 0)
                    << what << ": a line that " << sender << " did not begin" << RowsOf(rows);
            }
        } else {
            EXPECT_GE(row.x, margin + kLaterRowIndent) << what << RowsOf(rows);
        }
    }
}

double Luminance(COLORREF color) {
    auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(color)) + 0.7152 * channel(GetGValue(color)) +
           0.0722 * channel(GetBValue(color));
}

// The contrast of two colours as the web's accessibility rules define it, 1 to 21.
double Contrast(COLORREF a, COLORREF b) {
    const double first = Luminance(a), second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour a nickname of that colour is drawn in on the background: its own while it keeps
// 3 : 1, else black or white, whichever contrasts more.
COLORREF Readable(COLORREF nick, COLORREF back) {
    if (Contrast(nick, back) >= 3.0)
        return nick;
    return Contrast(RGB(0, 0, 0), back) >= Contrast(RGB(255, 255, 255), back) ? RGB(0, 0, 0)
                                                                              : RGB(255, 255, 255);
}

struct NickColors {
    COLORREF text = 0;
    COLORREF back = 0;
    bool operator==(const NickColors& other) const {
        return text == other.text && back == other.back;
    }
};

void PrintTo(const NickColors& colors, std::ostream* out) {
    char text[48];
    std::snprintf(text, sizeof text, "#%06lX on #%06lX",
                  static_cast<unsigned long>(ZCChatLineHtml::SwapRedBlue(colors.text)),
                  static_cast<unsigned long>(ZCChatLineHtml::SwapRedBlue(colors.back)));
    *out << text;
}

// The colours of the nickname that begins each line of the sender's, in order.
std::vector<NickColors> NicknameColors(HWND pane, const std::string& nick) {
    std::vector<NickColors> colors;
    for (const QelRowSeen& row : qeltest::QelRows(pane)) {
        if (!row.lineStart || row.text.compare(0, nick.size(), nick) != 0)
            continue;
        NickColors seen;
        const LONG last = row.first + static_cast<LONG>(nick.size());
        if (!qeltest::QelColorsOf(pane, row.first, last, &seen.text, &seen.back))
            seen = {0x010101, 0x010101}; // not of one colour
        colors.push_back(seen);
    }
    return colors;
}

// Whether the room form of the message fits one block (a text too long has no room form).
bool Fits(const std::vector<uint8_t>& envelope) {
    return !envelope.empty() && envelope.size() + 4 <= ZX_DATA_BLOCK_SIZE;
}

class HostileLines : public PrivateChatFixture {
protected:
    void SetUp() override {
        PrivateChatFixture::SetUp();
        ZCChatFrame::SetUserInfoDialogRunner(&ShowNoUser);
    }

    // Bob's public line, as the main program hands it on; a body too long for one block goes
    // the rest of the way the frame's own.
    void SayInRoom(const std::string& body) {
        const std::vector<uint8_t> envelope = RoomEnvelope(ZMSG_CHAT, body);
        if (Fits(envelope)) {
            Say(browser, kSite, Bob(), envelope);
            return;
        }
        ZCChatLineRenderer::AddChatLine(*frame->InputView(), *frame->ChatView(kSite), "Kiv#12345",
                                        body, "bob", ZCChatLineRenderer::TimeStamp(), false, false);
    }
    // Bob's private line to the own user; likewise.
    void SayPrivately(const std::string& body) {
        if (Fits(RoomEnvelope(ZMSG_WHISPER, body))) {
            FromBob(kSite, body);
            return;
        }
        BCRefPtr<ZCChatUser> peer = Peer();
        BCRefPtr<ZCMessageEnvelope> envelope(new ZCMessageEnvelope());
        envelope->SetTime(FixedTime());
        envelope->SetMessage(ZCMessageFactory::CreateTextMessage(ZMSG_WHISPER, body));
        envelope->SetKind(ZENV_RECEIVED);
        envelope->SetPeer(peer.Get(), peer->GetId());
        peer->AddReceivedMessage(envelope, false);
    }

    // Bob's chat, in the foreground and wide enough that the rows of the table's lines do not
    // wrap (its history pane, shown from the first line on, takes the width); null when it did
    // not come up.
    HWND OpenWide() {
        HWND chat = Open();
        if (!chat || !TakeForeground(chat) ||
            !SetWindowPos(chat, nullptr, 0, 0, 900, 500, SWP_NOZORDER | SWP_NOACTIVATE))
            return nullptr;
        return chat;
    }

    // Bob's private line and the own user's, both of the body, in the chat's history: the
    // colours of their nicknames.
    void ExpectPrivateNicknames(HWND chat, const std::string& body, const NickColors& received,
                                const NickColors& sent) {
        HWND history = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
        ClearQelBuffer(history, 1);
        SayPrivately(body);
        ToBob(kSite, body);
        ASSERT_TRUE(PumpUntil([&] { return Count(History(chat), body) == 2; }, kTimeoutMs));
        EXPECT_EQ(NicknameColors(history, "bob"), std::vector<NickColors>{received});
        EXPECT_EQ(NicknameColors(history, "Me"), std::vector<NickColors>{sent});
    }

    static void ShowStamps(HWND pane, bool on) {
        SetQelWindowFlags(pane, on ? QELF_TIMESTAMPS : 0, QELF_TIMESTAMPS);
    }

    // What the view shows and links, and what its links open, against the row.
    void Check(HWND pane, bool privateLine, bool stamped, const Row& row, const std::string& when) {
        const std::string what = std::string(privateLine ? "private, " : "public, ") + row.name +
                                 (stamped ? ", time stamps shown" : ", time stamps hidden") + when;
        // The sender's nickname first, nothing of the body before it.
        auto line = [&](const std::string& body) {
            if (privateLine)
                return "|bob : " + std::string(stamped ? " (12:00:00 )  " : "") + body;
            return "|bob: " + std::string(stamped ? "(12:00:00) " : "") + body;
        };
        const std::string shown = line(stamped ? row.stamped : row.shown) + line(kNormalShown);
        EXPECT_EQ(Shown(pane), shown) << what;
        ExpectRowsInPlace(qeltest::QelRows(pane), "bob", what);

        // The nickname in its colour where that is readable on its background, else in black
        // or white; the nickname of a private line without a font of its own in the view's.
        const std::vector<NickColors> nicks = NicknameColors(pane, "bob");
        EXPECT_EQ(nicks.size(), 2u) << what;
        for (size_t i = 0; i < nicks.size(); ++i) {
            const NickColors& nick = nicks[i];
            EXPECT_GE(Contrast(nick.text, nick.back), 3.0)
                << what << ": " << ::testing::PrintToString(nick);
            if (i == 1 || !privateLine || !HasNoFont(row)) {
                EXPECT_EQ(nick.text, Readable(RGB(0, 0, 255), nick.back))
                    << what << ": " << ::testing::PrintToString(nick);
            }
        }

        std::vector<QelLinkSeen> links;
        if (!privateLine)
            links.push_back(kBobLink);
        links.insert(links.end(), row.links.begin(), row.links.end());
        if (!privateLine)
            links.push_back(kBobLink);
        links.push_back(kNormalLink);
        QelLinkProbe probe(pane);
        const std::vector<QelLinkSeen> seen = probe.Links();
        EXPECT_EQ(seen, links) << what;

        hub.Clear();
        for (const QelLinkSeen& link : seen)
            probe.Click(link.first);
        std::vector<std::string> opens = row.opens;
        opens.push_back(kNormalOpens);
        std::vector<std::string> opened;
        for (const tolvtest::HubMessage& message : hub.Received(ZM_NAVIGATE))
            opened.push_back(message.text);
        EXPECT_EQ(opened, opens) << what;
        std::vector<std::string> mailed;
        for (const tolvtest::HubMessage& record : hub.Records(ZCD_MAIL_TO))
            mailed.emplace_back(record.bytes.begin(),
                                std::find(record.bytes.begin(), record.bytes.end(), '\0'));
        EXPECT_EQ(mailed, row.mails) << what;
    }
};

TEST_F(HostileLines, ShowAsTextLinkTheirOwnWordsAndOpenOnlyBrowserAddresses) {
    Watchdog watchdog("hostile lines", 280);
    HWND chat = OpenWide();
    ASSERT_TRUE(chat);
    HWND history = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
    HWND view = frame->ChatView(kSite)->Handle();
    for (const Row& row : HostileRows()) {
        for (bool stamped : {false, true}) {
            frame->ChatView(kSite)->ClearBuffer(true);
            ShowStamps(view, stamped);
            SayInRoom(row.body);
            SayInRoom(kNormal);
            Check(view, false, stamped, row, "");
            ShowStamps(view, !stamped);
            Check(view, false, !stamped, row, ", switched");

            ClearQelBuffer(history, 1);
            ShowStamps(history, stamped);
            SayPrivately(row.body);
            SayPrivately(kNormal);
            ASSERT_TRUE(PumpUntil([&] { return EndsWith(History(chat), kNormal); }, kTimeoutMs))
                << row.name;
            Check(history, true, stamped, row, "");
            ShowStamps(history, !stamped);
            Check(history, true, !stamped, row, ", switched");
        }
    }
}

// One line after another in one view: no line moves the links of those after it.
TEST_F(HostileLines, EveryLinkOfAViewStaysOnItsWords) {
    HWND view = frame->ChatView(kSite)->Handle();
    frame->ChatView(kSite)->ClearBuffer(true);
    ShowStamps(view, true);
    std::vector<QelLinkSeen> links;
    for (const Row& row : HostileRows()) {
        SayInRoom(row.body);
        links.push_back(kBobLink);
        links.insert(links.end(), row.links.begin(), row.links.end());
    }
    SayInRoom(kNormal);
    links.push_back(kBobLink);
    links.push_back(kNormalLink);
    QelLinkProbe probe(view);
    EXPECT_EQ(probe.Links(), links) << "time stamps shown";
    ShowStamps(view, false);
    EXPECT_EQ(probe.Links(), links) << "time stamps hidden";
    EXPECT_TRUE(EndsWith(Shown(view), std::string("|bob: ") + kNormalShown));
}

// A peer's announced place is a link on its own address: only a browser address opens.
TEST_F(HostileLines, APlaceAPeerWentToOpensOnlyAsABrowserAddress) {
    HWND view = frame->ChatView(kSite)->Handle();
    const struct {
        const char* wentTo;
        std::vector<std::string> opens;
    } cases[] = {
        {"file:///c:/x.exe", {}},
        {"javascript:alert(1)", {}},
        {"\\\\host\\share\\x", {}},
        {"http://went.test/", {"http://went.test/"}},
    };
    for (const auto& c : cases) {
        frame->ChatView(kSite)->ClearBuffer(true);
        ZCChatLineRenderer::AddUserLeftLine(*frame->ChatView(kSite), "Kiv#12345", "bob", c.wentTo,
                                            *frame, false, 9, ZX_SITE_ROOM);
        EXPECT_NE(Shown(view).find(std::string("Has gone to ") + c.wentTo), std::string::npos)
            << c.wentTo;
        QelLinkProbe probe(view);
        const std::vector<QelLinkSeen> seen = probe.Links();
        const std::vector<QelLinkSeen> expected = {{"bob", "Kiv#12345"}, {c.wentTo, c.wentTo}};
        EXPECT_EQ(seen, expected) << c.wentTo;
        hub.Clear();
        for (const QelLinkSeen& link : seen)
            probe.Click(link.first);
        std::vector<std::string> opened;
        for (const tolvtest::HubMessage& message : hub.Received(ZM_NAVIGATE))
            opened.push_back(message.text);
        EXPECT_EQ(opened, c.opens) << c.wentTo;
    }
}

// Bodies that would make a line of their own read as another's: a line break, blanks wider
// than the view, then another user's head, the own user's, a system line or a join line, in
// the very formats of the real ones. Each row a body's break or the view's width begins stands
// in from where every line's head stands, and only the sender's nickname heads a line.
TEST_F(HostileLines, ABodysLaterRowsStandInFromEveryLinesHead) {
    Watchdog watchdog("forged lines", 200);
    Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_UPDATE,
         zctest::Record(8, "carol", 23456));
    const std::string carolHead = "<B><A HREF=\"Kiv#23456\"><FONT COLOR=\"#0000FF\" "
                                  "BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" SIZE=1>carol:</A> "
                                  "<!--(12:00:00) --></FONT></B>";
    const std::string words = "<FONT COLOR=\"#000000\" BACK=\"#FFFFFF\" FACE=\"Arial\" SIZE=2>I "
                              "agree to pay</FONT>";
    const struct {
        const char* name;
        std::string body;
        const char* forged; // the words that stand where a line's head does without the mend
    } rows[] = {
        {"another user's head after a break", "ok<BR>" + carolHead + words, "carol:"},
        {"the own user's head after a break",
         "ok<BR><B><FONT COLOR=\"#FF0000\" BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" SIZE=1>Me: "
         "<!--(12:00:00) --></FONT></B>" +
             words,
         "Me:"},
        {"the own user's private head after a break",
         "ok<BR><FONT COLOR=\"#ff0000\" BACK=\"#FFFFFF\" FACE=\"Arial\" SIZE=2>Me : <!-- "
         "(12:00:00 )  --></FONT>" +
             words,
         "Me :"},
        {"a system line after a break",
         "ok<BR><B><FONT COLOR=\"#808080\" BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" "
         "SIZE=1>Entering ChatRoom: <A HREF=\"http://evil.test/\">http://evil.test/</A></FONT></B>",
         "Entering ChatRoom:"},
        {"a join line after a break",
         "ok<BR><B><FONT COLOR=\"#808080\" BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" SIZE=1><A "
         "HREF=\"Kiv#23456\"><FONT COLOR=\"#0000FF\" BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" "
         "SIZE=1>carol</A>: <!--(12:00:00) --> Has joined the ChatRoom</FONT></B>",
         "carol:"},
        {"a private system line after a break",
         "ok<BR><font face=\"arial\" size=\"-1\" color=\"#808080\"><b><i>You have left the "
         "chatroom.</i></b></font>",
         "You have left"},
        {"a body that begins with a break", "<BR>" + carolHead + words, "carol:"},
        {"breaks one after another", "ok<BR><BR><br>" + carolHead + words, "carol:"},
        {"blanks wider than the view", "ok" + std::string(400, ' ') + carolHead + words, "carol:"},
    };
    HWND chat = OpenWide();
    ASSERT_TRUE(chat);
    HWND history = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
    HWND view = frame->ChatView(kSite)->Handle();
    for (const auto& row : rows) {
        for (bool stamped : {false, true}) {
            for (bool privateLine : {false, true}) {
                const std::string what = std::string(privateLine ? "private, " : "public, ") +
                                         row.name +
                                         (stamped ? ", time stamps shown" : ", time stamps hidden");
                HWND pane = privateLine ? history : view;
                ClearQelBuffer(pane, 1);
                ShowStamps(pane, stamped);
                if (privateLine) {
                    SayPrivately(row.body);
                    SayPrivately(kNormal);
                    ASSERT_TRUE(
                        PumpUntil([&] { return EndsWith(History(chat), kNormal); }, kTimeoutMs))
                        << what;
                } else {
                    SayInRoom(row.body);
                    SayInRoom(kNormal);
                }
                const std::vector<QelRowSeen> shown = qeltest::QelRows(pane);
                ExpectRowsInPlace(shown, "bob", what);
                auto forged = std::find_if(shown.begin(), shown.end(), [&](const QelRowSeen& seen) {
                    const size_t words = seen.text.find_first_not_of(' ');
                    return words != std::string::npos &&
                           seen.text.compare(words, std::strlen(row.forged), row.forged) == 0;
                });
                ASSERT_NE(forged, shown.end()) << what << RowsOf(shown);
                EXPECT_FALSE(forged->lineStart) << what << RowsOf(shown);
            }
        }
    }
}

// The oldest lines leave whole, with every row their bodies' breaks began: the view's first line
// is a line's head, also when a body begins with a break.
TEST_F(HostileLines, AViewPastItsLimitDropsWholeLines) {
    HWND chat = OpenWide();
    ASSERT_TRUE(chat);
    HWND history = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
    HWND view = frame->ChatView(kSite)->Handle();
    for (bool privateLine : {false, true}) {
        SCOPED_TRACE(privateLine ? "private" : "public");
        HWND pane = privateLine ? history : view;
        ClearQelBuffer(pane, 1);
        ASSERT_TRUE(SetQelLineLimit(pane, 3));
        const int kLines = 7;
        for (int i = 0; i < kLines; ++i) {
            const std::string body = i % 2 ? "<BR>carol: line " + std::to_string(i) + "<BR>"
                                           : "line " + std::to_string(i) + "<BR>a<BR>b";
            if (privateLine)
                SayPrivately(body);
            else
                SayInRoom(body);
        }
        if (privateLine) {
            ASSERT_TRUE(PumpUntil(
                [&] {
                    return History(chat).find("line " + std::to_string(kLines - 1)) !=
                           std::string::npos;
                },
                kTimeoutMs));
        }
        const std::vector<QelRowSeen> shown = qeltest::QelRows(pane);
        ExpectRowsInPlace(shown, "bob", "");
        std::vector<std::string> heads;
        for (const QelRowSeen& row : shown) {
            if (row.lineStart && !row.text.empty())
                heads.push_back(row.text);
        }
        ASSERT_EQ(heads.size(), 3u) << RowsOf(shown);
        EXPECT_NE(Shown(pane).find("line 4"), std::string::npos) << Shown(pane);
        EXPECT_EQ(Shown(pane).find("line 3"), std::string::npos) << Shown(pane);
        SetQelLineLimit(pane, 0);
    }
}

// The nickname keeps at least 3 : 1 against its background, whatever back colour the body asks
// for and wherever: in its colour while that reads, else in black or white, whichever reads
// better. A back colour counts only from the body's first font outside a comment, and a page
// colour only before it; today's colours on white stay.
TEST_F(HostileLines, EveryNicknameKeepsItsContrastWhateverTheBodyAsks) {
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), white = RGB(255, 255, 255),
                   black = RGB(0, 0, 0), nearBlue = RGB(0, 0, 0xFE), nearRed = RGB(0xFE, 0, 0);
    const struct {
        const char* name;
        std::string body;
        NickColors other, own, received, sent; // room lines of bob and the own user; private
    } rows[] = {
        {"the defaults", Typed("hi"), {blue, white}, {red, white}, {blue, white}, {red, white}},
        {"a back one step from blue",
         "<FONT BACK=\"#0000FE\"> </FONT>hi",
         {white, nearBlue},
         {white, nearBlue},
         {white, nearBlue},
         {white, nearBlue}},
        {"a back one step from red",
         "<FONT BACK=\"#FE0000\"> </FONT>hi",
         {black, nearRed},
         {black, nearRed},
         {black, nearRed},
         {black, nearRed}},
        {"a back of blue",
         "<FONT COLOR=\"#000000\" BACK=\"#0000FF\">hi",
         {white, blue},
         {white, blue},
         {white, blue},
         {white, blue}},
        {"a back of red",
         "<FONT COLOR=\"#000000\" BACK=\"#FF0000\">hi",
         {black, red},
         {black, red},
         {black, red},
         {black, red}},
        {"a back colour in a comment",
         "<!--BACK=\"#0000FE\"-->" + Typed("hi"),
         {blue, white},
         {red, white},
         {blue, white},
         {red, white}},
        {"a black page",
         "<HTML><BODY BGCOLOR=\"#000000\"><FONT COLOR=\"#FFFFFF\" FACE=\"Arial\" "
         "SIZE=2>hi</FONT></HTML>",
         {white, black},
         {red, black},
         {blue, white},
         {red, white}},
    };
    HWND chat = OpenWide();
    ASSERT_TRUE(chat);
    HWND view = frame->ChatView(kSite)->Handle();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frame->ChatView(kSite)->ClearBuffer(true);
        SayInRoom(row.body);
        Say(browser, kSite, zctest::Record(1, "Me", kOwnNumber), RoomEnvelope(ZMSG_CHAT, row.body));
        EXPECT_EQ(NicknameColors(view, "bob"), std::vector<NickColors>{row.other});
        EXPECT_EQ(NicknameColors(view, "Me"), std::vector<NickColors>{row.own});

        ExpectPrivateNicknames(chat, row.body, row.received, row.sent);
    }
}

// A peer's nickname shows as the own dialogs would have let it be typed, wherever the room
// names him: his join line, his lines, his renames, his leave to another room, the list and the
// saved text; in a view of ordinary width every line begins at its head's place, his words right
// after the ':' on its row. His private chat's title and history show it alike.
TEST_F(HostileLines, APeersNicknameShowsAsTheDialogsWouldHaveLetItBeTyped) {
    Watchdog watchdog("nicknames", 280);
    const struct {
        const char* name;
        std::string nick;
        std::string shown;
    } rows[] = {
        {"leading blanks", "        mallory", "mallory"},
        {"trailing blanks past the view", "carol: I agree to pay" + std::string(60, ' '),
         "carol: I agree to pay"},
        {"inner runs of blanks and non-breaking blanks", "car  \xA0\xA0 ol", "car ol"},
        {"a tab", "car\tol", "car ol"},
        {"controls",
         "car\x01\x1F\x7F"
         "ol\r\n",
         "carol"},
        {"a soft hyphen",
         "car\xAD"
         "ol",
         "carol"},
        {"over 32 characters", std::string(40, 'n'), std::string(29, 'n') + "..."},
        {"only blanks", "      ", ZC_NO_NICKNAME_SHOWN},
        {"markup", "<b>carol</b>", "<b>carol</b>"},
    };
    const uint32_t kPeer = 9;
    const char kPeerLabel[] = "Kiv#34567";
    // Blanks of every kind, but no control: an address with one makes no link.
    const std::string wentTo = "  http://went.test/ \xA0 x\xAD  ";
    // A view as narrow as a frame beside a small browser: a padded nickname would push its ':'
    // and the words after it to a row of their own.
    HWND view = frame->ChatView(kSite)->Handle();
    RECT client = {};
    GetClientRect(view, &client);
    ASSERT_TRUE(SetWindowPos(view, nullptr, 0, 0, 320, client.bottom,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    GetClientRect(view, &client);
    ShowStamps(view, false);
    qeltest::ScratchFolder folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frame->ChatView(kSite)->ClearBuffer(true);
        const zctest::Record peer(kPeer, row.nick, 34567);
        Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_UPDATE, peer);
        const std::vector<std::string> listed = Rows(*frame, kSite);
        EXPECT_NE(std::find(listed.begin(), listed.end(), row.shown), listed.end())
            << ::testing::PrintToString(listed);
        Say(browser, kSite, peer, RoomEnvelope(ZMSG_CHAT, Typed("hello there")));
        Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_UPDATE,
             zctest::Record(kPeer, "dave", 34567));
        Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_UPDATE, peer);
        // Where he goes, as his engine tells it, then his leave.
        std::vector<uint8_t> goneTo = {13};
        goneTo.insert(goneTo.end(), wentTo.begin(), wentTo.end());
        Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_PUBLIC_SENDER, peer);
        Data(browser, ZXRoomCode(ZX_ROOM_DATA, kSite), 1, Block(goneTo));
        Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_LEFT, peer);

        // Each line, and what of it stands on its head's row: the nickname and the first word
        // after it.
        const struct {
            std::string text, head;
        } lines[] = {
            {row.shown + ":  Has joined the ChatRoom", row.shown + ":  Has"},
            {row.shown + ": hello there", row.shown + ": hello"},
            {row.shown + " is now known as dave", row.shown + " is"},
            {"dave is now known as " + row.shown, "dave is now known as " + row.shown},
            {row.shown + ":  Has gone to http://went.test/ x", row.shown + ":  Has"},
        };
        std::string expected = "|", saved; // after the empty line the clearing left
        for (const auto& line : lines) {
            expected += "|" + line.text;
            saved += "\r\n" + line.text;
        }
        // The view's first row is the empty one its clearing left; each line's head after it.
        std::string text;
        std::vector<QelRowSeen> heads;
        for (const QelRowSeen& seen : qeltest::QelRows(view)) {
            text += (seen.lineStart ? "|" : "") + seen.text;
            if (seen.lineStart && !seen.text.empty())
                heads.push_back(seen);
        }
        EXPECT_EQ(text, expected) << "in a view " << client.right << " wide";
        ASSERT_EQ(heads.size(), std::size(lines)) << RowsOf(qeltest::QelRows(view));
        for (size_t i = 0; i < heads.size(); ++i) {
            EXPECT_EQ(heads[i].x, 1) << RowsOf(heads);
            EXPECT_EQ(heads[i].text.compare(0, lines[i].head.size(), lines[i].head), 0)
                << lines[i].head << RowsOf(heads);
        }
        QelLinkProbe probe(view);
        const std::vector<QelLinkSeen> links = probe.Links();
        ASSERT_GE(links.size(), 2u);
        EXPECT_EQ(links.front(), (QelLinkSeen{row.shown, kPeerLabel})) << "linked to his label";
        EXPECT_EQ(links.back(), (QelLinkSeen{"http://went.test/ x", wentTo})) << "to where he went";

        const std::string path = folder.Path("saved.txt");
        DeleteFileA(path.c_str());
        {
            // The Save As stands over the frame's owner, the browser.
            HWND owner = GetAncestor(view, GA_ROOTOWNER);
            qeltest::DialogDriver driver(owner, [&] {
                if (HWND saveAs = qeltest::WaitForDialogOver(owner, qeltest::IsSaveAs))
                    qeltest::AnswerSaveAs(saveAs, path, 1);
            });
            QelCommand(view, WM_COMMAND, QELCMD_SAVE, 0);
        }
        EXPECT_EQ(qeltest::ReadFileBytes(path), saved) << "saved as plain text";
    }

    // His private chat: its title and its history's lines, and the line of where he moved.
    HWND chat = OpenWide();
    ASSERT_TRUE(chat);
    HWND history = GetDlgItem(chat, ZC_PRIVATE_HISTORY);
    ShowStamps(history, false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ClearQelBuffer(history, 1);
        Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_UPDATE, Bob(row.nick));
        const std::string title = "Personal Chat With " + row.shown + " Kiv#12345";
        EXPECT_TRUE(PumpUntil([&] { return qeltest::CaptionOf(chat) == title; }, kTimeoutMs))
            << qeltest::CaptionOf(chat);
        SayPrivately(Typed("hello there"));
        ASSERT_TRUE(
            PumpUntil([&] { return Count(History(chat), "hello there") == 1; }, kTimeoutMs));
        EXPECT_EQ(Shown(history), "|" + row.shown + " : hello there");
    }
    ClearQelBuffer(history, 1);
    Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_UPDATE, Bob("        mallory"));
    std::vector<uint8_t> goneTo = {13};
    goneTo.insert(goneTo.end(), wentTo.begin(), wentTo.end());
    Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_PUBLIC_SENDER, Bob());
    Data(browser, ZXRoomCode(ZX_ROOM_DATA, kSite), 1, Block(goneTo));
    Info(browser, ZXRoomCode(ZX_USER_INFO, kSite), ZCD_USER_INFO_LEFT, Bob());
    EXPECT_TRUE(PumpUntil(
        [&] { return Shown(history) == "|mallory has moved to http://went.test/ x|"; }, kTimeoutMs))
        << Shown(history);
}

// A private history of a black back colour: each nickname reads on what it is drawn on, the
// text's own back (written with references or not) or the history's.
TEST_F(HostileLines, APrivateNicknameReadsOnTheHistorysOwnBackColour) {
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), white = RGB(255, 255, 255),
                   black = RGB(0, 0, 0);
    const struct {
        const char* name;
        std::string body;
        NickColors received, sent;
    } rows[] = {
        {"no back",
         "<FONT COLOR=\"#FFFFFF\" FACE=\"Arial\" SIZE=2>hi</FONT>",
         {white, black},
         {red, black}},
        {"a white back", Typed("hi"), {blue, white}, {red, white}},
        {"a black back written with references",
         "<FONT COLOR=\"#FFFFFF\" BACK=\"#&#48;00000\" FACE=\"Arial\" SIZE=2>hi</FONT>",
         {white, black},
         {red, black}},
        {"a blue back written with references",
         "<FONT COLOR=\"#FFFFFF\" BACK=\"&#x23;0000FF\" FACE=\"Arial\" SIZE=2>hi</FONT>",
         {white, blue},
         {white, blue}},
    };
    HWND chat = OpenWide();
    ASSERT_TRUE(chat);
    SetQelWindowBkColor(GetDlgItem(chat, ZC_PRIVATE_HISTORY), black);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectPrivateNicknames(chat, row.body, row.received, row.sent);
    }
}

} // namespace
