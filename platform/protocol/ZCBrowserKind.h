// The kinds of browser the bar tells apart, as the host names the one it prefers.
#pragma once

#include <cstdint>

constexpr int32_t kZCBrowserKindNetscape = 0;
constexpr int32_t kZCBrowserKindExplorer = 1;
