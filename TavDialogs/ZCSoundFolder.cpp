#include "ZCSoundFolder.h"

#include <cstring>

std::string SoundFolderFromClientPath(const char* bytes, size_t count) {
    if (!bytes)
        return std::string();
    // A text ends at its first NUL or with its bytes, whichever comes first.
    const void* nul = std::memchr(bytes, '\0', count);
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : count;
    if (length == 0)
        return std::string();
    std::string folder(bytes, length);
    folder += "\\KivTolv\\Sounds";
    if (folder.size() > ZC_MAX_SOUND_FOLDER)
        return std::string();
    return folder;
}
