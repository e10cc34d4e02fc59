// The categories the Vuv Irevud dialog lists: "General" (every user) first, then the interests
// of the messaging client's list. Window-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The category of every user; the name of the first entry.
constexpr int32_t ZC_GENERAL_CATEGORY = 99;
constexpr char kZCGeneralCategoryName[] = "General";
// At most this many interests are listed after "General".
constexpr size_t ZC_MAX_LISTED_INTERESTS = 100;

struct ZCCategoryEntry {
    std::string name;
    int image = -1;
    int32_t code = 0;
};

// One element of the interest list: its index there (which is also its image), code and name.
struct ZCInterestElement {
    int index = 0;
    int32_t code = 0;
    std::string name;
};

// "General" with the image after the list's images (the list's element count), then the first
// ZC_MAX_LISTED_INTERESTS of the elements given, by name without regard to case; elements of
// one name keep their order.
std::vector<ZCCategoryEntry> MakeCategoryEntries(const std::vector<ZCInterestElement>& elements,
                                                 int listCount);
