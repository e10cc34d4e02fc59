#include "BCTextFit.h"

#include <cstring>
#include <string>

namespace {

constexpr char kDots[] = "...";
constexpr size_t kDotCount = sizeof kDots - 1;

} // namespace

bool BCFitTextToWidth(char* text, size_t bufferSize, int width, const BCTextMeasure& measure) {
    if (!text || bufferSize == 0)
        return false;
    size_t length = strnlen(text, bufferSize);
    if (length == bufferSize)
        return false; // not a text of this buffer
    int limit = width - 4;
    if (length < 2 || measure(text, length) <= limit)
        return false;
    // The longest rest that fits with the dots. Widths grow with the length, so the search
    // finds what removing one character at a time from the end would.
    size_t fitting = 0;
    size_t low = 1;
    size_t high = length - 1;
    if (bufferSize < kDotCount + 1)
        return false;
    size_t room = bufferSize - kDotCount - 1;
    if (high > room)
        high = room;
    std::string candidate;
    while (low <= high) {
        size_t keep = low + (high - low) / 2;
        candidate.assign(text, keep).append(kDots);
        if (measure(candidate.c_str(), candidate.size()) <= limit) {
            fitting = keep;
            low = keep + 1;
        } else {
            high = keep - 1;
        }
    }
    if (fitting == 0)
        return false;
    std::memcpy(text + fitting, kDots, kDotCount + 1);
    return true;
}
