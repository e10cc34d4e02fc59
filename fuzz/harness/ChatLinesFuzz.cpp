// The lines the chat views and the private chat build around what other users wrote: their
// nicknames, labels, rooms and where they went go in escaped, so that no user's text adds a
// tag or ends an attribute: a line holds as many '<', '>' and '"' whatever those texts are. A
// message body's colours are read within its bytes, and a nickname keeps 3 : 1 on any of them;
// the private history's line head is built from checked values of the body's first font, never
// from its bytes: one whole HTML tag, an optional BODY and one FONT, whatever the body. The
// private chat's links name an id from 1 or a number from 1001 (both at most 0x7FFFFFFE) or
// nothing, its mail addresses are as written, and its formats never read an argument as a
// format.
#include "FuzzCheck.h"
#include "QelHtml.h"
#include "ZCChatLineHtml.h"
#include "ZCChatLink.h"
#include "ZCFirstFont.h"
#include "ZCMailAddress.h"
#include "ZCPrivateChatText.h"
#include "ZCShownName.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

using namespace ZCChatLineHtml;

// The markup of a line: its count of each character a text could break out with.
struct Markup {
    size_t open, close, quote;
    bool operator==(const Markup& other) const {
        return open == other.open && close == other.close && quote == other.quote;
    }
};
Markup MarkupOf(const std::string& line) {
    return {static_cast<size_t>(std::count(line.begin(), line.end(), '<')),
            static_cast<size_t>(std::count(line.begin(), line.end(), '>')),
            static_cast<size_t>(std::count(line.begin(), line.end(), '"'))};
}

