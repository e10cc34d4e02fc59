// Room names from addresses that browsers and other users supply: any length, any bytes. A site
// room name is at most 255 characters and ends in no slash; a domain room name is "domain::" and
// the site name up to its host; the engine's form of a name is trimmed and at most 255
// characters; names match without regard to case and an empty one matches nothing.
#include "FuzzCheck.h"
#include "ZCDispatcherProtocol.h"
#include "ZCRoomNames.h"
#include "ZCText.h"

namespace {

std::string Lowered(std::string text) {
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

bool HasScheme(const std::string& url) {
    std::string lowered = Lowered(url);
    return lowered.find("http://") != std::string::npos ||
           lowered.find("https://") != std::string::npos ||
           lowered.find("ftp://") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    ZCUrlOptions options;
    uint8_t flags = input.U8();
    options.useFullUrl = flags & 1;
    options.filterUrlPassword = flags & 2;
    options.ignoreSpecialUrls = flags & 4;
    for (uint8_t count = input.U8() % 4; count; --count)
        options.specialUrls.push_back(input.Text(16));
    std::vector<uint8_t> rest = input.Rest();
    const std::string address(rest.begin(), rest.end());

    bool special = true;
    std::string site = NormalizeUrl(address, options, special);
    FUZZ_CHECK(site.size() <= ZC_MAX_ENGINE_TEXT);
    if (TrimBlanks(address).empty()) {
        FUZZ_CHECK(site.empty() && !special);
    } else if (!site.empty()) {
        FUZZ_CHECK(site.back() != '/' && site.back() != '\\');
        FUZZ_CHECK(options.useFullUrl || site.find('?') == std::string::npos);
    }
    std::string engine = EngineRoomName(site);
    FUZZ_CHECK(engine.size() <= ZC_MAX_ENGINE_TEXT && TrimBlanks(engine) == engine);

    std::string domain = MakeDomainRoomName(site);
    if (!domain.empty()) {
        FUZZ_CHECK(domain.compare(0, 8, "domain::") == 0);
        FUZZ_CHECK(site.compare(0, domain.size() - 8, domain, 8, std::string::npos) == 0);
        FUZZ_CHECK(IsDomainRoomName(domain) && RoomKindOf(domain) == ZX_DOMAIN_ROOM);
        FUZZ_CHECK(EngineRoomName(domain).size() <= ZC_MAX_ENGINE_TEXT);
    } else {
        FUZZ_CHECK(site.find("://") == std::string::npos);
    }
    // An address without a scheme anywhere gets one.
    FUZZ_CHECK(site.size() < 8 || HasScheme(site) || HasScheme(address));

    // Names match themselves without regard to case, and never when empty.
    FUZZ_CHECK(SameRoomName(address, address) == !address.empty());
    FUZZ_CHECK(SameRoomName(address, Lowered(address)) == !address.empty());
    FUZZ_CHECK(SameRoomName(site, engine) == SameRoomName(engine, site));

    // What a leaver tells: the new address only when it has rooms and may be shown.
    FUZZ_CHECK(SiteLeaveText(address, false).empty());
    std::string told = SiteLeaveText(address, true);
    FUZZ_CHECK(told.empty() || (told == address && HasRooms(address)));
    FUZZ_CHECK(DomainLeaveText(address, false).empty());
    std::string toldDomain = DomainLeaveText(address, true);
    FUZZ_CHECK(toldDomain.empty() || (toldDomain == address && IsDomainRoomName(address)));
    return 0;
}
