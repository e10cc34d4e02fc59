#include "ZCLinkRules.h"

#include "ZCDispatcherProtocol.h"
#include "ZCMailAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t Command(uint32_t list, uint32_t command) {
    return list << 16 | command;
}

TEST(ZCLinkRules, ALinkLosesItsDomainPrefixAndIsCutTo255Characters) {
    const struct {
        const char* name;
        uint32_t wParam;
        std::string text;
        std::string address;
        bool domain, banner, newWindow;
        uint8_t list;
    } cases[] = {
        {"site link", Command(3, ZC_LINK_CURRENT_WINDOW), "http://a.test/x", "http://a.test/x",
         false, false, false, 3},
        {"domain link", Command(0, ZC_LINK_NEW_WINDOW), "domain::http://a.test", "http://a.test",
         true, false, true, 0},
        {"only a leading prefix", Command(1, ZC_LINK_CURRENT_WINDOW), "http://x/domain::y",
         "http://x/domain::y", false, false, false, 1},
        {"banner", ZC_LINK_BANNER, "http://ads.test/", "http://ads.test/", false, true, false,
         0xFF},
        {"long", Command(2, ZC_LINK_CURRENT_WINDOW), "domain::http://" + std::string(300, 'a'),
         "http://" + std::string(248, 'a'), true, false, false, 2},
    };
    for (const auto& c : cases) {
        ZCLink link = ParseLink(c.wParam, c.text);
        EXPECT_EQ(link.address, c.address) << c.name;
        EXPECT_EQ(link.domain, c.domain) << c.name;
        EXPECT_EQ(link.banner, c.banner) << c.name;
        EXPECT_EQ(link.newWindow, c.newWindow) << c.name;
        EXPECT_EQ(link.listIndex, c.list) << c.name;
    }
}

TEST(ZCLinkRules, OnlyAddressesABrowserOpensAreOpened) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://a.test/", true},
        {"HTTPS://a.test/", true},
        {"ftp://files.test/x", true},
        {"Ftp://files.test/x", true},
        {"file:///c:/windows/notepad.exe", false},
        {"c:\\windows\\notepad.exe", false},
        {"notepad.exe", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.test", false},
        {"http:/a.test", false},
        {" http://a.test/", false},
        {"", false},
        {"\\\\host\\share\\x.exe", false},
        {"res://shdoclc.dll/x.htm", false},
        {"vbscript:msgbox(1)", false},
        // A line of it could pass for the whole.
        {"http://safe.test/\njavascript:alert(1)", false},
        {"http://a.test/\r", false},
        {"http://a.test/\x7f", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsBrowserAddress(c.address), c.opened) << c.address;
        ZCLink link = ParseLink(Command(0, ZC_LINK_NEW_WINDOW), c.address);
        EXPECT_EQ(ChooseLinkAction(link, true, true) != ZCLinkAction::None, c.opened) << c.address;
    }
}

