#include "ZCChatLineHtml.h"

#include "ZCFirstFont.h"
#include "ZCShownName.h"

#include <algorithm>
#include <cmath>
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

const NickColor& NickColorOf(bool ownLine, uint32_t back) {
    switch (NicknameColor(ownLine, back)) {
    case 0x000000:
        return kBlack;
    case 0xFFFFFF:
        return kWhite;
    default:
        return ownLine ? kRed : kBlue;
    }
}

// The reopen piece without its first two characters: it starts with "</FONT>".
const char* Shortened(const char* reopen) {
    return reopen + 2;
}

// A private head writes its nickname's colour in lower case.
std::string LowerHex6(uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "%06x", rgb & 0xFFFFFF);
    return text;
}

std::string FormatTime(const char* format, const std::tm& time) {
    char text[32];
    size_t n = std::strftime(text, sizeof text, format, &time);
    return std::string(text, n);
}

std::tm (*g_clock)() = nullptr;

} // namespace

double RelativeLuminance(uint32_t rgb) {
    auto channel = [](uint32_t value) {
        const double c = static_cast<double>(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double ContrastRatio(uint32_t first, uint32_t second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

uint32_t NicknameColor(bool ownLine, uint32_t back) {
    const uint32_t color = ownLine ? 0xFF0000 : 0x0000FF;
    if (ContrastRatio(color, back) >= kNicknameContrast)
        return color;
    return ContrastRatio(0x000000, back) >= ContrastRatio(0xFFFFFF, back) ? 0x000000 : 0xFFFFFF;
}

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
    const ZCFirstFont font = ZCReadFirstFont(body);
    if (font.back)
        return {*font.back, *font.back};
    if (font.page)
        return {*font.page, *font.page};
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
    return std::string(kSystemHead) + "Entering ChatRoom: " + kLinkOpen + EscapeText(target) +
           kGreyReopen + EscapeText(title) + kFontEnd + kLinkEnd + kHtmlEnd;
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
    std::string name = EscapeText(ZCShownNickname(nick));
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
    std::string name = EscapeText(ZCShownNickname(nick));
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
                  Hex6(back) + kFaceEnd + EscapeText(ZCShownText(wentTo)) + kFontEnd + kLinkEnd;
    }
    return UserLine(back, label, nick, timeStamp, showNumbers, " " + message);
}

std::string FilterHtmlTags(const std::string& text, bool received, uint32_t viewBack) {
    const ZCFirstFont font = ZCReadFirstFont(text);
    if (!font.found)
        return std::string();
    // Without a back colour of its own the nickname stands on the view's.
    const uint32_t nick = NicknameColor(!received, font.back ? *font.back : viewBack);
    std::string head = "<HTML>";
    if (font.page)
        head += "<BODY BGCOLOR=\"#" + Hex6(*font.page) + kTagEnd;
    head += "<FONT COLOR=\"#" + LowerHex6(nick) + "\"";
    if (font.back)
        head += " BACK=\"#" + Hex6(*font.back) + "\"";
    if (!font.face.empty())
        head += " FACE=\"" + font.face + "\"";
    if (!font.size.empty())
        head += " SIZE=" + font.size;
    return head + ">";
}

} // namespace ZCChatLineHtml
