// What the Vuv Irevud dialog reads from outside: the chat service's answer (passed on by the
// main program, which checks it first), the interest names of the messaging client's list and
// the category codes the banners are loaded for. An answer is read within its bytes, whole or
// not at all (a refusal leaves the places as they were), and the dialog takes exactly what the
// main program's check lets through; each place is numbered in order, its address at most 255
// characters and without NUL, and written out again it reads back the same. The category list
// starts with "General" and holds at most 100 interests in name order.
#include "FuzzCheck.h"
#include "ZCBannerAddress.h"
#include "ZCCategoryEntries.h"
#include "ZCHotPlacesResult.h"
#include "ZCHubRecords.h"

#include <cctype>
#include <cstring>
#include <memory>

namespace {

std::vector<uint8_t> Written(const std::vector<ZCHotPlaceRecord>& places, bool domains) {
    std::vector<uint8_t> bytes;
    for (const ZCHotPlaceRecord& place : places) {
        bytes.insert(bytes.end(), {0, 0});
        bytes.insert(bytes.end(), place.address.begin(), place.address.end());
        bytes.insert(bytes.end(), {0, 0, 0});
        for (int i = 0; i < (domains ? 4 : 2); ++i)
            bytes.push_back(static_cast<uint8_t>(place.userCount >> (8 * i)));
    }
    return bytes;
}

void Answer(FuzzInput& input) {
    const bool domains = input.Bool();
    // A few entries announced, or any count at all.
    const uint32_t word = input.Bool()
                              ? input.U32()
                              : ZCHotPlacesWord(static_cast<int16_t>(input.U16()), input.U8() % 8);
    const std::vector<uint8_t> data = input.Rest();
    std::unique_ptr<uint8_t[]> exact(new uint8_t[data.size() + 1]);
    if (!data.empty())
        std::memcpy(exact.get(), data.data(), data.size());

    FUZZ_CHECK(HotPlacesResultCategory(word) == static_cast<int16_t>(word & 0xFFFF) + 100);
    std::vector<ZCHotPlaceRecord> places(1);
    places[0].address = "before";
    const bool read = ReadHotPlaces(word, exact.get(), data.size(), domains, places);
    FUZZ_CHECK(read == CheckHotPlaces(word, exact.get(), data.size(), domains));
    if (!read) {
        FUZZ_CHECK(places.size() == 1 && places[0].address == "before");
        return;
    }
    FUZZ_CHECK(places.size() == HotPlacesResultCount(word));
    bool cut = false;
    for (size_t i = 0; i < places.size(); ++i) {
        FUZZ_CHECK(places[i].number == static_cast<int32_t>(i + 1));
        FUZZ_CHECK(places[i].address.size() <= ZC_MAX_HOT_PLACE_ADDRESS);
        FUZZ_CHECK(places[i].address.find('\0') == std::string::npos);
        FUZZ_CHECK(domains || places[i].userCount <= 0xFFFF);
        cut = cut || places[i].address.size() == ZC_MAX_HOT_PLACE_ADDRESS;
    }
    const std::vector<uint8_t> written = Written(places, domains);
    if (!cut)
        FUZZ_CHECK(written.size() <= data.size());
    std::vector<ZCHotPlaceRecord> again;
    FUZZ_CHECK(ReadHotPlaces(word, written.data(), written.size(), domains, again));
    FUZZ_CHECK(again.size() == places.size());
    for (size_t i = 0; i < places.size(); ++i)
        FUZZ_CHECK(again[i].address == places[i].address &&
                   again[i].userCount == places[i].userCount);
}

int Lowered(char c) {
    return std::tolower(static_cast<unsigned char>(c));
}

bool NameBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lowered(x) < Lowered(y); });
}

void Categories(FuzzInput& input) {
    const int listCount = static_cast<int16_t>(input.U16());
    std::vector<ZCInterestElement> elements;
    const size_t count = input.U8();
    for (size_t i = 0; i < count && !input.Empty(); ++i)
        elements.push_back(
            {static_cast<int>(i), static_cast<int16_t>(input.U16()), input.Text(12)});
    const std::vector<ZCCategoryEntry> entries = MakeCategoryEntries(elements, listCount);
    FUZZ_CHECK(entries.size() == 1 + std::min(elements.size(), ZC_MAX_LISTED_INTERESTS));
    FUZZ_CHECK(entries[0].name == kZCGeneralCategoryName && entries[0].image == listCount &&
               entries[0].code == ZC_GENERAL_CATEGORY);
    for (size_t i = 1; i < entries.size(); ++i) {
        const ZCCategoryEntry& entry = entries[i];
        FUZZ_CHECK(entry.image >= 0 && static_cast<size_t>(entry.image) < ZC_MAX_LISTED_INTERESTS);
        const ZCInterestElement& from = elements[static_cast<size_t>(entry.image)];
        FUZZ_CHECK(entry.name == from.name && entry.code == from.code);
        if (i > 1) {
            const ZCCategoryEntry& before = entries[i - 1];
            FUZZ_CHECK(!NameBefore(entry.name, before.name));
            if (!NameBefore(before.name, entry.name))
                FUZZ_CHECK(before.image < entry.image);
        }
    }
}

void Banners(FuzzInput& input) {
    const int code = static_cast<int32_t>(input.U32());
    const std::string frame = FrameBannerAddress(code);
    const std::string places = HotPlacesBannerAddress(code);
    const std::string frameId = "&id=" + std::to_string(code >= 100 && code <= 200 ? code : 0);
    const std::string placesId = "&id=" + std::to_string(code >= 100 ? code : 0);
    FUZZ_CHECK(frame.compare(0, 7, "http://") == 0 && places.compare(0, 7, "http://") == 0);
    FUZZ_CHECK(frame.size() > frameId.size() &&
               frame.compare(frame.size() - frameId.size(), std::string::npos, frameId) == 0);
    FUZZ_CHECK(places.size() > placesId.size() &&
               places.compare(places.size() - placesId.size(), std::string::npos, placesId) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    switch (input.U8() % 3) {
    case 0:
        Answer(input);
        break;
    case 1:
        Categories(input);
        break;
    default:
        Banners(input);
        break;
    }
    return 0;
}
