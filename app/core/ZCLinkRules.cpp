#include "ZCLinkRules.h"

#include "ZCDispatcherProtocol.h"

namespace {

constexpr size_t kMaxLinkChars = 255;

} // namespace

std::string StripDomainPrefix(const std::string& text, bool* domain) {
    const size_t length = sizeof kZCDomainPrefix - 1;
    const bool has = text.compare(0, length, kZCDomainPrefix) == 0;
    if (domain)
        *domain = has;
    return has ? text.substr(length) : text;
}

ZCLink ParseLink(uint32_t wParam, const std::string& text) {
    ZCLink link;
    link.address = StripDomainPrefix(text, &link.domain);
    if (link.address.size() > kMaxLinkChars)
        link.address.resize(kMaxLinkChars);
    link.banner = wParam == ZC_LINK_BANNER;
    link.newWindow = (wParam & 0xFFFF) == ZC_LINK_NEW_WINDOW;
    link.listIndex = static_cast<uint8_t>(wParam >> 16);
    return link;
}

ZCLinkAction ChooseLinkAction(const ZCLink& link, bool frameActive, bool bannerInSameWindow) {
    if (!IsBrowserAddress(link.address))
        return ZCLinkAction::None;
    if (!link.newWindow && frameActive && (!link.banner || bannerInSameWindow))
        return ZCLinkAction::NavigateActiveFrame;
    return ZCLinkAction::OpenThroughClient;
}

void CountOpenedLink(ZCSessionStatistics& statistics, ZCLinkList& links, const ZCLink& link,
                     ZCLinkAction action) {
    if (action == ZCLinkAction::None)
        return;
    if (link.banner && action == ZCLinkAction::OpenThroughClient) {
        ++statistics.counters[ZSTAT_BANNERS];
        return;
    }
    bool counted = false;
    for (auto& entry : links) {
        if (entry.first == link.listIndex) {
            ++entry.second;
            counted = true;
            break;
        }
    }
    if (!counted)
        links.emplace_back(link.listIndex, static_cast<uint16_t>(1));
    ++statistics.counters[link.domain ? ZSTAT_DOMAIN_LINKS : ZSTAT_SITE_LINKS];
}
