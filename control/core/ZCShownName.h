// What the program shows of the names and places other users choose: a text as the own
// dialogs would have let it be typed, so that no peer's name can start a line with blanks,
// push its own line's head out of the view or draw as another's. Only what is drawn changes:
// links, records, comparisons and what is sent back keep the text as it came.
#pragma once

#include <cstddef>
#include <string>

// The longest nickname the own dialogs take.
constexpr int ZC_OWN_NICKNAME_CHARS = 32;
// An empty nickname's stand-in. Its dashes are characters the dialogs remove from a name, so
// no shown nickname can read as it.
constexpr char ZC_NO_NICKNAME_SHOWN[] = "\x97no nickname\x97";
// What ends a nickname shown cut.
constexpr char ZC_NICKNAME_CUT[] = "...";

// Blanks at both ends removed, each run of blanks, tabs and non-breaking blanks one blank, the
// dialogs' control characters and the characters that draw nothing (soft hyphen, DEL, the
// code page's unassigned bytes) removed.
std::string ZCShownText(const std::string& text);
// ZCShownText at most ZC_OWN_NICKNAME_CHARS characters long (a longer one cut, ending in
// ZC_NICKNAME_CUT); ZC_NO_NICKNAME_SHOWN when nothing is left.
std::string ZCShownNickname(const std::string& nickname);
