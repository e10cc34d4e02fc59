// The number fields of the Preferences pages, each with a spin and a range: what a field's text
// is worth, and where the spin's step takes it.
#pragma once

#include <cstdint>
#include <string>

// The value of a text of decimal digits only (at least one, no sign, no blank) when it lies in
// min..max.
bool NumberInRange(const std::string& text, int32_t min, int32_t max, int32_t* value);
// The field's number less the spin's delta (the up arrow's delta is -1), kept within min..max;
// false when the field holds no number of the range.
bool SteppedNumber(const std::string& text, int32_t delta, int32_t min, int32_t max,
                   int32_t* value);
