// The window-free rules of the private chat window: its caption, the lines it writes when a
// user leaves, and its saved placement. Its links read as a chat view's (ZCChatLink.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZCPrivateChatText {

// The format with each "%s" and "%u" replaced by the next argument in turn; "%%" is "%".
// Arguments are never read as formats.
std::string Format(const std::string& format, const std::vector<std::string>& arguments);

// "Personal Chat With <nick> " and, for a peer with a messaging number, "Kiv#<number>"
// (the two formats of the string table).
std::string Caption(const std::string& withFormat, const std::string& numberFormat,
                    const std::string& nickname, bool anonymous, uint32_t number);

// The grey line that ends a conversation, from a text of the string table: the user's
// nickname and the room it moved to go in escaped, so that neither can add markup. The text's
// line begins with a "<BR>" (the text's own leading one), before its font: the view begins a
// line only with the break that begins an append.
std::string GoneLine(const std::string& format, const std::string& nickname,
                     const std::string& room);

// A gone-to text of blanks only names no room.
bool NamesARoom(const std::string& goneTo);

// "Whisper_WndPos" and "Whisper_WndSize": the low 16 bits x (width), the high 16 bits y
// (height), both unsigned.
struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
};
Placement UnpackPlacement(uint32_t position, uint32_t size);
uint32_t PackPosition(int left, int top);
uint32_t PackSize(int width, int height);
// A window whose left or top edge is this far out is moved to the screen's origin.
constexpr int kOffScreen = 0x7FFF;

} // namespace ZCPrivateChatText
