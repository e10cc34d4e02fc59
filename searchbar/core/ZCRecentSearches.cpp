#include "ZCRecentSearches.h"

#include <cstring>

std::string FieldText(const char* text) {
    if (!text)
        return std::string();
    // Never read past the limit: the host's text need not end where the field does.
    const void* end = std::memchr(text, '\0', kZCSearchTextLimit);
    return std::string(text, end ? static_cast<const char*>(end) - text : kZCSearchTextLimit);
}

std::vector<std::string> ReadRecentSearches(const ZCRecentSearchesLayout* recent) {
    std::vector<std::string> texts;
    if (!recent || !recent->items || recent->count < 1)
        return texts;
    for (int32_t i = 0; i < recent->count; ++i) {
        if (recent->items[i])
            texts.push_back(FieldText(recent->items[i]));
    }
    return texts;
}
