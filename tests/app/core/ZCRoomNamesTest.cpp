#include "ZCRoomNames.h"

#include "BCPreferenceStore.h"
#include "BCPropertyValue.h"
#include "ZCDispatcherProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The defaults but the query cut off, as the edge cases of the rules are stated.
ZCUrlOptions WithoutQuery() {
    ZCUrlOptions options;
    options.useFullUrl = false;
    return options;
}

struct NameCase {
    const char* name;
    const char* address;
    const char* site;
    bool special;
    const char* domain;
    bool rooms;
};

TEST(ZCRoomNames, SiteAndDomainRoomOfAnAddress) {
    const NameCase cases[] = {
        {"password, query and fragment go; case stays", "  http://Bob:pw@WWW.Ex.com/A/b/?q=1#f ",
         "http://WWW.Ex.com/A/b", false, "domain::http://WWW.Ex.com", true},
        {"no scheme gets http:// and loses trailing slashes", "www.ex.com//", "http://www.ex.com",
         false, "domain::http://www.ex.com", true},
        {"another scheme without the three prefixes gets rooms", "news:foo", "http://news:foo",
         false, "domain::http://news:foo", true},
        {"https", "https://secure.ex.com/pay/", "https://secure.ex.com/pay", false,
         "domain::https://secure.ex.com", true},
        {"ftp", "ftp://h/p/", "ftp://h/p", false, "domain::ftp://h", true},
        {"ftp user and password", "ftp://u:p@files.ex.com/x", "ftp://files.ex.com/x", false,
         "domain::ftp://files.ex.com", true},
        {"https user and password", "https://u:p@ex.com", "https://ex.com", false,
         "domain::https://ex.com", true},
        {"anything before an @ after a port goes", "http://ex.com:8080/a@b.com/c", "http://b.com/c",
         false, "domain::http://b.com", true},
        {"a user without password stays", "http://bob@ex.com/", "http://bob@ex.com", false,
         "domain::http://bob@ex.com", true},
        {"backslashes at the end go", "http://ex.com/a\\/\\", "http://ex.com/a", false,
         "domain::http://ex.com", true},
        {"about: is special", "about:blank", "http://about:blank", true,
         "domain::http://about:blank", true},
        {"about: anywhere is special", "res://x/about:y", "http://res://x/about:y", true,
         "domain::http://res:", true},
        {"file: is special", "FILE:///c:/x.html", "http://FILE:///c:/x.html", true,
         "domain::http://FILE:", true},
        {"a drive path is special", "c:\\x", "http://c:\\x", true, "domain::http://c:\\x", true},
        {"http:// after other text: a site name, no rooms", "x http://y/", "x http://y", false,
         "domain::x http://y", false},
        {"blanks only", "   ", "", false, "", false},
        {"empty", "", "", false, "", false},
    };
    for (const NameCase& c : cases) {
        bool special = !c.special;
        std::string site = NormalizeUrl(c.address, WithoutQuery(), special);
        EXPECT_EQ(site, c.site) << c.name;
        EXPECT_EQ(special, c.special) << c.name;
        EXPECT_EQ(MakeDomainRoomName(site), c.domain) << c.name;
        EXPECT_EQ(HasRooms(site), c.rooms) << c.name;
    }
}

TEST(ZCRoomNames, SettingsShapeTheSiteRoom) {
    struct Case {
        const char* name;
        bool useFullUrl, filterUrlPassword, ignoreSpecialUrls;
        const char* address;
        const char* site;
    } cases[] = {
        {"full address keeps the query", true, true, false, "http://ex.com/a?q=1#f",
         "http://ex.com/a?q=1"},
        {"a fragment goes even with the full address", true, true, false, "http://ex.com/#top",
         "http://ex.com"},
        {"without the filter the password stays", false, false, false, "http://u:p@ex.com/",
         "http://u:p@ex.com"},
        {"a listed address has no room", false, true, true, "http://ADS.ex.com/x", ""},
        {"listed, but the list is off", false, true, false, "http://ads.ex.com/x",
         "http://ads.ex.com/x"},
        {"not listed", false, true, true, "http://ex.com/x", "http://ex.com/x"},
    };
    for (const Case& c : cases) {
        ZCUrlOptions options;
        options.useFullUrl = c.useFullUrl;
        options.filterUrlPassword = c.filterUrlPassword;
        options.ignoreSpecialUrls = c.ignoreSpecialUrls;
        options.specialUrls = {"", "Ads.Ex.Com"};
        bool special = true;
        EXPECT_EQ(NormalizeUrl(c.address, options, special), c.site) << c.name;
        EXPECT_FALSE(special) << c.name;
    }
}

