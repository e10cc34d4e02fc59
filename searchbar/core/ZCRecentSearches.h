// The host's list of recent search texts, read without trusting it further than its layout.
// Window-free.
#pragma once

#include "ZCRecentSearchesLayout.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The search field holds at most this many characters.
constexpr size_t kZCSearchTextLimit = 255;

// The texts in order: none for a null list or a count below 1, null texts left out, each cut
// to the field's limit.
std::vector<std::string> ReadRecentSearches(const ZCRecentSearchesLayout* recent);
// A text for the field: cut to its limit; empty for null.
std::string FieldText(const char* text);
