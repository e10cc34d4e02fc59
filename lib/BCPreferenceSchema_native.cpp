#include "BCPreferenceSchema.h"

// Without an installation there are no presets.
bool BCReadDescriptionPreset(const char* valueName, char* buffer, size_t bufferSize) {
    if (bufferSize)
        buffer[0] = '\0';
    return false;
}
