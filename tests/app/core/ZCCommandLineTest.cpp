#include "ZCCommandLine.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    const char* line;
    const char* url;
};

TEST(ZCCommandLine, TheFirstAddressOfTheFirstPrefixFound) {
    const UrlCase cases[] = {
        {"word http://a.b/c more words", "http://a.b/c"},
        {"foo HTTP://A.B/C bar", "http://a.b/c"},
        {"noaddr", ""},
        {"", ""},
        {"https://s/x y", "https://s/x"},
        // "http://" is tried over the whole line first, then "ftp://", then "https://".
        {"x ftp://f/ https://h/", "ftp://f/"},
        {"https://h/ ftp://f/", "ftp://f/"},
        {"ftp://f/ http://h/", "http://h/"},
        {"https://first/ https://second/", "https://first/"},
        {"a\thttp://tab/x\ty", "http://tab/x"},
        {"http://end", "http://end"},
        {"/settings http://a/", "http://a/"},
    };
    for (const UrlCase& c : cases)
        EXPECT_EQ(GetCommandLineUrl(c.line), c.url) << "line: " << c.line;
}

struct SwitchCase {
    const char* line;
    bool settings;
    bool preferences;
};

TEST(ZCCommandLine, SettingsIsAPlainCaseSensitiveSubstring) {
    const SwitchCase cases[] = {
        {"/settings", true, true},   {"settings", true, false},         {"-settingsx", true, false},
        {"/Settings", false, false}, {"http://a/settings", true, true}, {"", false, false},
    };
    for (const SwitchCase& c : cases) {
        EXPECT_EQ(HasSettingsSwitch(c.line), c.settings) << "line: " << c.line;
        EXPECT_EQ(HasPreferencesRequest(c.line), c.preferences) << "line: " << c.line;
    }
}

} // namespace
