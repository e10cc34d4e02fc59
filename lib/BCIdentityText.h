// The text rules of a user's identity that every dialog which edits one keeps alike: the main
// program's login dialog, the chat frames' own-information dialog and the Preferences.
#pragma once

#include <string>

// Removes the characters that must not reach a nickname or a public message: 0x01 to 0x1F,
// 0x80, 0x8E, 0x91 to 0x9C and 0x9E to 0xA0. True when it removed any.
bool StripControlChars(std::string& text);
// The nickname without the service's own names: on at most its first 255 characters, every
// "kiv" is removed (without regard to case), the search starting again after each removal, then
// every "velmorane" the same way.
std::string FilterNickname(const std::string& text);
// Each "&" on its own doubled so that it shows literally; a pair "&&" stays, and the search goes
// on from the third character after its first "&".
std::string DoubleAmpersands(const std::string& text);
