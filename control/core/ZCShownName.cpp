#include "ZCShownName.h"

#include "BCIdentityText.h"

#include <algorithm>
#include <cstring>

namespace {

bool ShowsAsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == 0xA0;
}

// Besides the dialogs' control characters, NUL and what the view draws as nothing at all: a
// name with one of them inside would read as the name without it.
bool DrawsNothing(unsigned char c) {
    return c == 0x00 || c == 0x7F || c == 0xAD || c == 0x81 || c == 0x8D || c == 0x8F ||
           c == 0x90 || c == 0x9D;
}

} // namespace

std::string ZCShownText(const std::string& text) {
    std::string kept = text;
    // Blanks of every kind become one first: the dialogs' rule would remove a 0xA0 outright.
    std::replace_if(
        kept.begin(), kept.end(),
        [](char c) { return ShowsAsBlank(static_cast<unsigned char>(c)); }, ' ');
    StripControlChars(kept);
    std::string shown;
    shown.reserve(kept.size());
    bool blank = false;
    for (char c : kept) {
        if (c == ' ') {
            blank = !shown.empty();
            continue;
        }
        if (DrawsNothing(static_cast<unsigned char>(c)))
            continue;
        if (blank)
            shown += ' ';
        blank = false;
        shown += c;
    }
    return shown;
}

std::string ZCShownNickname(const std::string& nickname) {
    std::string shown = ZCShownText(nickname);
    if (shown.empty())
        return ZC_NO_NICKNAME_SHOWN;
    const size_t most = static_cast<size_t>(ZC_OWN_NICKNAME_CHARS);
    if (shown.size() > most) {
        shown.resize(most - std::strlen(ZC_NICKNAME_CUT));
        while (!shown.empty() && shown.back() == ' ')
            shown.pop_back();
        shown += ZC_NICKNAME_CUT;
    }
    return shown;
}
