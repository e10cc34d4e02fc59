// What a link clicked, pressed or pointed at in a chat view stands for: a user of the room
// (by room id or messaging number), a mail address or a web address. The rich-text library
// reports a link as its text and a flags word; these rules need no window.
#pragma once

#include <cstdint>
#include <string>

// The link record's flags (the library's QELLINK_* values).
enum : uint32_t {
    ZC_LINK_OPEN = 0x01,
    ZC_LINK_TIP_TEXT = 0x02,
    ZC_LINK_TIP_SHOW = 0x20,
    ZC_LINK_PRESS = 0x100,
    ZC_LINK_MENU = 0x200,
    ZC_LINK_DOUBLE_CLICK = 0x400,
    ZC_LINK_HANDLED = 0x8000,
};

enum class ZCChatLinkKind {
    None,    // a user link whose number does not read, or an address with a control
             // character: nothing happens
    User,    // "kiv#..." or "id#..."
    Mail,    // the first '@' before the first '.', and a mail address (IsMailAddress)
    Address, // anything else
};

// A chat frame writes a mail address in lower case; a private chat keeps it as written.
enum class ZCMailCase { Lowered, AsWritten };

struct ZCChatLinkTarget {
    ZCChatLinkKind kind = ZCChatLinkKind::None;
    uint32_t userId = 0; // User: the room id, or 0
    uint32_t number = 0; // User: the messaging number, or 0
    std::string text;    // Mail: the address without "mailto:"; Address: as given
};

// A character below 0x20, or DEL. Only a user link may hold one (the line feed of its tooltip
// form); an address with one is no link, since a reader of it could act on one of its lines.
bool ZCHasControlCharacter(const std::string& text);
// The part of the record's text after its first line feed (the whole text without one).
std::string ZCChatLinkText(const std::string& recordText);
// The one reading of a link for the chat views and the private chats.
ZCChatLinkTarget ZCClassifyChatLink(const std::string& recordText, ZCMailCase mailCase);
// A press or a double click is left to the library; the other flags are acted on.
inline bool ZCChatLinkActs(uint32_t flags) {
    return (flags & (ZC_LINK_PRESS | ZC_LINK_DOUBLE_CLICK)) == 0;
}
// A mail or web address opens on a click only: pointing at it or asking for its menu opens
// nothing. The chat views and the private chats keep this one rule.
inline bool ZCChatLinkOpensAddress(uint32_t flags) {
    return ZCChatLinkActs(flags) && (flags & ZC_LINK_OPEN) != 0;
}
// The tooltip text of a user link ("Kiv xxx \n..." or "ID zzz ..."), "" for another text.
std::string ZCUserLinkTipText(const std::string& recordText);
