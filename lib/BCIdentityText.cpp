#include "BCIdentityText.h"

#include <algorithm>
#include <cctype>

namespace {

// FilterNickname works on a copy of at most this many characters.
constexpr size_t kMaxFilteredChars = 255;

bool IsControlChar(unsigned char c) {
    return (c >= 0x01 && c <= 0x1F) || c == 0x80 || c == 0x8E || (c >= 0x91 && c <= 0x9C) ||
           (c >= 0x9E && c <= 0xA0);
}

// The position of word in text without regard to case, or npos.
size_t FindWithoutCase(const std::string& text, const std::string& word) {
    auto lower = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    auto found = std::search(text.begin(), text.end(), word.begin(), word.end(), lower);
    return found == text.end() ? std::string::npos : static_cast<size_t>(found - text.begin());
}

void RemoveEvery(std::string& text, const std::string& word) {
    for (size_t at = FindWithoutCase(text, word); at != std::string::npos;
         at = FindWithoutCase(text, word))
        text.erase(at, word.size());
}

} // namespace

bool StripControlChars(std::string& text) {
    const size_t before = text.size();
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return IsControlChar(static_cast<unsigned char>(c)); }),
               text.end());
    return text.size() != before;
}

std::string FilterNickname(const std::string& text) {
    std::string filtered = text.substr(0, kMaxFilteredChars);
    RemoveEvery(filtered, "kiv");
    RemoveEvery(filtered, "velmorane");
    return filtered;
}

std::string DoubleAmpersands(const std::string& text) {
    std::string doubled = text;
    size_t at = doubled.find('&');
    while (at != std::string::npos) {
        if (at + 1 < doubled.size() && doubled[at + 1] == '&') {
            at = doubled.find('&', at + 3);
            continue;
        }
        // Looked at again: now a pair.
        doubled.insert(at, 1, '&');
    }
    return doubled;
}
