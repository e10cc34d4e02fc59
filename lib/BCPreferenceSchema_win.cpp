#include "BCPreferenceSchema.h"

#include "BCRegistry.h"

// The installer leaves the presets under the current user's key.
bool BCReadDescriptionPreset(const char* valueName, char* buffer, size_t bufferSize) {
    return RegReadString(HKEY_CURRENT_USER, "Software\\Velmorane\\Kiv\\Tavelon\\", "Presets",
                         valueName, buffer, static_cast<DWORD>(bufferSize)) != 0;
}
