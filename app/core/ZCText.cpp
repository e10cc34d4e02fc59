#include "ZCText.h"

namespace {
constexpr char kBlanks[] = " \t";
}

std::string TrimBlanks(const std::string& text) {
    size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(kBlanks);
    return text.substr(begin, end - begin + 1);
}

std::string TrimTrailingBlanks(const std::string& text) {
    size_t end = text.find_last_not_of(kBlanks);
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
