#include "ZCCategoryEntries.h"

#include <algorithm>
#include <cctype>

namespace {

bool NameBefore(const ZCInterestElement& a, const ZCInterestElement& b) {
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) {
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                        });
}

} // namespace

std::vector<ZCCategoryEntry> MakeCategoryEntries(const std::vector<ZCInterestElement>& elements,
                                                 int listCount) {
    std::vector<ZCInterestElement> listed(
        elements.begin(), elements.begin() + std::min(elements.size(), ZC_MAX_LISTED_INTERESTS));
    std::stable_sort(listed.begin(), listed.end(), NameBefore);
    std::vector<ZCCategoryEntry> entries;
    entries.push_back({kZCGeneralCategoryName, listCount, ZC_GENERAL_CATEGORY});
    for (const ZCInterestElement& element : listed)
        entries.push_back({element.name, element.index, element.code});
    return entries;
}
