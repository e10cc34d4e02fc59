#include "KivClientConfig.h"

#include <cerrno>
#include <cstdlib>

uint32_t ParseNumber(const std::string& text, uint32_t fallback) {
    size_t start = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (start == std::string::npos)
        return fallback;
    std::string digits = text.substr(start, end - start + 1);
    if (digits[0] == '-' || digits[0] == '+')
        return fallback;
    char* rest = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(digits.c_str(), &rest, 0);
    if (errno != 0 || *rest != '\0' || value > UINT32_MAX)
        return fallback;
    return static_cast<uint32_t>(value);
}

namespace {

template <class Each> void ForEachEntry(const std::string& text, Each each) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        each(text.substr(start, comma - start));
        start = comma + 1;
    }
}

constexpr uint32_t kNotANumber = UINT32_MAX;

} // namespace

std::vector<uint32_t> ParseNumberList(const std::string& text) {
    std::vector<uint32_t> numbers;
    ForEachEntry(text, [&](const std::string& entry) {
        uint32_t number = ParseNumber(entry, kNotANumber);
        if (number != kNotANumber)
            numbers.push_back(number);
    });
    return numbers;
}

std::map<uint32_t, size_t> ParseCutList(const std::string& text) {
    std::map<uint32_t, size_t> cuts;
    ForEachEntry(text, [&](const std::string& entry) {
        size_t colon = entry.find(':');
        if (colon == std::string::npos)
            return;
        uint32_t code = ParseNumber(entry.substr(0, colon), kNotANumber);
        uint32_t length = ParseNumber(entry.substr(colon + 1), kNotANumber);
        if (code != kNotANumber && length != kNotANumber)
            cuts[code] = length;
    });
    return cuts;
}
