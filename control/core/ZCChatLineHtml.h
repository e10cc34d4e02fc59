// The HTML of the chat views' lines, without any window: the fixed pieces, the colour rules and
// the formats of every line kind, the time stamps, and the private history's line head. The
// chat line renderer and the history view append what these build.
//
// Colours here are RRGGBB values (as written in the chat text), not COLORREFs. Texts that come
// from other users (nicknames, labels, room titles, where a user went) are escaped here; a
// message body is the sender's own HTML and is appended unchanged by the callers.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace ZCChatLineHtml {

// A COLORREF (0x00BBGGRR) in RRGGBB order, and back: bytes 0 and 2 swapped.
uint32_t SwapRedBlue(uint32_t color);
// "%06X".
std::string Hex6(uint32_t rgb);
// '<', '>', '&' and '"' as references, so that a text stays text (also inside an attribute).
std::string EscapeText(const std::string& text);
// Only blanks (spaces, tabs, line ends) or nothing.
bool IsBlank(const std::string& text);

// The page colour P and the text background B of a line.
struct Colors {
    uint32_t page;
    uint32_t back;
};
// A chat line's colours from its body, read as the private head reads them (ZCReadFirstFont):
// the back colour of its first font outside a comment, else the page colour before it, becomes
// both; without either (or with one that does not read) the given colours stay.
Colors HeadColors(Colors given, const std::string& body);

// Relative luminance of an RRGGBB colour, and the contrast ratio of two, as the web's
// accessibility rules define them (from 1 to 21).
double RelativeLuminance(uint32_t rgb);
double ContrastRatio(uint32_t first, uint32_t second);
// The least contrast a nickname keeps against its back colour.
constexpr double kNicknameContrast = 3.0;
// A nickname's colour on the back colour: an own line's red, another user's blue, or where
// that contrasts less than kNicknameContrast with it, black or white, whichever contrasts more.
uint32_t NicknameColor(bool ownLine, uint32_t back);

// The local time now, from the clock a test may fix (null: the system's again).
std::tm LocalNow();
void SetLocalClock(std::tm (*clock)());

// "ID#<id>" for a user without a messaging number, else "Kiv#<number>".
std::string UserLabel(bool hasNumber, uint32_t roomId, const std::string& number);
// "<!--(%H:%M:%S) -->", the time stamp of the chat views' lines.
std::string ChatTimeStamp(const std::tm& time);
// "(%H:%M:%S ) ", the time stamp of the private history's lines.
std::string HistoryTimeStamp(const std::tm& time);

// The line that greets the own user entering a room (after its "<BR>"; "domain::" titles link
// to the address). The renderer writes an empty line before and after it.
std::string EnterRoomLine(const std::string& title);
// A system line's HTML (after its "<BR>"): the text in grey.
std::string SystemLine(const std::string& text);
// The body of a beep.
std::string BeepBody(Colors colors);
// The head of a chat line (after its "<BR>"): the sender's nickname in the colour of an own or
// another user's line, a link to the label, the time stamp. colors: HeadColors of the body.
std::string ChatLineHead(Colors colors, const std::string& label, const std::string& nick,
                         const std::string& timeStamp, bool ownLine, bool showNumbers);
// A user's join and leave lines (after their "<BR>"); back is B.
std::string UserJoinedLine(uint32_t back, const std::string& label, const std::string& nick,
                           const std::string& timeStamp, bool showNumbers);
// wentTo empty or blank: "Has left the ChatRoom"; else "Has gone to" with a link to it (in the
// domain room without its first 8 characters, the "domain::").
std::string UserLeftLine(uint32_t back, const std::string& label, const std::string& nick,
                         const std::string& wentTo, const std::string& timeStamp, bool showNumbers,
                         bool domainRoom);

// The head of a private history line, built from what ZCReadFirstFont reads of the message
// text: "<HTML>", the BODY with its page colour, and a FONT of the nickname's colour with the
// text's back colour, face and size; "" when the text has no FONT element. Nothing of the text
// itself goes in. received: the message came from the other user. viewBack: the history's own
// back colour, which the nickname stands on when the text gives no back colour; the nickname's
// colour keeps kNicknameContrast against the one it stands on.
std::string FilterHtmlTags(const std::string& text, bool received, uint32_t viewBack);

} // namespace ZCChatLineHtml
