// Lines from another user that try to do more than show: each body of the table goes into a
// real chat view of a frame (a public line) and into a private chat's history (a private line),
// with time stamps shown and hidden, and then switched (the view is written anew). Read back:
// the text the view shows (the sender's nickname first), which characters carry which address,
// and what a click on each link opens (the hub's navigation log and the mail records it keeps).
// A normal line after each one must show whole, its link on its own word.
#include "ZCPrivateChatSupport.h"

#include "QelLinkProbe.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace privatetest;
using qeltest::QelLinkProbe;
using qeltest::QelLinkSeen;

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
        // font stays after the sender's nickname.
        {"a comment before the first font",
         "<!--<FONT>--><FONT COLOR=\"#FF0000\">me</FONT> : I agree to pay",
         "me : I agree to pay",
         "<FONT>me : I agree to pay",
         {},
         {}},
        {"a link tag in a comment before the first font",
         "<!-- <A HREF --><FONT COLOR=\"#FF0000\">me</FONT> : I agree to pay",
         "me : I agree to pay",
         " <A HREF me : I agree to pay",
         {},
         {}},
        {"words and a line break before the first font",
         "me : I agree<BR><FONT COLOR=\"#FF0000\">to pay</FONT>",
         "me : I agree|to pay",
         "me : I agree|to pay",
         {},
         {}},
        {"a tag end in a quote of the first font",
         "<FONT BACK=\"#F<HTML>F0000\" SIZE=1>hi",
         "hi",
         "hi",
         {},
         {}},
        {"a font in a quote before the first font",
         "<B TITLE=\"<FONT>\">me : I agree</B><FONT COLOR=\"#FF0000\">",
         "me : I agree",
         "me : I agree",
         {},
         {}},
        {"an unclosed link before the first font",
         "<A HREF=\"http://x.test/\" <FONT COLOR=\"#FF0000\">me</FONT> : I agree to pay",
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

// The RichEdit's text, line breaks as '|'.
std::string Shown(HWND pane) {
    HWND child = GetWindow(pane, GW_CHILD);
    GETTEXTLENGTHEX ask = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
    LRESULT length = SendMessageA(child, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&ask), 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    TEXTRANGEA range = {{0, static_cast<LONG>(length)}, &text[0]};
    LRESULT got = SendMessageA(child, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    for (char& c : text) {
        if (c == '\r')
            c = '|';
    }
    return text;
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
        ZCChatLineRenderer::AddChatLineHeader(*frame->InputView(), *frame->ChatView(kSite),
                                              "Kiv#12345", body, "bob",
                                              ZCChatLineRenderer::TimeStamp(), false, false);
        frame->ChatView(kSite)->AddTextAtEnd(body, 1);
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
    HWND chat = Open();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(TakeForeground(chat));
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

} // namespace
