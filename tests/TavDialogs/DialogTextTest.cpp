// The dialogs module's window-free helpers: texts, packing, field checks and shortening a text to
// a width.
#include "BCFieldUtil.h"
#include "BCTextFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string Show(const char* text) {
    return text ? std::string("\"") + text + "\"" : std::string("null");
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(DialogText, CopiesAndComparisons) {
    std::unique_ptr<char[]> number(IntToNewText(-42));
    EXPECT_STREQ(number.get(), "-42");

    struct CopyCase {
        const char* text;
        bool copied;
    } copies[] = {{nullptr, false}, {"N\\A", false}, {"n\\a", true}, {"N\\A ", true}, {"", true}};
    for (const CopyCase& c : copies) {
        std::unique_ptr<char[]> copy(StrDupUnlessNA(c.text));
        EXPECT_EQ(copy != nullptr, c.copied) << Show(c.text);
        if (copy) {
            EXPECT_STREQ(copy.get(), c.text);
        }
    }

    struct CompareCase {
        const char* a;
        const char* b;
        int plain;
        int folded;
    } compares[] = {
        {"abc", "abd", -1, -1}, {"ABC", "abc", -1, 0},    {"abc", "ABD", 1, -1},
        {nullptr, "a", -1, -1}, {"a", nullptr, 1, 1},     {nullptr, nullptr, 0, 0},
        {"", nullptr, 0, 1},    {"Zeta", "alpha", -1, 1}, {"ab", "abc", -1, -1},
    };
    for (const CompareCase& c : compares) {
        EXPECT_EQ(Sign(StrCmpPlain(c.a, c.b)), c.plain) << Show(c.a) << " " << Show(c.b);
        EXPECT_EQ(Sign(StrICmpNullSafe(c.a, c.b)), c.folded) << Show(c.a) << " " << Show(c.b);
    }
}

TEST(DialogText, CopiesIntoBoundedBuffers) {
    struct UntilCase {
        const char* source;
        char delimiter;
        size_t size;
        size_t position;
        const char* copy;
    } untils[] = {
        {"key=value", '=', 16, 3, "key"}, {"no delimiter", ';', 32, 12, "no delimiter"},
        {"longer=x", '=', 4, 6, "lon"},   {"=first", '=', 8, 0, ""},
        {nullptr, '=', 8, 0, ""},         {"a=b", '\0', 8, 3, "a=b"},
    };
    for (const UntilCase& c : untils) {
        char buffer[40];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(CopyUntilChar(c.source, buffer, c.delimiter, c.size), c.position)
            << Show(c.source);
        EXPECT_STREQ(buffer, c.copy) << Show(c.source);
        EXPECT_EQ(buffer[c.size], 'x') << Show(c.source) << ": nothing past the size";
    }

    struct ReplaceCase {
        const char* text;
        const char* pattern;
        const char* replacement;
        size_t size;
        bool fits;
        const char* result;
    } replaces[] = {
        {"abc", "x", "y", 16, true, "abc y"},
        {"abcabc", "b", "XX", 16, true, "aXXcabc"},
        {"hello world", "world", "there", 16, true, "hello there"},
        {"abc", "b", "0123456789", 8, false, ""},
        {"abc", "x", "y", 5, false, ""}, // "abc y" needs 6
        {"abc", "x", "y", 6, true, "abc y"},
    };
    for (const ReplaceCase& c : replaces) {
        char buffer[32] = "garbage";
        EXPECT_EQ(ReplaceFirst(c.text, c.pattern, c.replacement, buffer, c.size), c.fits)
            << c.text << " / " << c.pattern;
        EXPECT_STREQ(buffer, c.result) << c.text << " / " << c.pattern;
    }

    struct AfterCase {
        const char* text;
        const char* pattern;
        size_t size;
        int found;
        const char* rest;
    } afters[] = {
        {"name: Ann", "name: ", 16, 1, "Ann"},
        {"name: Annabelle", "name: ", 5, 1, "Anna"},
        {"no colon", ":", 16, 0, ""},
        {"ends with:", ":", 16, 1, ""},
        {nullptr, ":", 16, 0, ""},
    };
    for (const AfterCase& c : afters) {
        char buffer[32] = "garbage";
        EXPECT_EQ(TextAfterPattern(c.text, c.pattern, buffer, c.size), c.found) << Show(c.text);
        EXPECT_STREQ(buffer, c.rest) << Show(c.text);
    }

    struct FilterCase {
        const char* source;
        size_t size;
        bool fits;
        const char* stripped;
        const char* sanitized;
    } filters[] = {
        {"555-12-34", 16, true, "5551234", "555-12-34"},
        {"a:b/c?d", 16, true, "a:b/c?d", "a_b_c_d"},
        {"tab\there\r\n", 16, true, "tab\there\r\n", "tab_here__"},
        {"--------", 2, true, "", nullptr},
        {"12345", 5, false, "", ""},
    };
    for (const FilterCase& c : filters) {
        char buffer[32] = "garbage";
        EXPECT_EQ(StripHyphens(c.source, buffer, c.size), c.fits) << c.source;
        EXPECT_STREQ(buffer, c.stripped) << c.source;
        if (!c.sanitized)
            continue;
        std::strcpy(buffer, "garbage");
        EXPECT_EQ(SanitizeFileName(c.source, buffer, c.size), c.fits) << c.source;
        EXPECT_STREQ(buffer, c.sanitized) << c.source;
    }
}

