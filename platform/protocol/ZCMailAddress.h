// The one rule for what the messaging client is asked to write mail to: the chat views apply it
// to a link from another user before they send ZCD_MAIL_TO, and the hub again to the record.
#pragma once

#include "ZCBrowserAddress.h"

#include <cstddef>
#include <string>

// "mailto:" or not (without regard to case), then a local part, one '@' and a domain, with no
// '/', '\\', ':', blank or control character: so no address with a scheme (a browser's, a
// file's, a script's) and no share passes for mail.
inline bool IsMailAddress(const std::string& text) {
    const size_t from = HasPrefixNoCase(text, "mailto:") ? 7 : 0;
    size_t at = std::string::npos;
    for (size_t i = from; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            return false;
        if (c == '@') {
            if (at != std::string::npos)
                return false;
            at = i;
        }
    }
    return at != std::string::npos && at > from && at + 1 < text.size();
}
