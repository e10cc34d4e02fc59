// Links that the Vuv Irevud window and the frames' banners ask the program to open
// (ZM_OPEN_LINK): where each one goes, and what the session statistics count of them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The prefix of a domain room's name, which a link to a domain carries.
constexpr char kZCDomainPrefix[] = "domain::";

// The text without a leading "domain::"; domain tells whether it had one.
std::string StripDomainPrefix(const std::string& text, bool* domain = nullptr);

// An address that a browser is there to open: "http://", "https://" or "ftp://" first, without
// regard to case. Anything else (a program, a file, a script) is never started for a link.
bool IsBrowserAddress(const std::string& address);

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

// What the browser side adds to the session statistics: the kinds of browser registered
// (counter 19), banners opened through the client (6), site links (9) and domain links (27),
// and the links opened per list index.
struct ZCBrowserCounts {
    uint8_t browserKinds = 0;
    uint16_t bannersOpened = 0;
    uint16_t siteLinks = 0;
    uint16_t domainLinks = 0;
    std::vector<std::pair<uint8_t, uint16_t>> linksPerList; // {list index, count}

    // A banner opened through the client counts as a banner; any other opened link once for
    // its list and once as a site or domain link.
    void CountOpenedLink(const ZCLink& link, ZCLinkAction action);
};
