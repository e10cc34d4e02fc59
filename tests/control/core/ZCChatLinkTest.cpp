// Links in a chat view or a private chat: which are users (and by which number), which are mail
// addresses and which open in the browser, and the tooltip texts of user links.
#include "ZCChatLink.h"

#include <gtest/gtest.h>

namespace {

// One reading for the chat views and the private chats: only a mail address's case differs,
// lower in a chat view (lowered), as written in a private chat.
TEST(ZCChatLink, TheTextDecidesWhatALinkIs) {
    using Kind = ZCChatLinkKind;
    const struct {
        const char* text;
        Kind kind;
        uint32_t userId;
        uint32_t number;
        const char* lowered;
        const char* asWritten;
    } cases[] = {
        {"id#1", Kind::User, 1, 0, "", ""},
        {"ID#77", Kind::User, 77, 0, "", ""},
        {"ID#  42 \r", Kind::User, 42, 0, "", ""},
        {"ID# 42 ", Kind::User, 42, 0, "", ""},
        {"id#2147483646", Kind::User, 2147483646, 0, "", ""},
        {"id#2147483646 ", Kind::User, 2147483646, 0, "", ""},
        // Too large for an id, the rest reads as a messaging number.
        {"id#2147483647", Kind::User, 0, 147483647, "", ""},
        {"ID#2147483647", Kind::User, 0, 147483647, "", ""},
        // The value is read from its first ten characters.
        {"ID#12345678901", Kind::User, 1234567890, 0, "", ""},
        {"id#0", Kind::None, 0, 0, "", ""},
        {"ID#0", Kind::None, 0, 0, "", ""},
        {"id#", Kind::None, 0, 0, "", ""},
        {"id#12x", Kind::None, 0, 0, "", ""},
        {"ID#12a", Kind::None, 0, 0, "", ""},
        {"kiv#5000", Kind::User, 0, 5000, "", ""},
        {"Kiv#12345", Kind::User, 0, 12345, "", ""},
        {"Kiv#1001", Kind::User, 0, 1001, "", ""},
        {"KIV#1001", Kind::User, 0, 1001, "", ""},
        {"kiv#1000", Kind::None, 0, 0, "", ""},
        {"Kiv#1000", Kind::None, 0, 0, "", ""},
        {"kiv#99999999999999", Kind::None, 0, 0, "", ""},
        {"kiv#", Kind::None, 0, 0, "", ""},
        {"Kiv#", Kind::None, 0, 0, "", ""},
        {"shown text\nkiv#5000", Kind::User, 0, 5000, "", ""},
        {"shown text\nKiv#4242", Kind::User, 0, 4242, "", ""},
        // An address with a control character is no link: the library showed it whole.
        {"kiv#5000\n", Kind::None, 0, 0, "", ""},
        {"http://safe.example/\njavascript:alert(1)", Kind::None, 0, 0, "", ""},
        {"http://a.test/\t", Kind::None, 0, 0, "", ""},
        {"http://a.test/\x7f", Kind::None, 0, 0, "", ""},
        {"shown\njoe@x.com", Kind::None, 0, 0, "", ""},
        {"shown\nbob@example.com", Kind::None, 0, 0, "", ""},
        {"mailto:Joe@X.com", Kind::Mail, 0, 0, "joe@x.com", "Joe@X.com"},
        {"MAILTO:Ann@Host.Example", Kind::Mail, 0, 0, "ann@host.example", "Ann@Host.Example"},
        {"mailto:bob@example.com", Kind::Mail, 0, 0, "bob@example.com", "bob@example.com"},
        {"joe@x.com", Kind::Mail, 0, 0, "joe@x.com", "joe@x.com"},
        {"Bob@Example.com", Kind::Mail, 0, 0, "bob@example.com", "Bob@Example.com"},
        {"a@b.c", Kind::Mail, 0, 0, "a@b.c", "a@b.c"},
        // Shaped like mail (the first '@' before the first '.') but no mail address: an address,
        // which only a browser's opens.
        {"\\\\evil@host.x\\share\\x.exe", Kind::Address, 0, 0, "\\\\evil@host.x\\share\\x.exe",
         "\\\\evil@host.x\\share\\x.exe"},
        {"file://x@y.z/c:/x.exe", Kind::Address, 0, 0, "file://x@y.z/c:/x.exe",
         "file://x@y.z/c:/x.exe"},
        {"javascript:a@b.c", Kind::Address, 0, 0, "javascript:a@b.c", "javascript:a@b.c"},
        {"http://user@host.example/", Kind::Address, 0, 0, "http://user@host.example/",
         "http://user@host.example/"},
        {"mailto:a@b.c/x", Kind::Address, 0, 0, "mailto:a@b.c/x", "mailto:a@b.c/x"},
        {"a b@c.d", Kind::Address, 0, 0, "a b@c.d", "a b@c.d"},
        {"a@b@c.d", Kind::Address, 0, 0, "a@b@c.d", "a@b@c.d"},
        {"mailto:@x.y", Kind::Address, 0, 0, "mailto:@x.y", "mailto:@x.y"},
        // More than an address: an address, which opens only as a browser's.
        {"mailto:boss@corp.example?subject=Resign&body=I%20quit", Kind::Address, 0, 0,
         "mailto:boss@corp.example?subject=Resign&body=I%20quit",
         "mailto:boss@corp.example?subject=Resign&body=I%20quit"},
        {"a@b.c?cc=evil%40x.example", Kind::Address, 0, 0, "a@b.c?cc=evil%40x.example",
         "a@b.c?cc=evil%40x.example"},
        {"a@b.c<x>", Kind::Address, 0, 0, "a@b.c<x>", "a@b.c<x>"},
        {"a@.c", Kind::Address, 0, 0, "a@.c", "a@.c"},
        {"@x.y", Kind::Address, 0, 0, "@x.y", "@x.y"},
        // A name part with a '.' is no mail either.
        {"mailto:bob.smith@example.com", Kind::Address, 0, 0, "mailto:bob.smith@example.com",
         "mailto:bob.smith@example.com"},
        {"http://joe.x@y.com", Kind::Address, 0, 0, "http://joe.x@y.com", "http://joe.x@y.com"},
        {"http://example.com/a@b", Kind::Address, 0, 0, "http://example.com/a@b",
         "http://example.com/a@b"},
        {"http://Site.Test/Page", Kind::Address, 0, 0, "http://Site.Test/Page",
         "http://Site.Test/Page"},
        {"@", Kind::Address, 0, 0, "@", "@"},
        {"", Kind::Address, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        for (ZCMailCase mailCase : {ZCMailCase::Lowered, ZCMailCase::AsWritten}) {
            const bool lowered = mailCase == ZCMailCase::Lowered;
            const std::string what = std::string(c.text) + (lowered ? ", lowered" : ", as written");
            ZCChatLinkTarget target = ZCClassifyChatLink(c.text, mailCase);
            EXPECT_EQ(target.kind, c.kind) << what;
            EXPECT_EQ(target.userId, c.userId) << what;
            EXPECT_EQ(target.number, c.number) << what;
            EXPECT_EQ(target.text, lowered ? c.lowered : c.asWritten) << what;
        }
    }
}

TEST(ZCChatLink, UserLinksTipsAndWhatTheLibraryKeeps) {
    EXPECT_EQ(ZCUserLinkTipText("KIV#5000"), "Kiv xxx \nKIV#5000");
    EXPECT_EQ(ZCUserLinkTipText("id#7"), "ID zzz id#7");
    EXPECT_EQ(ZCUserLinkTipText("kiv#12345"), "Kiv xxx \nkiv#12345");
    EXPECT_EQ(ZCUserLinkTipText("ID#7"), "ID zzz ID#7");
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
