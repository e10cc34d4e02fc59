#include "ZCRoomNames.h"

#include "BCPropertyContainer.h"
#include "BCPropertyValue.h"
#include "ZCDispatcherProtocol.h"
#include "ZCText.h"

namespace {

constexpr char kDomainPrefix[] = "domain::";
constexpr size_t kDomainPrefixLength = sizeof kDomainPrefix - 1;

// Addresses are compared as ASCII: schemes and hosts are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(const std::string& text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = Lower(c);
    return lowered;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

void CutBefore(std::string& text, char mark) {
    size_t at = text.find(mark);
    if (at != std::string::npos)
        text.erase(at);
}

// The scheme whose "://" the password filter looks past; the last of the three that the address
// contains wins, as the filter has always taken it.
struct Scheme {
    const char* prefix;
    size_t skip; // the filter's search for ":" starts here
};
const Scheme kSchemes[] = {{"http://", 5}, {"https://", 6}, {"ftp://", 4}};

// A user name and password before the host go, and so does anything before an "@" that follows
// the ":" of a port.
void FilterPassword(std::string& address) {
    const std::string lowered = Lowered(address);
    const Scheme* scheme = nullptr;
    for (const Scheme& candidate : kSchemes) {
        if (Contains(lowered, candidate.prefix))
            scheme = &candidate;
    }
    size_t colon = address.find(':', scheme ? scheme->skip : 0);
    if (colon == std::string::npos)
        return;
    size_t at = address.find('@', colon + 1);
    if (at == std::string::npos)
        return;
    address = std::string(scheme ? scheme->prefix : "") + address.substr(at + 1);
}

bool IsSpecialAddress(const std::string& address) {
    const std::string lowered = Lowered(address);
    return Contains(lowered, "about:") || lowered.compare(0, 5, "file:") == 0 ||
           (address.size() > 1 && address[1] == ':');
}

bool BeginsWithRoomScheme(const std::string& text, size_t from) {
    if (text.size() <= from + 3)
        return false;
    const std::string head = Lowered(text.substr(from, 4));
    return head == "http" || head == "ftp:";
}

} // namespace

ZCUrlOptions ReadUrlOptions(BCPropertyContainer& settings) {
    ZCUrlOptions options;
    options.useFullUrl = settings.GetOwnProperty("UseFullUrl")->GetBool();
    options.filterUrlPassword = settings.GetOwnProperty("FilterUrlPassword")->GetBool();
    options.ignoreSpecialUrls = settings.GetOwnProperty("IgnoreSpecialUrls")->GetBool();
    BCPropertyValue* list = settings.GetOwnProperty("SpecialUrlsList");
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        const char* element = list->GetElement(i)->GetString();
        options.specialUrls.push_back(element ? element : "");
    }
    return options;
}

std::string NormalizeUrl(const std::string& address, const ZCUrlOptions& options, bool& special) {
    special = false;
    std::string url = TrimBlanks(address);
    if (url.empty())
        return url;
    if (!options.useFullUrl)
        CutBefore(url, '?');
    if (options.filterUrlPassword)
        FilterPassword(url);
    if (options.ignoreSpecialUrls) {
        const std::string lowered = Lowered(url);
        for (const std::string& element : options.specialUrls) {
            // An empty entry would be found in every address and silence every room.
            if (!element.empty() && Contains(lowered, Lowered(element).c_str()))
                return std::string();
        }
    }
    CutBefore(url, '#');
    special = IsSpecialAddress(url);
    const std::string lowered = Lowered(url);
    if (!Contains(lowered, "http://") && !Contains(lowered, "https://") &&
        !Contains(lowered, "ftp://"))
        url.insert(0, "http://");
    if (url.size() > ZC_MAX_ENGINE_TEXT)
        url.resize(ZC_MAX_ENGINE_TEXT);
    size_t end = url.find_last_not_of("/\\");
    url.erase(end == std::string::npos ? 0 : end + 1);
    return url;
}

std::string MakeDomainRoomName(const std::string& address) {
    size_t scheme = address.find("://");
    if (scheme == std::string::npos)
        return std::string();
    size_t slash = address.find('/', scheme + 3);
    return kDomainPrefix + address.substr(0, slash);
}

bool HasRooms(const std::string& address) {
    return BeginsWithRoomScheme(address, 0);
}

bool IsDomainRoomName(const std::string& room) {
    return !room.empty() && Lower(room[0]) == 'd';
}

uint32_t RoomKindOf(const std::string& room) {
    return IsDomainRoomName(room) ? ZX_DOMAIN_ROOM : ZX_SITE_ROOM;
}

bool SameRoomName(const std::string& a, const std::string& b) {
    if (a.empty() || a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string SiteLeaveText(const std::string& newSite, bool letOthersSee) {
    return letOthersSee && BeginsWithRoomScheme(newSite, 0) ? newSite : std::string();
}

std::string DomainLeaveText(const std::string& newDomain, bool letOthersSee) {
    const bool named = newDomain.compare(0, kDomainPrefixLength, kDomainPrefix) == 0;
    return letOthersSee && named && BeginsWithRoomScheme(newDomain, kDomainPrefixLength)
               ? newDomain
               : std::string();
}

std::string EngineRoomName(const std::string& room) {
    std::string name = TrimBlanks(room);
    if (name.size() > ZC_MAX_ENGINE_TEXT)
        name.resize(ZC_MAX_ENGINE_TEXT);
    return name;
}
