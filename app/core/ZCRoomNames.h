// The chatrooms of a page: the site room is the page's normalised address, the domain room
// "domain::" and the address up to its host. Addresses come from browsers and other users, so
// every rule here takes any length and any characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BCPropertyContainer;

// The settings that shape a normalised address.
struct ZCUrlOptions {
    bool useFullUrl = true;        // keep the query ("?...")
    bool filterUrlPassword = true; // drop a user name and password before the host
    bool ignoreSpecialUrls = false;
    std::vector<std::string> specialUrls; // addresses that contain one of these get no room
};
// "UseFullUrl", "FilterUrlPassword", "IgnoreSpecialUrls" and "SpecialUrlsList".
ZCUrlOptions ReadUrlOptions(BCPropertyContainer& settings);

// The page's site room name, at most ZC_MAX_ENGINE_TEXT characters, in the case it was typed.
// special: the address is one whose rooms are suspended (about:, file:, a drive path). An
// address in the special list gives the empty name without the flag.
std::string NormalizeUrl(const std::string& address, const ZCUrlOptions& options, bool& special);

// "domain::" and the address up to the first "/" after its "://"; empty without "://".
std::string MakeDomainRoomName(const std::string& address);

// Only these addresses get rooms: longer than 3 characters, beginning with "http" or "ftp:".
bool HasRooms(const std::string& address);

// A name beginning with "d" names a domain room; any other a site room.
bool IsDomainRoomName(const std::string& room);
// ZX_SITE_ROOM or ZX_DOMAIN_ROOM, as the name says.
uint32_t RoomKindOf(const std::string& room);
// Room names are compared without regard to case; an empty name matches nothing.
bool SameRoomName(const std::string& a, const std::string& b);

// What a user leaving a site room for newSite tells the room: the new address, when the user
// lets others see where they went and the new address has rooms; else nothing.
std::string SiteLeaveText(const std::string& newSite, bool letOthersSee);
// The same for the domain room: the whole new "domain::" name, under the test applied to the
// address after "domain::".
std::string DomainLeaveText(const std::string& newDomain, bool letOthersSee);

// The name as the chat engine knows it: the engine is handed every text without blanks at both
// ends and cut to ZC_MAX_ENGINE_TEXT characters, and names the room that way in its reports.
std::string EngineRoomName(const std::string& room);
