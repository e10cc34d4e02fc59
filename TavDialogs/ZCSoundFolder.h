// The folder the Sound page's file dialog opens in: the messaging client's folder, as its
// registration under "App Paths" gives it, and the sounds folder below it.
#pragma once

#include <cstddef>
#include <string>

// The longest folder the file dialog takes, its NUL not counted.
constexpr size_t ZC_MAX_SOUND_FOLDER = 259;

// The client's folder from the registry value's bytes (read as they are: not always ended by a
// NUL) followed by "\KivTolv\Sounds"; empty when there are no bytes or the folder would be
// longer than ZC_MAX_SOUND_FOLDER.
std::string SoundFolderFromClientPath(const char* bytes, size_t count);
