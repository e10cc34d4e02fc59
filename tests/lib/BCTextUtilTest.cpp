#include "BCTextUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(BCTextUtil, NullSafeCopyAndCompare)
{
    EXPECT_EQ(StrDupOrNull(nullptr), nullptr);
    const char* original = "x";
    std::unique_ptr<char[]> copy(StrDupOrNull(original));
    EXPECT_NE(copy.get(), original);
    EXPECT_STREQ(copy.get(), "x");

    struct Case { const char* a; const char* b; int sign; } cases[] = {
        {nullptr, nullptr, 0}, {nullptr, "a", 1}, {"a", nullptr, -1},
        {"a", "b", -1},        {"b", "a", 1},     {"a", "a", 0},
    };
    for (const Case& c : cases) {
        int r = StrCmpNullSafe(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign)
            << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
    }
}

TEST(BCTextUtil, Trimming)
{
    struct Case { std::string in; std::string trailing; std::string leading; } cases[] = {
        {"ab \r\n", "ab", "ab \r\n"},
        {"   ", "", ""},
        {"ab\t", "ab\t", "ab\t"},
        {"  \tab", "  \tab", "\tab"},
        {"", "", ""},
        {"\r\n \r", "", "\r\n \r"},
    };
    for (const Case& c : cases) {
        std::string a = c.in, b = c.in;
        EXPECT_EQ(std::string(TrimTrailingWhitespace(a.data())), c.trailing) << '"' << c.in << '"';
        EXPECT_EQ(std::string(TrimLeadingBlanks(b.data())), c.leading) << '"' << c.in << '"';
    }
    EXPECT_EQ(TrimTrailingWhitespace(nullptr), nullptr);
    EXPECT_EQ(TrimLeadingBlanks(nullptr), nullptr);
}

} // namespace