TEST(ZCLinkRules, OnlyMailAddressesGoToTheClientsMail) {
    const struct {
        const char* text;
        bool mail;
    } cases[] = {
        {"a@b", true},
        {"joe@x.com", true},
        {"mailto:joe@x.com", true},
        {"MailTo:Joe@X.com", true},
        {"bob.smith@example.com", true},
        {"a_b+c-d@x-y.example", true},
        {"Joe.Smith@Mail.Example.COM", true},
        // Nothing a mail program reads as more than an address: headers, more recipients,
        // attachments, escapes, names in brackets or quotes.
        {"a@b.c?subject=hi", false},
        {"mailto:boss@corp.example?subject=Resign&body=I%20quit", false},
        {"a@b.c?cc=evil%40x.example", false},
        {"a@b.c?attach=C%3A%5Cx.ini", false},
        {"?to=a@b.c", false},
        {"mailto:?to=a@b.c", false},
        {"a@b.c<x>", false},
        {"\"a\"@b.c", false},
        {"a@b.c,c@d.e", false},
        {"a&b@c.d", false},
        {"a%40b@c.d", false},
        {"a=b@c.d", false},
        {"a@b.c&x", false},
        // A local part or a domain that is no dotted run of names.
        {"a@.c", false},
        {"a@b.", false},
        {"a@b..c", false},
        {".a@b.c", false},
        {"a.@b.c", false},
        {"a..b@c.d", false},
        {"a@b_c.d", false},
        {"a@[1.2.3.4]", false},
        {"\\\\evil@host.x\\share\\x.exe", false},
        {"file://x@y.z/c:/x.exe", false},
        {"javascript:a@b.c", false},
        {"http://user@host.example/", false},
        {"mailto:a@b.c/x", false},
        {"mailto:http://a@b.c", false},
        {"mailto:mailto:a@b.c", false},
        {"a b@c.d", false},
        {"a@b.c\r", false},
        {"a\x7f@b.c", false},
        {"mailto\x1ax@b.c", false},
        {"a@b@c.d", false},
        {"@b.c", false},
        {"mailto:@b.c", false},
        {"a@", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMailAddress(c.text), c.mail) << c.text;
}

TEST(ZCLinkRules, TheActiveFrameOpensALinkUnlessANewWindowOrABannerIsAskedFor) {
    using A = ZCLinkAction;
    const struct {
        const char* name;
        uint32_t wParam;
        bool frameActive;
        bool bannerInSameWindow;
        A action;
    } cases[] = {
        {"current window", Command(1, ZC_LINK_CURRENT_WINDOW), true, false, A::NavigateActiveFrame},
        {"current window, no frame", Command(1, ZC_LINK_CURRENT_WINDOW), false, false,
         A::OpenThroughClient},
        {"new window", Command(1, ZC_LINK_NEW_WINDOW), true, false, A::OpenThroughClient},
        {"banner", ZC_LINK_BANNER, true, false, A::OpenThroughClient},
        {"banner in the same window", ZC_LINK_BANNER, true, true, A::NavigateActiveFrame},
        {"banner in the same window, no frame", ZC_LINK_BANNER, false, true, A::OpenThroughClient},
    };
    for (const auto& c : cases) {
        ZCLink link = ParseLink(c.wParam, "http://a.test/");
        EXPECT_EQ(ChooseLinkAction(link, c.frameActive, c.bannerInSameWindow), c.action) << c.name;
    }
}

TEST(ZCLinkRules, OpenedLinksAreCountedPerListAndKind) {
    ZCSessionStatistics statistics;
    ZCLinkList links;
    auto open = [&](uint32_t wParam, const char* text, ZCLinkAction action) {
        CountOpenedLink(statistics, links, ParseLink(wParam, text), action);
    };
    open(Command(4, ZC_LINK_CURRENT_WINDOW), "http://a.test/", ZCLinkAction::NavigateActiveFrame);
    open(Command(4, ZC_LINK_NEW_WINDOW), "domain::http://a.test", ZCLinkAction::OpenThroughClient);
    open(Command(7, ZC_LINK_NEW_WINDOW), "http://b.test/", ZCLinkAction::OpenThroughClient);
    open(ZC_LINK_BANNER, "http://ads.test/", ZCLinkAction::OpenThroughClient);
    open(Command(9, ZC_LINK_NEW_WINDOW), "http://c.test/", ZCLinkAction::None);
    EXPECT_EQ(statistics.counters[ZSTAT_SITE_LINKS], 2u);
    EXPECT_EQ(statistics.counters[ZSTAT_DOMAIN_LINKS], 1u);
    EXPECT_EQ(statistics.counters[ZSTAT_BANNERS], 1u);
    using Entry = std::pair<uint8_t, uint16_t>;
    EXPECT_EQ(links, (ZCLinkList{{4, 2}, {7, 1}}));

    // A banner shown in the browser counts as a link of its own list.
    open(ZC_LINK_BANNER, "http://ads.test/", ZCLinkAction::NavigateActiveFrame);
    EXPECT_EQ(statistics.counters[ZSTAT_BANNERS], 1u);
    EXPECT_EQ(statistics.counters[ZSTAT_SITE_LINKS], 3u);
    EXPECT_EQ(links.back(), Entry(0xFF, 1));
}

} // namespace