std::string Unescaped(const std::string& text) {
    static const struct {
        const char* entity;
        char c;
    } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& e : kEntities) {
            if (text.compare(i, std::char_traits<char>::length(e.entity), e.entity) == 0) {
                out += e.c;
                i += std::char_traits<char>::length(e.entity);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

void Escapes(const std::string& text) {
    const std::string escaped = EscapeText(text);
    FUZZ_CHECK(MarkupOf(escaped) == (Markup{0, 0, 0}));
    FUZZ_CHECK(Unescaped(escaped) == text);
    FUZZ_CHECK(IsBlank(text) == (text.find_first_not_of(" \t\r\n") == std::string::npos));
}

void Lines(const std::string& nick, const std::string& label, const std::string& room,
           uint32_t back, uint8_t flags) {
    const bool showNumbers = flags & 1, ownLine = flags & 2, domainRoom = flags & 4;
    std::tm time = {};
    time.tm_hour = 12;
    const std::string stamp = ChatTimeStamp(time);
    const Colors colors = {back & 0xFFFFFF, (back >> 8) & 0xFFFFFF};
    FUZZ_CHECK(MarkupOf(ChatLineHead(colors, label, nick, stamp, ownLine, showNumbers)) ==
               MarkupOf(ChatLineHead(colors, "", "", stamp, ownLine, showNumbers)));
    FUZZ_CHECK(MarkupOf(UserJoinedLine(back, label, nick, stamp, showNumbers)) ==
               MarkupOf(UserJoinedLine(back, "", "", stamp, showNumbers)));
    // A blank room is no room; any other has a link of its own.
    const std::string left = UserLeftLine(back, label, nick, room, stamp, showNumbers, domainRoom);
    const std::string named = IsBlank(room) ? std::string() : std::string("x");
    FUZZ_CHECK(MarkupOf(left) ==
               MarkupOf(UserLeftLine(back, "", "", named, stamp, showNumbers, domainRoom)));
    FUZZ_CHECK(MarkupOf(EnterRoomLine(room)) == MarkupOf(EnterRoomLine("")));
    FUZZ_CHECK(MarkupOf(SystemLine(room)) == MarkupOf(SystemLine("")));
    FUZZ_CHECK(MarkupOf(ZCPrivateChatText::GoneLine("%s went to %s", nick, room)) ==
               MarkupOf(ZCPrivateChatText::GoneLine("%s went to %s", "", "")));
    FUZZ_CHECK(ZCPrivateChatText::NamesARoom(room) ==
               (room.find_first_not_of(' ') != std::string::npos));
    // A nickname shows as one could type it: no blank at its ends or two in a row, nothing
    // that draws as nothing, at most the dialogs' length, and the same when shown again.
    const std::string shown = ZCShownNickname(nick);
    FUZZ_CHECK(!shown.empty() && shown.size() <= static_cast<size_t>(ZC_OWN_NICKNAME_CHARS));
    FUZZ_CHECK(shown.front() != ' ' && shown.back() != ' ' &&
               shown.find("  ") == std::string::npos);
    FUZZ_CHECK(std::none_of(shown.begin(), shown.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || u == 0xA0 || u == 0xAD;
    }));
    FUZZ_CHECK(shown == ZC_NO_NICKNAME_SHOWN || ZCShownNickname(shown) == shown);
}

void Bodies(const std::string& body, uint32_t given, bool received) {
    const Colors colors = HeadColors({given, given ^ 0xFFFFFF}, body);
    FUZZ_CHECK((colors.page == given && colors.back == (given ^ 0xFFFFFF)) ||
               (colors.page == colors.back && colors.page <= 0xFFFFFF));
    // Whatever back colour the body asks, the nickname reads on it.
    FUZZ_CHECK(ContrastRatio(NicknameColor(!received, colors.back), colors.back) >= 3.0);
    const std::string head = FilterHtmlTags(body, received, 0xFFFFFF);
    // Read by the views as one append each: a room's line and a private line begin one line,
    // with their first break; every break of the body breaks that line.
    std::tm time = {};
    for (const std::string& line :
         {"<BR>" + ChatLineHead(colors, "ID#7", "bob", ChatTimeStamp(time), !received, false) +
              body,
          "<BR>" + head + "bob : <!-- " + HistoryTimeStamp(time) + " --></FONT></BODY></HTML>" +
              body}) {
        qel::QelHtmlParser parser;
        std::vector<qel::QelRun> runs;
        parser.Feed(line.data(), line.size(), runs);
        size_t lineBreaks = 0;
        for (const qel::QelRun& run : runs)
            lineBreaks += static_cast<size_t>(std::count(run.text.begin(), run.text.end(), '\n'));
        FUZZ_CHECK(lineBreaks == 1 && runs.front().lineStart && runs.front().text[0] == '\n');
    }
    const ZCFirstFont font = ZCReadFirstFont(body);
    FUZZ_CHECK(head.empty() == !font.found);
    if (!font.found)
        return;
    FUZZ_CHECK(!font.page || *font.page <= 0xFFFFFF);
    FUZZ_CHECK(!font.back || *font.back <= 0xFFFFFF);
    FUZZ_CHECK(font.face.size() <= 31 && font.face.find_first_of("\"<>&") == std::string::npos);
    FUZZ_CHECK(font.size.size() <= 2);
    // <HTML>, <BODY ...> or not, <FONT ...>: no comment, and every quote closed in its tag.
    const Markup markup = MarkupOf(head);
    FUZZ_CHECK(head.compare(0, 6, "<HTML>") == 0 && head.back() == '>');
    FUZZ_CHECK(markup.open == markup.close && (markup.open == 2 || markup.open == 3));
    FUZZ_CHECK(markup.quote % 2 == 0 && head.find("<!") == std::string::npos);
}

void Links(const std::string& text) {
    const ZCChatLinkTarget link = ZCClassifyChatLink(text, ZCMailCase::AsWritten);
    FUZZ_CHECK(link.userId <= 0x7FFFFFFE && link.number <= 0x7FFFFFFE);
    FUZZ_CHECK(link.number == 0 || link.number >= 1001);
    FUZZ_CHECK(link.kind == ZCChatLinkKind::User || (link.userId == 0 && link.number == 0));
    FUZZ_CHECK(!(link.userId && link.number));
    const std::string used = ZCChatLinkText(text);
    if (link.kind == ZCChatLinkKind::Mail) {
        FUZZ_CHECK(IsMailAddress(used) && IsMailAddress(link.text));
        FUZZ_CHECK(link.text.size() <= used.size() &&
                   used.compare(used.size() - link.text.size(), std::string::npos, link.text) == 0);
    } else if (link.kind == ZCChatLinkKind::Address) {
        FUZZ_CHECK(link.text == used);
    }
}

void Formats(const std::string& format, const std::string& a, const std::string& b) {
    const std::string out = ZCPrivateChatText::Format(format, {a, b});
    FUZZ_CHECK(out.size() <= format.size() + a.size() + b.size());
    // Arguments are text: the same format with them replaced by marks places them alike.
    if (format.find('%') == std::string::npos)
        FUZZ_CHECK(out == format);
    const std::string marked = ZCPrivateChatText::Format(format, {"\1", "\2"});
    std::string expected;
    for (char c : marked)
        expected += c == '\1' ? a : c == '\2' ? b : std::string(1, c);
    if (format.find_first_of("\1\2") == std::string::npos)
        FUZZ_CHECK(out == expected);
    const std::string caption = ZCPrivateChatText::Caption("With %s ", "Kiv#%u", a, false, 1001);
    // The nickname as it is shown, never read as a format.
    FUZZ_CHECK(caption == "With " + ZCShownNickname(a) + " Kiv#1001");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const uint8_t mode = input.U8();
    switch (mode % 4) {
    case 0: {
        const uint32_t back = input.U32();
        const std::string nick = input.Text(), label = input.Text(), room = input.Text();
        Escapes(nick);
        Lines(nick, label, room, back, input.U8());
        break;
    }
    case 1: {
        const uint32_t given = input.U32() & 0xFFFFFF;
        const bool received = input.Bool();
        const std::vector<uint8_t> body = input.Rest();
        Bodies(std::string(body.begin(), body.end()), given, received);
        break;
    }
    case 2: {
        const std::vector<uint8_t> text = input.Rest();
        Links(std::string(text.begin(), text.end()));
        break;
    }
    default: {
        const std::string a = input.Text(), b = input.Text();
        const std::vector<uint8_t> format = input.Rest();
        Formats(std::string(format.begin(), format.end()), a, b);
        break;
    }
    }
    return 0;
}
