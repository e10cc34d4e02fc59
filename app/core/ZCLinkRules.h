// Links that the Vuv Irevud window and the frames' banners ask the program to open
// (ZM_OPEN_LINK): where each one goes, and what the session statistics count of them.
#pragma once

#include "ZCBrowserAddress.h"
#include "ZCSessionStatistics.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The prefix of a domain room's name, which a link to a domain carries.
constexpr char kZCDomainPrefix[] = "domain::";

// The text without a leading "domain::"; domain tells whether it had one.
std::string StripDomainPrefix(const std::string& text, bool* domain = nullptr);

struct ZCLink {
    std::string address; // without "domain::", at most 255 characters
    bool domain = false;
    bool banner = false;    // wParam -1
    bool newWindow = false; // command ZC_LINK_NEW_WINDOW
    uint8_t listIndex = 0;  // the high word of wParam, as the statistics keep it
};
ZCLink ParseLink(uint32_t wParam, const std::string& text);

enum class ZCLinkAction {
    None,                // nothing is opened
    NavigateActiveFrame, // typed into the active frame's browser
    OpenThroughClient,   // the messaging client opens it
};
ZCLinkAction ChooseLinkAction(const ZCLink& link, bool frameActive, bool bannerInSameWindow);

// The links opened per list index, which the statistics keep beside their counters:
// {list index, count}, a new index appended with count 1.
using ZCLinkList = std::vector<std::pair<uint8_t, uint16_t>>;

// A banner opened through the client counts as a banner; any other opened link once for its list
// and once as a site or domain link.
void CountOpenedLink(ZCSessionStatistics& statistics, ZCLinkList& links, const ZCLink& link,
                     ZCLinkAction action);
