// The addresses the banners load: the category code each banner keeps, on the service's page.
#include "ZCBannerAddress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(BannerAddress, FrameAndHotPlacesCodes) {
    struct Case {
        int code;
        const char* frame;
        const char* hotPlaces;
    } cases[] = {
        {99, "id=0", "id=0"},    {100, "id=100", "id=100"}, {200, "id=200", "id=200"},
        {201, "id=0", "id=201"}, {-1, "id=0", "id=0"},      {150, "id=150", "id=150"},
    };
    for (const Case& c : cases) {
        std::string frame = FrameBannerAddress(c.code);
        std::string hot = HotPlacesBannerAddress(c.code);
        EXPECT_EQ(frame.substr(0, 7), "http://") << c.code;
        EXPECT_NE(frame.find("/cgi-bin/qel/tolvbanner.pl5?file=1&"), std::string::npos) << frame;
        EXPECT_NE(hot.find("/cgi-bin/qel/tolvbanner.pl5?file=2&"), std::string::npos) << hot;
        EXPECT_EQ(frame.substr(frame.size() - std::strlen(c.frame)), c.frame) << frame;
        EXPECT_EQ(hot.substr(hot.size() - std::strlen(c.hotPlaces)), c.hotPlaces) << hot;
    }
}

} // namespace
