// The window-free rules of the user dialogs and the hover popup: which part of a list row the
// mouse is over and what the popup says there, how the own-information dialog compares with and
// writes the room's own information, and which setting switches each note off.
#pragma once

#include "ZCChatUser.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BCPropertyContainer;

// Regions of a list row under the mouse: the interest slots are 0 to 3.
enum : int32_t {
    ZC_HOVER_NONE = -1,
    ZC_HOVER_DESCRIPTION = 4,
    ZC_HOVER_NICKNAME = 5,
};
constexpr int32_t ZC_HOVER_SLOT_WIDTH = 17;
constexpr size_t ZC_HOVER_MAX_LINES = 10;

// Interest categories the popup names (100 to 299).
bool ZCIsHoverCategory(int16_t category);
// The region of point x of a row whose left edge is rowLeft, with the widths of the nickname,
// number and interest columns; an interest slot counts only for a named category.
int32_t ZCHoverRegion(int32_t x, int32_t rowLeft, const int32_t widths[3],
                      const int16_t categories[ZC_INTEREST_SLOTS]);
// "name - text".
std::string ZCInterestHoverText(const std::string& name, const std::string& text);
// The popup's lines over a user's nickname: who, the public message, the interests (at most
// ZC_HOVER_MAX_LINES). nameOf gives an interest's name from its category.
std::vector<std::string> ZCHoverLines(const ZCUserFields& user,
                                      const std::function<std::string(int16_t)>& nameOf);
// The lines joined by line feeds.
std::string ZCJoinLines(const std::vector<std::string>& lines);

// What the own-information dialog shows and edits.
struct ZCOwnInfoEdit {
    std::string nickname;
    std::string description;
    int statusIndex = 0; // Online, Invisible, Away, Occupied, Free For Games
    int loginChoice = 0; // 0 with the messaging number, 1 anonymously
    bool showWhereWent = true;
    int16_t codes[ZC_INTEREST_SLOTS] = {ZC_NO_INTEREST, ZC_NO_INTEREST, ZC_NO_INTEREST,
                                        ZC_NO_INTEREST};
    std::string keywords[ZC_INTEREST_SLOTS];
};

// The dialog's start from the own user: texts without control characters, Offline shown as
// Online, anonymous as the login choice 1.
ZCOwnInfoEdit ZCOwnInfoFromUser(const ZCUserFields& user);
// The nickname trimmed of blanks and without the service's names; false when nothing is left.
bool ZCPrepareNickname(std::string& nickname);
// The dialog's values as OK stores them: single ampersands doubled in both texts.
void ZCDoubleOwnInfoAmpersands(ZCOwnInfoEdit& edit);
// Whether the values differ from what the set holds.
bool ZCOwnInfoChanged(BCPropertyContainer& set, const ZCOwnInfoEdit& edit);
// Writes the values into the set.
void ZCWriteOwnInfo(BCPropertyContainer& set, const ZCOwnInfoEdit& edit);

// The main setting that switches the note with that text off; null for a text with no note.
const char* ZCNoteSetting(uint32_t textId);