TEST(DialogText, PacksLittleEndianAndRefusesWhatDoesNotFit) {
    uint8_t buffer[12];
    std::memset(buffer, 0xEE, sizeof buffer);
    size_t offset = 0;
    EXPECT_TRUE(PackInt32(buffer, sizeof buffer, 0x01020304, &offset));
    EXPECT_TRUE(PackByte(buffer, sizeof buffer, 0xAB, &offset));
    EXPECT_TRUE(PackText(buffer, sizeof buffer, "hi", &offset));
    EXPECT_TRUE(PackText(buffer, sizeof buffer, nullptr, &offset));
    EXPECT_EQ(offset, 9u);
    const uint8_t expected[] = {4, 3, 2, 1, 0xAB, 'h', 'i', 0, 0, 0xEE};
    EXPECT_EQ(std::memcmp(buffer, expected, sizeof expected), 0);

    // Three bytes are left: a 32-bit value and a text of three do not fit, a text of two does.
    EXPECT_FALSE(PackInt32(buffer, sizeof buffer, 7, &offset));
    EXPECT_FALSE(PackText(buffer, sizeof buffer, "abc", &offset));
    EXPECT_EQ(offset, 9u);
    EXPECT_EQ(buffer[9], 0xEE) << "nothing written by a refused pack";
    EXPECT_TRUE(PackText(buffer, sizeof buffer, "ab", &offset));
    EXPECT_EQ(offset, 12u);
    EXPECT_FALSE(PackByte(buffer, sizeof buffer, 1, &offset));
    size_t beyond = 20;
    EXPECT_FALSE(PackByte(buffer, sizeof buffer, 1, &beyond));
    EXPECT_FALSE(PackByte(nullptr, 4, 1, &offset));
}

