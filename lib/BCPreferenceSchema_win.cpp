#include "BCPreferenceSchema.h"

#include "BCRegistry.h"

namespace {

const char kProductKey[] = "Software\\Velmorane\\Kiv\\Tavelon\\";
constexpr DWORD kFolderBufferSize = 260;

} // namespace

bool BCLoadInstallFolderText() {
    char folder[kFolderBufferSize];
    bool found = RegReadString(HKEY_CURRENT_USER, kProductKey, "Prefs", "KivTolvPathDir", folder,
                               sizeof folder) != 0;
    BCSetInstallFolderText(found ? folder : "");
    return found;
}

// The installer leaves the presets under the current user's key.
bool BCReadDescriptionPreset(const char* valueName, char* buffer, size_t bufferSize) {
    return RegReadString(HKEY_CURRENT_USER, kProductKey, "Presets", valueName, buffer,
                         static_cast<DWORD>(bufferSize)) != 0;
}
