// The one rule for what the messaging client is asked to write mail to: the chat views apply it
// to a link from another user before they send ZCD_MAIL_TO, and the hub again to the record.
#pragma once

#include "ZCBrowserAddress.h"

#include <cstddef>
#include <string>

// "mailto:" or not (without regard to case), then only an address: a local part of letters,
// digits, '.', '-', '_' and '+' (no '.' first, last or twice in a row), one '@', and a domain
// of labels of letters, digits and '-' joined by single dots. Nothing a mail program reads as
// more than an address (headers after '?', recipients after '&' or ',', escapes, names in
// quotes or angle brackets) and no address with a scheme or a share passes for mail.
namespace zcmail {

inline bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
inline bool IsLocalCharacter(char c) {
    return IsLetterOrDigit(c) || c == '-' || c == '_' || c == '+';
}
inline bool IsLabelCharacter(char c) {
    return IsLetterOrDigit(c) || c == '-';
}

// text[first, last) is parts of those characters joined by single dots, none of them empty.
template <class Allowed>
bool IsDotted(const std::string& text, size_t first, size_t last, Allowed allowed) {
    if (first >= last)
        return false;
    bool afterDot = true;
    for (size_t i = first; i < last; ++i) {
        if (text[i] == '.') {
            if (afterDot)
                return false;
            afterDot = true;
        } else if (allowed(text[i])) {
            afterDot = false;
        } else {
            return false;
        }
    }
    return !afterDot;
}

} // namespace zcmail

inline bool IsMailAddress(const std::string& text) {
    const size_t from = HasPrefixNoCase(text, "mailto:") ? 7 : 0;
    const size_t at = text.find('@', from);
    return at != std::string::npos && zcmail::IsDotted(text, from, at, zcmail::IsLocalCharacter) &&
           zcmail::IsDotted(text, at + 1, text.size(), zcmail::IsLabelCharacter);
}
