// The history pane of a private chat: a chat view whose lines are the conversation's messages,
// each headed by the nickname in the colour of its side and a time stamp.
#pragma once

#include "ZCQelWindow.h"

#include <cstdint>
#include <string>

class ZCMessageEnvelope;

class ZCChatHistoryView : public ZCQelWindow {
public:
    // Appends the envelope's message as a line (nothing for 'Co', 'Cc', 'RD', 'SI', 'AI' or no
    // message) in one append: a line break first when breakFirst, the head of the message
    // text, the nickname of the envelope's peer (as the caller read it), " : ", the time
    // stamp, and the message text itself.
    void AddChatLine(const ZCMessageEnvelope& envelope, bool breakFirst,
                     const std::string& peerNick);
    // Whether AddChatLine writes a line for the envelope.
    static bool IsShown(const ZCMessageEnvelope& envelope);
    // The head of a line of the message text and kind (ZENV_RECEIVED: the other user's) in a
    // history of that back colour (a COLORREF).
    static void FilterHtmlTags(std::string& head, const std::string& text, uint32_t kind,
                               COLORREF viewBack = 0xFFFFFF);
};
