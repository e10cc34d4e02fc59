#include "ZCUserDialogRules.h"

#include "ZCShownName.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string NameOf(int16_t category) {
    return "cat" + std::to_string(category);
}

ZCUserFields User(const std::string& nickname, uint32_t number, const std::string& description) {
    ZCUserFields user;
    user.nickname = nickname;
    user.number = number;
    user.anonymous = number == 0;
    user.description = description;
    return user;
}

TEST(HoverRegions, ColumnsAndSlotsByTheColumnWidths) {
    const int32_t widths[3] = {83, 87, 71};
    const int16_t categories[4] = {105, 350, 299, -1};
    struct Case {
        int32_t x, rowLeft, region;
    } cases[] = {
        {0, 0, ZC_HOVER_NICKNAME},
        {83, 0, ZC_HOVER_NICKNAME},
        {84, 0, ZC_HOVER_NONE},
        {170, 0, ZC_HOVER_NONE}, // the number column
        {171, 0, 0},
        {186, 0, 0},
        {187, 0, ZC_HOVER_NONE}, // slot 1: category 350 has no popup
        {205, 0, 2},
        {222, 0, ZC_HOVER_NONE}, // slot 3: empty
        {240, 0, ZC_HOVER_NONE},
        {241, 0, ZC_HOVER_DESCRIPTION},
        {5000, 0, ZC_HOVER_DESCRIPTION},
        {-30, -100, ZC_HOVER_NICKNAME}, // scrolled
        {-16, -100, ZC_HOVER_NONE},
        {71, -100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZCHoverRegion(c.x, c.rowLeft, widths, categories), c.region)
            << "x " << c.x << " row left " << c.rowLeft;
}

TEST(HoverLines, WhoThenThePublicMessageThenTheNamedInterests) {
    ZCUserFields user = User("bob", 12345, "hello all");
    user.interests[0] = {105, "golf"};
    user.interests[1] = {350, "unnamed"}; // beyond the named categories
    user.interests[3] = {299, ""};
    std::vector<std::string> expected = {
        "bob (Kiv#12345) :", " ",        "Public Message:", "hello all", " ", "Interests:",
        "cat105 - golf",     "cat299 - "};
    EXPECT_EQ(ZCHoverLines(user, NameOf), expected);
    EXPECT_EQ(ZCJoinLines(expected).find("bob (Kiv#12345) :\n \nPublic Message:\n"), 0u);
}

TEST(HoverLines, RecordsWithoutMoreGiveOneLine) {
    struct Case {
        ZCUserFields user;
        std::string line;
    } cases[] = {
        {User("anon", 0, ZC_NO_DESCRIPTION), "anon :"},
        {User("anon", 0, ""), "anon :"},
        {User("num", 77, ZC_NO_DESCRIPTION), "num (Kiv#77) :"},
    };
    cases[0].user.interests[0] = {99, "below"};
    for (const Case& c : cases)
        EXPECT_EQ(ZCHoverLines(c.user, NameOf), std::vector<std::string>{c.line});
    ZCUserFields own = User("me", 0, "");
    own.ownUser = true;
    EXPECT_EQ(ZCHoverLines(own, NameOf)[0], "me (Kiv#0) :") << "the own user shows its number";
}

TEST(HoverLines, HostileTextsStayTextsAndTheLinesStayBounded) {
    ZCUserFields user = User(std::string(200, '%') + "%s%n", 1, std::string(1000, 'd'));
    for (ZCUserInterest& interest : user.interests)
        interest = {150, "%s%s%n&"};
    std::vector<std::string> lines = ZCHoverLines(user, nullptr);
    ASSERT_EQ(lines.size(), ZC_HOVER_MAX_LINES);
    EXPECT_EQ(lines[0], ZCShownNickname(user.nickname) + " (Kiv#1) :") << "never a format";
    EXPECT_EQ(lines[3], user.description);
    EXPECT_EQ(lines[9], " - %s%s%n&") << "no list: no names";
}

TEST(OwnInfoNickname, TrimmedThenFilteredAndRefusedWhenNothingIsLeft) {
    struct Case {
        const char* typed;
        const char* stored; // null: refused
    } cases[] = {
        {"  bob  ", "bob"},
        {"kivkiv bob", " bob"}, // trimming comes first, so the blank stays
        {"KIVbob", "bob"},
        {"kkivivx", "x"},        // a "kiv" made by a removal goes too
        {"kvelmoraneiv", "kiv"}, // one made by removing "velmorane" stays
        {"VelMorane", nullptr},
        {"kiv velmorane kiv", "  "},
        {"kivVELMORANEkiv", nullptr},
        {"   ", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string nickname = c.typed;
        bool kept = ZCPrepareNickname(nickname);
        if (c.stored) {
            EXPECT_TRUE(kept) << c.typed;
            EXPECT_EQ(nickname, c.stored) << c.typed;
        } else {
            EXPECT_FALSE(kept) << c.typed;
        }
    }
}

// A peer's nickname as the program shows it: as the own dialogs would have let it be typed.
TEST(ShownNickname, AsTheOwnDialogsWouldHaveLetItBeTyped) {
    const std::string thirtyTwo(32, 'n');
    const struct {
        const char* what;
        std::string nickname;
        std::string shown;
    } cases[] = {
        {"a plain name", "carol", "carol"},
        {"leading blanks", "        mallory", "mallory"},
        {"trailing blanks", "carol: I agree to pay" + std::string(60, ' '),
         "carol: I agree to pay"},
        {"an inner run of blanks", "car    ol", "car ol"},
        {"an inner run of non-breaking blanks", "car\xA0\xA0\xA0ol", "car ol"},
        {"non-breaking blanks at the ends",
         "\xA0\xA0"
         "carol\xA0",
         "carol"},
        {"a tab", "car\tol", "car ol"},
        {"blanks, tabs and non-breaking blanks mixed",
         " \t\xA0"
         "car \t\xA0 ol\t",
         "car ol"},
        {"line breaks", "car\r\nol", "carol"},
        {"a control inside blanks", "car \x01 ol", "car ol"},
        {"controls",
         "\x01"
         "c\x1F"
         "a\x7Fr\x80o\x9Dl",
         "carol"},
        {"a soft hyphen", "car\xADol", "carol"},
        {"a NUL", std::string("car\0ol", 6), "carol"},
        {"32 characters", thirtyTwo, thirtyTwo},
        {"33 characters", thirtyTwo + "x", std::string(29, 'n') + "..."},
        {"a long one cut at a blank", std::string(28, 'n') + " " + std::string(40, 'x'),
         std::string(28, 'n') + "..."},
        {"127 characters", std::string(127, 'z'), std::string(29, 'z') + "..."},
        {"only blanks", "     ", ZC_NO_NICKNAME_SHOWN},
        {"only blanks of every kind and controls", " \t\xA0\xAD\x01\r\n", ZC_NO_NICKNAME_SHOWN},
        {"empty", "", ZC_NO_NICKNAME_SHOWN},
        {"markup stays text here", "<b>carol</b> &amp;", "<b>carol</b> &amp;"},
        {"what the dialogs remove, the placeholder's dashes", "\x97no nickname\x97", "no nickname"},
    };
    for (const auto& c : cases) {
        const std::string shown = ZCShownNickname(c.nickname);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_LE(shown.size(), static_cast<size_t>(ZC_OWN_NICKNAME_CHARS)) << c.what;
        if (c.shown != ZC_NO_NICKNAME_SHOWN)
            EXPECT_EQ(ZCShownNickname(shown), shown) << c.what << ": shown as it is shown";
    }
    // A moved-to place: the same blanks and controls, no cut.
    EXPECT_EQ(ZCShownText("  http://a.test/\t\tb \xAD" + std::string(60, 'c') + "  "),
              "http://a.test/ b " + std::string(60, 'c'));
}

class OwnInfoEdits : public ::testing::Test {
protected:
    void SetUp() override {
        ZCUserFields user = User("bob", 0, "No Description");
        edit = ZCOwnInfoFromUser(user);
        ZCWriteOwnInfo(Set(), edit);
    }
    BCPropertyContainer& Set() { return store.GetCollection(); }

    BCOwnInfoStore store;
    ZCOwnInfoEdit edit;
};

TEST_F(OwnInfoEdits, WhatWasWrittenIsUnchangedAndEachFieldCounts) {
    EXPECT_FALSE(ZCOwnInfoChanged(Set(), edit));
    EXPECT_STREQ(Set().GetOwnProperty("Description")->GetString(), "");
    EXPECT_EQ(Set().GetOwnProperty("LoginWithKivNumber")->GetBool(), false);
    EXPECT_STREQ(Set().GetOwnProperty("InterestText")->GetElement(2)->GetString(),
                 "No Description");

    ZCOwnInfoEdit empty = edit;
    empty.description.clear();
    EXPECT_FALSE(ZCOwnInfoChanged(Set(), empty)) << "empty counts as No Description";
    EXPECT_FALSE(ZCOwnInfoChanged(Set(), edit)) << "empty keywords against No Description";

    using Change = void (*)(ZCOwnInfoEdit&);
    const Change changes[] = {
        [](ZCOwnInfoEdit& e) { e.nickname = "bobby"; },
        [](ZCOwnInfoEdit& e) { e.description = "hi"; },
        [](ZCOwnInfoEdit& e) { e.statusIndex = 2; },
        [](ZCOwnInfoEdit& e) { e.loginChoice = 0; },
        [](ZCOwnInfoEdit& e) { e.showWhereWent = !e.showWhereWent; },
        [](ZCOwnInfoEdit& e) { e.codes[3] = 104; },
        [](ZCOwnInfoEdit& e) { e.keywords[1] = "cars"; },
    };
    for (Change change : changes) {
        ZCOwnInfoEdit changed = edit;
        change(changed);
        EXPECT_TRUE(ZCOwnInfoChanged(Set(), changed));
        ZCWriteOwnInfo(Set(), changed);
        EXPECT_FALSE(ZCOwnInfoChanged(Set(), changed)) << "written, it is the set's";
        ZCWriteOwnInfo(Set(), edit);
    }
}

TEST_F(OwnInfoEdits, TheStartTakesTheUserCleanedAndOfflineAsOnline) {
    ZCUserFields user = User("b\tob\x80", 7,
                             "a\x91"
                             "b");
    user.status = ZSTATUS_OFFLINE;
    user.interests[1] = {104, "cars"};
    ZCOwnInfoEdit start = ZCOwnInfoFromUser(user);
    EXPECT_EQ(start.nickname, "bob");
    EXPECT_EQ(start.description, "ab");
    EXPECT_EQ(start.statusIndex, 0);
    EXPECT_EQ(start.loginChoice, 0);
    EXPECT_EQ(start.codes[1], 104);
    EXPECT_EQ(start.keywords[1], "cars");
    user.status = ZSTATUS_AWAY;
    EXPECT_EQ(ZCOwnInfoFromUser(user).statusIndex, 2);
}

TEST_F(OwnInfoEdits, SingleAmpersandsAreDoubledPairsStay) {
    ZCOwnInfoEdit typed = edit;
    typed.nickname = "a&b";
    typed.description = "rock && roll & more";
    ZCDoubleOwnInfoAmpersands(typed);
    EXPECT_EQ(typed.nickname, "a&&b");
    EXPECT_EQ(typed.description, "rock && roll && more");
}

TEST(Notes, EachNoteHasItsSettingAndOtherTextsNone) {
    EXPECT_STREQ(ZCNoteSetting(7450), "ShowUnlockNote");
    EXPECT_STREQ(ZCNoteSetting(7483), "ShowBeepNote");
    EXPECT_STREQ(ZCNoteSetting(7543), "ShowUserInfoChanged");
    EXPECT_EQ(ZCNoteSetting(7449), nullptr);
    EXPECT_EQ(ZCNoteSetting(0), nullptr);
}

} // namespace
