// Links in a chat view: which are users (and by which number), which are mail addresses and
// which open in the browser, and the tooltip texts of user links.
#include "ZCChatLink.h"

#include <gtest/gtest.h>

namespace {

TEST(ZCChatLink, TheTextDecidesWhatALinkIs) {
    using Kind = ZCChatLinkKind;
    const struct {
        const char* text;
        Kind kind;
        uint32_t userId;
        uint32_t number;
        const char* target;
    } cases[] = {
        {"id#1", Kind::User, 1, 0, ""},
        {"ID#  42 \r", Kind::User, 42, 0, ""},
        {"id#2147483646", Kind::User, 2147483646, 0, ""},
        // Too large for an id, the rest reads as a messaging number.
        {"id#2147483647", Kind::User, 0, 147483647, ""},
        {"id#0", Kind::None, 0, 0, ""},
        {"id#", Kind::None, 0, 0, ""},
        {"id#12x", Kind::None, 0, 0, ""},
        {"kiv#5000", Kind::User, 0, 5000, ""},
        {"Kiv#1001", Kind::User, 0, 1001, ""},
        {"kiv#1000", Kind::None, 0, 0, ""},
        {"kiv#99999999999999", Kind::None, 0, 0, ""},
        {"kiv#", Kind::None, 0, 0, ""},
        {"shown text\nkiv#5000", Kind::User, 0, 5000, ""},
        // An address with a control character is no link: the library showed it whole.
        {"kiv#5000\n", Kind::None, 0, 0, ""},
        {"http://safe.example/\njavascript:alert(1)", Kind::None, 0, 0, ""},
        {"http://a.test/\t", Kind::None, 0, 0, ""},
        {"shown\njoe@x.com", Kind::None, 0, 0, ""},
        {"mailto:Joe@X.com", Kind::Mail, 0, 0, "joe@x.com"},
        {"joe@x.com", Kind::Mail, 0, 0, "joe@x.com"},
        {"a@b.c", Kind::Mail, 0, 0, "a@b.c"},
        {"http://joe.x@y.com", Kind::Address, 0, 0, "http://joe.x@y.com"},
        {"http://Site.Test/Page", Kind::Address, 0, 0, "http://Site.Test/Page"},
        {"@", Kind::Address, 0, 0, "@"},
        {"", Kind::Address, 0, 0, ""},
    };
    for (const auto& c : cases) {
        ZCChatLinkTarget target = ZCClassifyChatLink(c.text);
        EXPECT_EQ(target.kind, c.kind) << c.text;
        EXPECT_EQ(target.userId, c.userId) << c.text;
        EXPECT_EQ(target.number, c.number) << c.text;
        EXPECT_EQ(target.text, c.target) << c.text;
    }
}

TEST(ZCChatLink, UserLinksTipsAndWhatTheLibraryKeeps) {
    EXPECT_EQ(ZCUserLinkTipText("KIV#5000"), "Kiv xxx \nKIV#5000");
    EXPECT_EQ(ZCUserLinkTipText("id#7"), "ID zzz id#7");
    EXPECT_EQ(ZCUserLinkTipText("http://a.b"), "");
    EXPECT_TRUE(ZCChatLinkActs(ZC_LINK_OPEN));
    EXPECT_TRUE(ZCChatLinkActs(ZC_LINK_MENU));
    EXPECT_FALSE(ZCChatLinkActs(ZC_LINK_OPEN | ZC_LINK_PRESS));
    EXPECT_FALSE(ZCChatLinkActs(ZC_LINK_DOUBLE_CLICK));
    // An address opens on a click, never while it is pointed at or its menu is asked for.
    EXPECT_TRUE(ZCChatLinkOpensAddress(ZC_LINK_OPEN));
    EXPECT_FALSE(ZCChatLinkOpensAddress(ZC_LINK_MENU));
    EXPECT_FALSE(ZCChatLinkOpensAddress(ZC_LINK_TIP_TEXT | ZC_LINK_TIP_SHOW));
    EXPECT_FALSE(ZCChatLinkOpensAddress(ZC_LINK_OPEN | ZC_LINK_PRESS));
}

} // namespace
