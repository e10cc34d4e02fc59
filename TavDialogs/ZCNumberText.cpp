#include "ZCNumberText.h"

#include <algorithm>

bool NumberInRange(const std::string& text, int32_t min, int32_t max, int32_t* value) {
    if (text.empty())
        return false;
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        // Past the range already: the digits that follow only make it larger.
        if (number > max)
            return false;
    }
    if (number < min)
        return false;
    if (value)
        *value = static_cast<int32_t>(number);
    return true;
}

bool SteppedNumber(const std::string& text, int32_t delta, int32_t min, int32_t max,
                   int32_t* value) {
    int32_t number = 0;
    if (!NumberInRange(text, min, max, &number))
        return false;
    const int64_t stepped = static_cast<int64_t>(number) - delta;
    if (value)
        *value = static_cast<int32_t>(std::clamp<int64_t>(stepped, min, max));
    return true;
}
