// The one rule for what the main program types into a browser or has the client open: the
// hub applies it to every address it is asked to open (ZM_NAVIGATE, ZM_OPEN_LINK), and the chat
// frame control applies it again to an address from another user before it asks.
#pragma once

#include <cstddef>
#include <string>

// Whether the text begins with the prefix (written in lower case), without regard to case.
inline bool HasPrefixNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] && i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return !prefix[i];
}

// "http://", "https://" or "ftp://" first, without regard to case, and no control character
// (a line of the address could pass for the whole). Anything else (a program, a file, a
// script, a share) is never started for a link.
inline bool IsBrowserAddress(const std::string& address) {
    for (char c : address) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    }
    static const char* const kSchemes[] = {"http://", "https://", "ftp://"};
    for (const char* scheme : kSchemes) {
        if (HasPrefixNoCase(address, scheme))
            return true;
    }
    return false;
}
