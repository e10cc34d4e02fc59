// The Vuv Irevud dialog's window-free rules: the answers it reads from the chat service, hostile
// ones included, the phases of a query on a wrapping clock, and the categories it lists.
#include "ZCCategoryEntries.h"
#include "ZCHotPlacesQuery.h"
#include "ZCHotPlacesResult.h"
#include "ZCEngineReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Found by the vector's comparison, which looks beside the record's type.
bool operator==(const ZCHotPlaceRecord& a, const ZCHotPlaceRecord& b) {
    return a.number == b.number && a.address == b.address && a.userCount == b.userCount;
}

namespace {

using Bytes = std::vector<uint8_t>;
using Places = std::vector<ZCHotPlaceRecord>;

Bytes Entry(const std::string& address, uint32_t users, bool domains) {
    // The unused values are not zero, so that nothing can take them for a NUL.
    Bytes bytes(2, 0x11);
    for (char c : address)
        bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
    bytes.push_back(0x33);
    bytes.push_back(0x44);
    for (int i = 0; i < (domains ? 4 : 2); ++i)
        bytes.push_back(static_cast<uint8_t>(users >> (8 * i)));
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(HotPlacesResult, TheWordNamesTheCategoryAndTheCount) {
    const struct {
        uint32_t word;
        int32_t category;
        uint32_t count;
    } cases[] = {
        {ZCHotPlacesWord(-1, 3), 99, 3},        {ZCHotPlacesWord(0, 0), 100, 0},
        {ZCHotPlacesWord(14, 20), 114, 20},     {0xFFFF8000u, -32668, 0xFFFF},
        {ZCHotPlacesWord(0x7FFF, 1), 32867, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HotPlacesResultCategory(c.word), c.category) << std::hex << c.word;
        EXPECT_EQ(HotPlacesResultCount(c.word), c.count) << std::hex << c.word;
    }
}

TEST(HotPlacesResult, EntriesAreReadWithinTheirBytesOrNotAtAll) {
    const std::string longAddress(300, 'x');
    const Places kept = {{7, "kept", 7}};
    const struct {
        const char* what;
        uint32_t count;
        Bytes bytes;
        bool domains;
        bool read;
        Places places;
    } cases[] = {
        {"two sites",
         2,
         Join({Entry("a.test", 5, false), Entry("b.test", 65535, false)}),
         false,
         true,
         {{1, "a.test", 5}, {2, "b.test", 65535}}},
        {"a domain with a 32-bit count",
         1,
         Entry("domain::http://c.test", 70000, true),
         true,
         true,
         {{1, "domain::http://c.test", 70000}}},
        {"no entries", 0, {}, false, true, {}},
        {"bytes after the announced entries",
         1,
         Join({Entry("a.test", 1, false), Entry("b.test", 2, false)}),
         false,
         true,
         {{1, "a.test", 1}}},
        {"an empty address", 1, Entry("", 4, false), false, true, {{1, "", 4}}},
        {"a long address is cut, the next entry still found",
         2,
         Join({Entry(longAddress, 1, false), Entry("n.test", 2, false)}),
         false,
         true,
         {{1, longAddress.substr(0, 255), 1}, {2, "n.test", 2}}},
        {"more entries announced than there are", 3,
         Join({Entry("a.test", 5, false), Entry("b.test", 6, false)}), false, false, kept},
        {"nothing where an entry is announced", 1, {}, false, false, kept},
        {"the first value cut short", 1, {0x11}, false, false, kept},
        {"an address without its NUL", 1, {0, 0, 'a', '.', 't', 'e', 's', 't'}, false, false, kept},
        {"the unused value after the address missing", 1, {0, 0, 'a', 0, 9}, false, false, kept},
        {"a count cut short", 1, {0, 0, 'a', 0, 0, 0, 5}, false, false, kept},
        {"a sites entry read with a domain's count", 1, Entry("a.test", 5, false), true, false,
         kept},
        {"the most entries a word can announce", 0xFFFF, Entry("a.test", 5, false), false, false,
         kept},
    };
    for (const auto& c : cases) {
        Places places = kept;
        const uint32_t word = ZCHotPlacesWord(-1, c.count);
        EXPECT_EQ(ReadHotPlaces(word, c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(),
                                c.domains, places),
                  c.read)
            << c.what;
        EXPECT_EQ(places, c.places) << c.what;
    }
    Places places = kept;
    EXPECT_FALSE(ReadHotPlaces(ZCHotPlacesWord(-1, 0), nullptr, 4, false, places))
        << "bytes claimed without data";
    EXPECT_EQ(places, kept);
}

TEST(HotPlacesQuery, WaitsThenAsksThenTimesOut) {
    using Step = ZCHotPlacesQuery::Step;
    for (uint32_t start : {1000u, 0xFFFFFF00u}) { // also across the clock's wrap
        ZCHotPlacesQuery query;
        EXPECT_EQ(query.OnTick(start), Step::None) << "idle";
        query.Start(start);
        EXPECT_TRUE(query.Running());
        EXPECT_EQ(query.OnTick(start + 100), Step::None);
        EXPECT_EQ(query.OnTick(start + 499), Step::None);
        EXPECT_FALSE(query.Sent());
        EXPECT_EQ(query.OnTick(start + 500), Step::Send) << start;
        EXPECT_TRUE(query.Sent());
        const uint32_t sent = start + 500;
        EXPECT_EQ(query.OnTick(sent + 100), Step::None) << "asked once";
        EXPECT_EQ(query.OnTick(sent + 29999), Step::None);
        EXPECT_EQ(query.OnTick(sent + 30000), Step::TimedOut) << start;
        EXPECT_FALSE(query.Running());
        EXPECT_EQ(query.OnTick(sent + 40000), Step::None) << "told once";
    }
    // A new start forgets the wait so far; a stop ends it.
    ZCHotPlacesQuery query;
    query.Start(0);
    query.OnTick(400);
    query.Start(400);
    EXPECT_EQ(query.OnTick(800), Step::None);
    EXPECT_EQ(query.OnTick(900), Step::Send);
    query.Stop();
    EXPECT_FALSE(query.Running());
    EXPECT_EQ(query.OnTick(60000), Step::None);
}

TEST(CategoryEntries, GeneralFirstThenAtMostAHundredByName) {
    std::vector<ZCInterestElement> elements = {
        {0, 100, "zeta"}, {1, 101, "Alpha"}, {2, 102, "beta"}, {3, 103, "alpha"}};
    std::vector<ZCCategoryEntry> entries = MakeCategoryEntries(elements, 4);
    ASSERT_EQ(entries.size(), 5u);
    const struct {
        const char* name;
        int image;
        int32_t code;
    } expected[] = {{"General", 4, 99},
                    {"Alpha", 1, 101},
                    {"alpha", 3, 103},
                    {"beta", 2, 102},
                    {"zeta", 0, 100}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].image, expected[i].image) << i;
        EXPECT_EQ(entries[i].code, expected[i].code) << i;
    }

    // Only the first hundred elements are listed; "General" keeps the image after all of them.
    std::vector<ZCInterestElement> many;
    for (int i = 0; i < 120; ++i)
        many.push_back({i, 100 + i, "I" + std::to_string(1000 - i)});
    entries = MakeCategoryEntries(many, 120);
    ASSERT_EQ(entries.size(), 101u);
    EXPECT_EQ(entries[0].image, 120);
    EXPECT_EQ(entries[1].name, "I1000");
    EXPECT_EQ(entries[100].name, "I999");
    for (const ZCCategoryEntry& entry : entries)
        EXPECT_NE(entry.name, "I900") << "element 100 is not listed";

    entries = MakeCategoryEntries({}, 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].code, 99);
}

} // namespace