TEST(ZCRoomNames, OptionsComeFromTheSettings) {
    BCPreferenceStore store;
    BCPropertyContainer& settings = store.GetCollection();
    ZCUrlOptions defaults = ReadUrlOptions(settings);
    EXPECT_TRUE(defaults.useFullUrl);
    EXPECT_TRUE(defaults.filterUrlPassword);
    EXPECT_FALSE(defaults.ignoreSpecialUrls);
    EXPECT_TRUE(defaults.specialUrls.empty());

    settings.GetOwnProperty("UseFullUrl")->SetBool(0);
    settings.GetOwnProperty("IgnoreSpecialUrls")->SetBool(1);
    BCPropertyValue* list = settings.GetOwnProperty("SpecialUrlsList");
    list->GetElement(0)->SetString("ads.");
    list->GetElement(1)->SetString("track.");
    ZCUrlOptions changed = ReadUrlOptions(settings);
    EXPECT_FALSE(changed.useFullUrl);
    EXPECT_TRUE(changed.ignoreSpecialUrls);
    EXPECT_EQ(changed.specialUrls, (std::vector<std::string>{"ads.", "track."}));
}

TEST(ZCRoomNames, HostileAddressesGiveBoundedNames) {
    const std::string longPath = "http://ex.com/" + std::string(5000, 'a');
    const std::string longHost = "http://" + std::string(5000, 'h') + "/x";
    const std::string slashes = std::string(3000, '/');
    const std::string odd = std::string("http://ex.com/\x01\x7F\xFF\t %s%n\"'<>|");
    struct Case {
        const char* name;
        std::string address;
    } cases[] = {
        {"long path", longPath},      {"long host", longHost},
        {"only slashes", slashes},    {"odd characters", odd},
        {"only an @", "@"},           {"only a colon", ":"},
        {"colon and @", ":@"},        {"scheme only", "http://"},
        {"scheme and @", "http://@"}, {"many schemes", "ftp://https://http://x"},
        {"only a fragment", "#"},     {"only a query", "?"},
    };
    for (const Case& c : cases) {
        bool special = false;
        std::string site = NormalizeUrl(c.address, WithoutQuery(), special);
        EXPECT_LE(site.size(), ZC_MAX_ENGINE_TEXT) << c.name;
        std::string domain = EngineRoomName(MakeDomainRoomName(site));
        EXPECT_LE(domain.size(), ZC_MAX_ENGINE_TEXT) << c.name;
        EXPECT_EQ(EngineRoomName(site).size(), site.size())
            << c.name << ": kept as the engine does";
    }
    bool special = false;
    EXPECT_EQ(NormalizeUrl(longPath, WithoutQuery(), special), longPath.substr(0, 255));
    EXPECT_EQ(NormalizeUrl(slashes, WithoutQuery(), special), "http:");
}

TEST(ZCRoomNames, KindAndComparison) {
    EXPECT_TRUE(IsDomainRoomName("domain::http://ex.com"));
    EXPECT_TRUE(IsDomainRoomName("Domain::http://ex.com"));
    EXPECT_FALSE(IsDomainRoomName("http://ex.com"));
    EXPECT_FALSE(IsDomainRoomName(""));
    EXPECT_EQ(RoomKindOf("domain::http://ex.com"), ZX_DOMAIN_ROOM);
    EXPECT_EQ(RoomKindOf("ftp://ex.com"), ZX_SITE_ROOM);

    EXPECT_TRUE(SameRoomName("http://EX.com/A", "HTTP://ex.COM/a"));
    EXPECT_FALSE(SameRoomName("http://ex.com/a", "http://ex.com/ab"));
    EXPECT_FALSE(SameRoomName("", "")) << "an empty name is no room";
}

TEST(ZCRoomNames, LeaveTexts) {
    struct Case {
        const char* name;
        const char* site;
        bool letOthersSee;
        const char* siteText;
        const char* domainText;
    } cases[] = {
        {"a page with rooms", "http://ex.com/b", true, "http://ex.com/b", "domain::http://ex.com"},
        {"ftp", "FTP://h/x", true, "FTP://h/x", "domain::FTP://h"},
        {"the user hides where they went", "http://ex.com/b", false, "", ""},
        {"a page without rooms", "x http://y", true, "", ""},
        {"no page", "", true, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SiteLeaveText(c.site, c.letOthersSee), c.siteText) << c.name;
        EXPECT_EQ(DomainLeaveText(MakeDomainRoomName(c.site), c.letOthersSee), c.domainText)
            << c.name;
    }
}

TEST(ZCRoomNames, EngineNamesAreTrimmedAndCut) {
    EXPECT_EQ(EngineRoomName("  http://ex.com \t"), "http://ex.com");
    EXPECT_EQ(EngineRoomName("domain::" + std::string(300, 'h')).size(), ZC_MAX_ENGINE_TEXT);
}

} // namespace
