// What a message's markup says about the font its text starts in: the values of its first FONT
// element outside any comment, and the page colour of a BODY element before it, read the way
// the rich-text library reads tags (quotes respected, names without regard to case, character
// references in values read). Each value is checked; one that does not read is left out. The
// private history builds its line heads from these values only, never from the message's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct ZCFirstFont {
    bool found = false;            // the markup has a whole FONT element outside a comment
    std::optional<uint32_t> page;  // BODY BGCOLOR, RRGGBB (also without a font)
    std::optional<uint32_t> color; // COLOR, RRGGBB
    std::optional<uint32_t> back;  // BACK, RRGGBB
    std::string face;              // FACE: 1 to 31 characters, none of '"', '<', '>', '&'
    std::string size;              // SIZE: a digit, a sign before it or not
};

ZCFirstFont ZCReadFirstFont(const std::string& html);
