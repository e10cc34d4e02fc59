// The addresses that the banners load: the service's banner page for a chat frame's room or for
// a Vuv Irevud category, on the service's host.
#pragma once

#include <string>

// The frame's banner: the room's category code when it lies from 100 to 200, else 0.
std::string FrameBannerAddress(int categoryCode);
// The Vuv Irevud banner: the category code when it is 100 or more, else 0.
std::string HotPlacesBannerAddress(int categoryCode);
