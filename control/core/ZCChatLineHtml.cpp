#include "ZCChatLineHtml.h"

#include "ZCFirstFont.h"

#include <cstdio>

namespace ZCChatLineHtml {

namespace {

// The fixed pieces of the lines.
const char kSystemHead[] = "<HTML><BODY BGCOLOR=\"#FFFFFF\"><B><FONT COLOR=\"#808080\" "
                           "BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" SIZE=1>";
const char kGreyReopen[] =
    "\"></FONT><FONT COLOR=\"#808080\" BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" SIZE=1>";
const char kGreyFont[] = "<FONT COLOR=\"#808080\" BACK=\"#FFFFFF\" FACE=\"MS Sans Serif\" SIZE=1>";
const char kBodyOpen[] = "<HTML><BODY BGCOLOR=\"#";
const char kTagEnd[] = "\">";
const char kLinkOpen[] = "<A HREF=\"";
const char kBackReopen[] = "\"></FONT><FONT BACK=\"#";
const char kFaceEnd[] = "\" FACE=\"MS Sans Serif\" SIZE=1>";
const char kFontEnd[] = "</FONT>";
const char kLinkEnd[] = "</A>";
const char kHtmlEnd[] = "</HTML>";
const char kBackOpen[] = "<FONT BACK=\"#";
const char kFontHtmlEnd[] = "</FONT></HTML>";

// A nickname's colour: its open piece, and its reopen piece (which ends the link's attribute
// and the font before).
struct NickColor {
    const char* open;
    const char* reopen;
};
const NickColor kRed = {"<FONT COLOR=\"#FF0000\" BACK=\"#",
                        "\"></FONT><FONT COLOR=\"#FF0000\" BACK=\"#"};
const NickColor kBlack = {"<FONT COLOR=\"#000000\" BACK=\"#",
                          "\"></FONT><FONT COLOR=\"#000000\" BACK=\"#"};
const NickColor kBlue = {"<FONT COLOR=\"#0000FF\" BACK=\"#",
                         "\"></FONT><FONT COLOR=\"#0000FF\" BACK=\"#"};
const NickColor kWhite = {"<FONT COLOR=\"#FFFFFF\" BACK=\"#",
                          "\"></FONT><FONT COLOR=\"#FFFFFF\" BACK=\"#"};

// Own lines are red, black on red; everyone else's blue, white on blue.
const NickColor& NickColorOf(bool ownLine, uint32_t back) {
    if (ownLine)
        return back == 0xFF0000 ? kBlack : kRed;
    return back == 0x0000FF ? kWhite : kBlue;
}

// The reopen piece without its first two characters: it starts with "</FONT>".
const char* Shortened(const char* reopen) {
    return reopen + 2;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The six characters at 'at' read as a hexadecimal number (its leading digits); false when
// they are not all there or start with no digit.
bool ReadHex6(const std::string& text, size_t at, uint32_t& value) {
    if (at > text.size() || text.size() - at < 6)
        return false;
    uint32_t result = 0;
    size_t digits = 0;
    for (; digits < 6; ++digits) {
        int digit = HexDigit(text[at + digits]);
        if (digit < 0)
            break;
        result = result << 4 | static_cast<uint32_t>(digit);
    }
    if (digits == 0)
        return false;
    value = result;
    return true;
}

std::string FormatTime(const char* format, const std::tm& time) {
    char text[32];
    size_t n = std::strftime(text, sizeof text, format, &time);
    return std::string(text, n);
}

std::tm (*g_clock)() = nullptr;

} // namespace

std::tm LocalNow() {
    if (g_clock)
        return g_clock();
    std::time_t now = std::time(nullptr);
    std::tm local = {};
#ifdef _WIN32
    // The runtime's localtime keeps its result per thread.
    if (const std::tm* converted = std::localtime(&now))
        local = *converted;
#else
    localtime_r(&now, &local);
#endif
    return local;
}

void SetLocalClock(std::tm (*clock)()) {
    g_clock = clock;
}

uint32_t SwapRedBlue(uint32_t color) {
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

std::string Hex6(uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFF);
    return text;
}

std::string EscapeText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool IsBlank(const std::string& text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

Colors HeadColors(Colors given, const std::string& body) {
    uint32_t value = 0;
    size_t back = body.find("BACK");
    if (back != std::string::npos) {
        if (ReadHex6(body, back + 7, value))
            return {value, value};
        return given;
    }
    size_t page = body.find("BODY BGCOLOR");
    if (page != std::string::npos && ReadHex6(body, page + 15, value))
        return {value, value};
    return given;
}

std::string UserLabel(bool hasNumber, uint32_t roomId, const std::string& number) {
    return hasNumber ? "Kiv#" + number : "ID#" + std::to_string(roomId);
}

std::string ChatTimeStamp(const std::tm& time) {
    return FormatTime("<!--(%H:%M:%S) -->", time);
}

std::string HistoryTimeStamp(const std::tm& time) {
    return FormatTime("(%H:%M:%S ) ", time);
}

std::string EnterRoomLine(const std::string& title) {
    std::string target = !title.empty() && title[0] == 'd'
                             ? (title.size() > 8 ? title.substr(8) : std::string())
                             : title;
    return std::string(kSystemHead) + "<BR><BR>Entering ChatRoom: " + kLinkOpen +
           EscapeText(target) + kGreyReopen + EscapeText(title) + kFontEnd + kLinkEnd + kHtmlEnd +
           "<BR>";
}

std::string SystemLine(const std::string& text) {
    return std::string(kSystemHead) + kGreyFont + EscapeText(text) + kFontHtmlEnd;
}

std::string BeepBody(Colors colors) {
    return std::string(kBodyOpen) + Hex6(colors.page) + kTagEnd + kBackOpen + Hex6(colors.back) +
           kFaceEnd + "Beep!" + kFontHtmlEnd;
}

std::string ChatLineHead(Colors colors, const std::string& label, const std::string& nick,
                         const std::string& timeStamp, bool ownLine, bool showNumbers) {
    const NickColor& color = NickColorOf(ownLine, colors.back);
    std::string b = Hex6(colors.back);
    std::string name = EscapeText(nick);
    std::string link = EscapeText(label);
    std::string head = std::string(kBodyOpen) + Hex6(colors.page) + kTagEnd + "<B>";
    if (showNumbers) {
        head += std::string(color.open) + b + kFaceEnd + name + ": </B>(" + kLinkOpen + link +
                color.reopen + b + kFaceEnd + link + kFontEnd + kLinkEnd + ")<B> ";
    } else if (ownLine) {
        head += std::string(color.open) + b + kFaceEnd + name + ": ";
    } else {
        // Another user's nickname links to the label.
        head += std::string(kLinkOpen) + link + color.reopen + b + kFaceEnd + color.open + b +
                kFaceEnd + name + ":</A> ";
    }
    head += std::string(Shortened(color.reopen)) + b + kFaceEnd + timeStamp + kFontHtmlEnd;
    return head;
}

namespace {

// The common form of join and leave lines: nickname, label, time stamp, then the message.
std::string UserLine(uint32_t back, const std::string& label, const std::string& nick,
                     const std::string& timeStamp, bool showNumbers, const std::string& message) {
    const NickColor& color = NickColorOf(false, back);
    std::string b = Hex6(back);
    std::string name = EscapeText(nick);
    std::string link = EscapeText(label);
    if (showNumbers)
        return std::string(kSystemHead) + kGreyFont + name + " (" + kLinkOpen + link + kBackReopen +
               b + kFaceEnd + link + kFontEnd + kLinkEnd + "): " + timeStamp + message +
               kFontHtmlEnd;
    return std::string(kSystemHead) + kLinkOpen + link + color.reopen + b + kFaceEnd + color.open +
           b + kFaceEnd + name + "</A>: " + timeStamp + message + kFontHtmlEnd;
}

} // namespace

std::string UserJoinedLine(uint32_t back, const std::string& label, const std::string& nick,
                           const std::string& timeStamp, bool showNumbers) {
    return UserLine(back, label, nick, timeStamp, showNumbers, " Has joined the ChatRoom");
}

std::string UserLeftLine(uint32_t back, const std::string& label, const std::string& nick,
                         const std::string& wentTo, const std::string& timeStamp, bool showNumbers,
                         bool domainRoom) {
    std::string message = "Has left the ChatRoom";
    if (!IsBlank(wentTo)) {
        std::string target =
            domainRoom ? (wentTo.size() > 8 ? wentTo.substr(8) : std::string()) : wentTo;
        message = "Has gone to " + std::string(kLinkOpen) + EscapeText(target) + kBackReopen +
                  Hex6(back) + kFaceEnd + EscapeText(wentTo) + kFontEnd + kLinkEnd;
    }
    return UserLine(back, label, nick, timeStamp, showNumbers, " " + message);
}

std::string FilterHtmlTags(const std::string& text, bool received) {
    const ZCFirstFont font = ZCReadFirstFont(text);
    if (!font.found)
        return std::string();
    const char* nick = received ? "0000ff" : "ff0000";
    if (received && font.back == 0x0000FFu)
        nick = "ffffff";
    else if (!received && font.back == 0xFF0000u)
        nick = "000000";
    std::string head = "<HTML>";
    if (font.page)
        head += "<BODY BGCOLOR=\"#" + Hex6(*font.page) + kTagEnd;
    head += std::string("<FONT COLOR=\"#") + nick + "\"";
    if (font.back)
        head += " BACK=\"#" + Hex6(*font.back) + "\"";
    if (!font.face.empty())
        head += " FACE=\"" + font.face + "\"";
    if (!font.size.empty())
        head += " SIZE=" + font.size;
    return head + ">";
}

} // namespace ZCChatLineHtml
