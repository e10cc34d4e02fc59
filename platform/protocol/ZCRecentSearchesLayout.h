// The messaging client's list of recent search texts as it hands it to the web search bar
// (SetRecentSearches): the class library's vector layout. Window-free.
#pragma once

#include <cstdint>

// The bar reads the first three fields; the vector's capacity and grow step follow them.
struct ZCRecentSearchesLayout {
    const void* vtable;
    const char* const* items;
    int32_t count;
};