TEST(DialogText, FieldChecks) {
    struct FileCase {
        const char* text;
        BCFieldProblem problem;
    } files[] = {
        {"notes.txt", BCFieldProblem::None},
        {"", BCFieldProblem::NoFileName},
        {nullptr, BCFieldProblem::NoFileName},
        {" leading", BCFieldProblem::NoFileName},
        {"trailing ", BCFieldProblem::None},
        {"a:b", BCFieldProblem::FileNameCharacter},
        {"line\nbreak", BCFieldProblem::FileNameCharacter},
        {"tab\t", BCFieldProblem::FileNameCharacter},
        {"quote\"", BCFieldProblem::FileNameCharacter},
        {"pipe|", BCFieldProblem::FileNameCharacter},
    };
    for (const FileCase& c : files)
        EXPECT_EQ(FileNameProblem(c.text), c.problem) << Show(c.text);

    struct CharsCase {
        const char* text;
        bool refuseApostrophe;
        BCFieldProblem problem;
    } chars[] = {
        {"plain", true, BCFieldProblem::None},
        {nullptr, true, BCFieldProblem::None},
        {"o'clock", false, BCFieldProblem::None},
        {"o'clock", true, BCFieldProblem::Apostrophe},
        {"esc\xFE", false, BCFieldProblem::EscapeChar},
        {"esc\xFE'", true, BCFieldProblem::EscapeChar},
    };
    for (const CharsCase& c : chars)
        EXPECT_EQ(FieldCharsProblem(c.text, c.refuseApostrophe), c.problem) << Show(c.text);

    struct PhoneCase {
        const char* text;
        char extra;
        int kind;
        BCFieldProblem problem;
    } phones[] = {
        {"12-34 5#678 9", 0, 0, BCFieldProblem::None},
        {"123456789012345", 0, 0, BCFieldProblem::None},
        {"12345678901234567", 0, 0, BCFieldProblem::TooLong},
        {"12345678901234567", 0, 2, BCFieldProblem::None},
        {"123456", 0, 1, BCFieldProblem::TooLong},
        {"*,#-", 0, 1, BCFieldProblem::None},
        {"+1 555", 0, 0, BCFieldProblem::NotPhoneNumber},
        {"+1 555", '+', 0, BCFieldProblem::None},
        {"12a", 0, 0, BCFieldProblem::NotPhoneNumber},
        {nullptr, 0, 0, BCFieldProblem::None},
    };
    for (const PhoneCase& c : phones)
        EXPECT_EQ(PhoneProblem(c.text, c.extra, c.kind), c.problem) << Show(c.text);

    struct TextCase {
        BCFieldProblem problem;
        const char* text;
    } texts[] = {
        {BCFieldProblem::None, ""},
        {BCFieldProblem::NoFileName, "You must type a filename"},
        {BCFieldProblem::FileNameCharacter,
         "A filename cannot contain any of the following characters: \\/:*?\"<>|"},
        {BCFieldProblem::EscapeChar, "The field 'Name' can't contain escape chars"},
        {BCFieldProblem::Apostrophe, "The field 'Name' can't contain the char \"'\" "},
        {BCFieldProblem::TooLong, "The field Name is too long"},
        {BCFieldProblem::NotPhoneNumber, "The field Name is not a valid phone number"},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(FieldProblemText(c.problem, "Name"), c.text);

    struct MailCase {
        const char* text;
        int looks;
    } mails[] = {
        {"@a.b", 0},   {"a@.b", 0},  {"a@b.", 0},       {"a b@c.d", 0}, {"a@bc.d", 1},
        {"a@b.c", 1},  {"ab@", 0},   {"no-at.sign", 0}, {"a@b", 0},     {"a@bc.", 0},
        {"a@b.c.", 1}, {nullptr, 0}, {"", 0},           {"a@@b.c", 1},
    };
    for (const MailCase& c : mails)
        EXPECT_EQ(LooksLikeMailAddress(c.text), c.looks) << Show(c.text);
}

TEST(DialogText, ImageWidthsAndLogEntry) {
    struct WidthCase {
        int stripWidth;
        int count;
        int width;
    } widths[] = {{100, 3, 100}, {96, 6, 16},    {100, 0, 100},
                  {100, 1, 100}, {100, -2, 100}, {80, 5, 16}};
    for (const WidthCase& c : widths)
        EXPECT_EQ(ImageWidthForCount(c.stripWidth, c.count), c.width)
            << c.stripWidth << " / " << c.count;

    EXPECT_EQ(FormatLogEntry("Wed Jan 02 02:03:55 1980\n", "started"),
              "Wed Jan 02 02:03:55 1980\n - started\n");
    EXPECT_EQ(FormatLogEntry(nullptr, nullptr), std::string(24, ' ') + "\n - \n");
}

// Seven pixels a character, as a fixed-pitch font would measure.
int FixedPitch(const char*, size_t length) {
    return static_cast<int>(length) * 7;
}

// Seven pixels a character, one a dot.
int NarrowDots(const char* text, size_t length) {
    int width = 0;
    for (size_t i = 0; i < length; ++i)
        width += text[i] == '.' ? 1 : 7;
    return width;
}

TEST(DialogText, ShortensTextsToTheirWidth) {
    std::string long300(300, 'w');
    struct Case {
        const char* name;
        const char* text;
        size_t bufferSize;
        int width;
        int (*measure)(const char*, size_t);
        bool shortened;
        const char* result;
    } cases[] = {
        {"fits into width - 4", "abc", 16, 25, &FixedPitch, false, "abc"},
        {"cut to the longest rest that fits", "abcdefghij", 32, 60, &FixedPitch, true, "abcde..."},
        {"a cell 4 pixels wide keeps its text", "abcdefghij", 32, 4, &FixedPitch, false,
         "abcdefghij"},
        {"nothing would be left", "abcd", 16, 25, &FixedPitch, false, "abcd"},
        {"the buffer bounds the rest", "abcdefghij", 11, 72, &NarrowDots, true, "abcdefg..."},
        {"the width bounds the rest", "abcdefghij", 32, 72, &NarrowDots, true, "abcdefghi..."},
        {"a single character stays", "W", 4, 3, &FixedPitch, false, "W"},
        {"empty", "", 4, 0, &FixedPitch, false, ""},
    };
    for (const Case& c : cases) {
        std::string buffer = c.text;
        buffer.resize(std::max(c.bufferSize, buffer.size() + 1), '\0');
        EXPECT_EQ(BCFitTextToWidth(&buffer[0], c.bufferSize, c.width, c.measure), c.shortened)
            << c.name;
        EXPECT_STREQ(buffer.c_str(), c.result) << c.name;
    }

    // A cell text is cut to 255 characters before it is shortened; the buffer bounds the rest.
    char cell[256];
    std::memcpy(cell, long300.c_str(), 255);
    cell[255] = '\0';
    EXPECT_TRUE(BCFitTextToWidth(cell, sizeof cell, 7 * 100 + 4, &FixedPitch));
    EXPECT_EQ(std::strlen(cell), 100u);
    EXPECT_STREQ(cell + 97, "...");

    // A text that is not terminated inside its buffer is left alone.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_FALSE(BCFitTextToWidth(unterminated, sizeof unterminated, 10, &FixedPitch));
}

} // namespace
