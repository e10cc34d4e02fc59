#include "KivBanner.h"
#include "KivBannerModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KivBannerModel, PropertiesKeepWhatWasPutAndOnlyTheirOwnIds) {
    KivBannerModel model;
    struct Flag {
        long id;
        bool initial;
    } flags[] = {{KIVBANNER_DISPID_CLICKABLE, true},
                 {KIVBANNER_DISPID_BORDER, true},
                 {KIVBANNER_DISPID_FLAG5, true},
                 {KIVBANNER_DISPID_FLAG6, true},
                 {KIVBANNER_DISPID_FLAG7, true}};
    for (const Flag& f : flags) {
        bool value = !f.initial;
        ASSERT_TRUE(model.GetFlag(f.id, value)) << f.id;
        EXPECT_EQ(value, f.initial) << f.id;
        ASSERT_TRUE(model.SetFlag(f.id, !f.initial)) << f.id;
        model.GetFlag(f.id, value);
        EXPECT_EQ(value, !f.initial) << f.id;
    }
    for (long id : {KIVBANNER_DISPID_LINK_ADDRESS, KIVBANNER_DISPID_CAPTION}) {
        std::string text = "x";
        ASSERT_TRUE(model.GetText(id, text)) << id;
        EXPECT_EQ(text, "") << id;
        ASSERT_TRUE(model.SetText(id, "text " + std::to_string(id))) << id;
        model.GetText(id, text);
        EXPECT_EQ(text, "text " + std::to_string(id)) << id;
    }
    // Neither kind answers for the other's ids, for the methods or for ids beyond them.
    for (long id : {-1L, 0L, 2L, 3L, 8L, 9L, 10L, 1000000L}) {
        bool flag = false;
        EXPECT_FALSE(model.GetFlag(id, flag)) << id;
        EXPECT_FALSE(model.SetFlag(id, true)) << id;
    }
    for (long id : {0L, 1L, 4L, 8L, 9L, -5L}) {
        std::string text;
        EXPECT_FALSE(model.GetText(id, text)) << id;
        EXPECT_FALSE(model.SetText(id, "x")) << id;
    }
}

TEST(KivBannerModel, ClickOpensTheShownAddressOrTheLinkWhileClickable) {
    struct Case {
        const char* name;
        std::string shown;
        bool clickable;
        std::string link;
        std::string target;
    } cases[] = {
        {"shown address", "http://b.test/a", true, "", "http://b.test/a"},
        {"link in place of the address", "http://b.test/a", true, "http://b.test/l",
         "http://b.test/l"},
        {"nothing shown", "", true, "http://b.test/l", ""},
        {"not clickable", "http://b.test/a", false, "", ""},
    };
    for (const Case& c : cases) {
        KivBannerModel model;
        EXPECT_EQ(model.ShowUrl(c.shown), !c.shown.empty()) << c.name;
        model.SetFlag(KIVBANNER_DISPID_CLICKABLE, c.clickable);
        model.SetText(KIVBANNER_DISPID_LINK_ADDRESS, c.link);
        EXPECT_EQ(model.ClickTarget(), c.target) << c.name;
    }
    KivBannerModel model;
    model.ShowUrl("http://b.test/a");
    EXPECT_FALSE(model.ShowUrl("")) << "an empty address shows nothing";
    EXPECT_EQ(model.Shown(), "");
    EXPECT_EQ(model.ClickTarget(), "");
    model.ShowUrl("http://b.test/a");
    EXPECT_EQ(model.Label(), "http://b.test/a");
    model.SetText(KIVBANNER_DISPID_CAPTION, "Visit us");
    EXPECT_EQ(model.Label(), "Visit us");
    EXPECT_EQ(model.Shown(), "http://b.test/a") << "the caption is painted, not shown";
}

TEST(KivBannerModel, QuotedTextStaysOneLine) {
    struct Case {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", "\"\""},
        {"http://b.test/?a=1&b=2", "\"http://b.test/?a=1&b=2\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
        {std::string("\x01\x1F\x7F", 3) + "\xE9", "\"\\x01\\x1F\\x7F\xE9\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KivBannerQuote(c.text), c.quoted) << c.text;
}

} // namespace
