// A Vuv Irevud answer as it reaches the dialog (ZM_HOT_PLACES_RESULT: the chat engine's
// copy-data record, passed on by the main program) and the places read from it. Window-free: the
// record comes from the chat service, so every count and length is checked against its bytes.
#pragma once

#include "ZCHotPlaceRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The longest address a place keeps; the rest of a longer one is skipped.
constexpr size_t ZC_MAX_HOT_PLACE_ADDRESS = 255;

// The category code of the answer's word: its low 16 bits, signed, plus 100.
int32_t HotPlacesResultCategory(uint32_t word);
// The number of places the word announces: its high 16 bits.
uint32_t HotPlacesResultCount(uint32_t word);

// Every announced entry, in order, numbered from 1. An entry is a u16 (not used), the address up
// to its NUL, a u16 (not used) and the user count: a u16, or a u32 for domains. False, with out
// unchanged, when an entry does not lie whole within the bytes.
bool ReadHotPlaces(uint32_t word, const void* data, size_t size, bool domains,
                   std::vector<ZCHotPlaceRecord>& out);
