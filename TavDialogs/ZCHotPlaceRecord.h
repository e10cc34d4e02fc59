// One place of a Vuv Irevud result: its number in the result (from 1), its address and how many
// users are there.
#pragma once

#include <cstdint>
#include <string>

struct ZCHotPlaceRecord {
    int32_t number = 0;
    std::string address;
    uint32_t userCount = 0;
};
