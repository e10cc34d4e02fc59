// Shortening a text with "..." until it fits a width: the arithmetic of the list control's cells,
// apart from any device context, so that it can be tested and fuzzed natively.
#pragma once

#include <cstddef>
#include <functional>

// The width in pixels of the first `length` characters of a text.
using BCTextMeasure = std::function<int(const char* text, size_t length)>;

// When the text is wider than width - 4, characters are removed from its end until the rest
// followed by "..." fits into width - 4 and into the buffer, and "..." is appended; with no
// character left the text stays as it was. The text must be terminated inside the buffer.
// True when it was shortened.
bool BCFitTextToWidth(char* text, size_t bufferSize, int width, const BCTextMeasure& measure);
