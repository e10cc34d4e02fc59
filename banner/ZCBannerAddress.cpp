#include "ZCBannerAddress.h"

#include "BCServiceHost.h"

#include <cstdio>

namespace {

std::string BannerAddress(int file, int id) {
    char path[96];
    std::snprintf(path, sizeof path, "/cgi-bin/qel/tolvbanner.pl5?file=%d&id=%d", file, id);
    return std::string("http://") + KIV_SERVICE_HOST + path;
}

} // namespace

std::string FrameBannerAddress(int categoryCode) {
    return BannerAddress(1, categoryCode >= 100 && categoryCode <= 200 ? categoryCode : 0);
}

std::string HotPlacesBannerAddress(int categoryCode) {
    return BannerAddress(2, categoryCode >= 100 ? categoryCode : 0);
}
