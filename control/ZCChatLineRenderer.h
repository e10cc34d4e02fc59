// The chat views' lines: each room's activity appended to its view as HTML. The input view's
// window colour and the settings ("QelFonttextBkColor", "ShowSysMessage", the font and view
// settings) decide the colours; what other users wrote (nicknames, labels, titles, where they
// went) goes in as text, a message body as the sender's own HTML.
#pragma once

#include <cstdint>
#include <string>

class ZCQelWindow;

// What the renderer needs of the frame it writes for: a join raises the frame's shown user
// count of the room, a leave lowers it.
class ZIChatLineFrame {
public:
    virtual void AddShownUserCount(uint32_t room, int32_t delta) = 0;

protected:
    ~ZIChatLineFrame() = default;
};

namespace ZCChatLineRenderer {

// A COLORREF in RRGGBB order.
uint32_t SwapRedBlue(uint32_t color);
// "<!--(%H:%M:%S) -->" of the local time now.
std::string TimeStamp();

// The greeting of the own user entering the room of the title.
void AddEnterRoomLine(ZCQelWindow& view, const std::string& title);
// A line of grey text, such as "Bob is now known as Rob".
void AddSystemLine(ZCQelWindow& view, const std::string& text);
// The body of a beep line on the input view's page colour.
std::string FormatBeepLine(ZCQelWindow& input);
// A chat line: its head, then the sender's body, in one append, so that nothing of the body
// begins a line of the view (its breaks break the line). label: "ID#n" or "Kiv#n"; timeStamp:
// TimeStamp(); showNumbers: the setting "ViewUINOrID".
void AddChatLine(ZCQelWindow& input, ZCQelWindow& view, const std::string& label,
                 const std::string& body, const std::string& nick, const std::string& timeStamp,
                 bool ownLine, bool showNumbers);
// room: ZX_SITE_ROOM or ZX_DOMAIN_ROOM.
void AddUserJoinedLine(ZCQelWindow& view, const std::string& label, const std::string& nick,
                       ZIChatLineFrame& frame, bool showNumbers, uint32_t room);
// goneToLength: the length of the user's stored gone-to text; a text of blanks counts as none.
void AddUserLeftLine(ZCQelWindow& view, const std::string& label, const std::string& nick,
                     const std::string& wentTo, ZIChatLineFrame& frame, bool showNumbers,
                     uint32_t goneToLength, uint32_t room);

// The input view takes the font, colour, magnification, Enter and smiley settings; a chat view
// the magnification and smileys.
void ApplyInputViewPrefs(ZCQelWindow& input);
void ApplyDisplayViewPrefs(ZCQelWindow& view);

} // namespace ZCChatLineRenderer
