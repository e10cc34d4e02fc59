#include "KivInstaller.h"

#include <windows.h>

#include <cstring>
#include <string>

const KivDescriptionPreset kKivDescriptionPresets[kKivDescriptionPresetCount] = {
    {"Just browsing", "Just browsing around, say hello!"},
    {"Chat about the page", "Looking for someone to talk about this page with"},
    {"Music", "I seek fellow music lovers"},
    {"Cars", "I seek car collectors"},
    {"Sports", "Who else is following the game?"},
    {"Movies", "Seen any good movies lately?"},
    {"Books", "Always looking for a good book"},
    {"Travel", "Planning my next trip, tips welcome"},
    {"Games", "Up for a game, anyone?"},
    {"Cooking", "Swapping recipes here"},
    {"Computers", "Ask me about computers"},
    {"Shopping", "Hunting for a bargain"},
    {"News", "Talking about today's news"},
    {"Studies", "Student here, happy to study together"},
    {"Pets", "Dog and cat people welcome"},
    {"Art", "Into art and design"},
    {"Work", "Looking for work in this field"},
    {"New here", "New here, can someone show me around?"},
    {"Busy", "Busy right now, will chat later"},
    {"Friends", "Looking for new friends"},
};

namespace {

const char kPresetsKey[] = "Software\\Velmorane\\Kiv\\Tavelon\\Presets";

bool WriteText(HKEY key, const std::string& name, const char* text) {
    return RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

} // namespace

bool WriteDescriptionPresets() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kPresetsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    bool written = true;
    for (int i = 0; i < kKivDescriptionPresetCount; ++i) {
        const std::string index = std::to_string(i);
        written = WriteText(key, "Descr Label " + index, kKivDescriptionPresets[i].label) &&
                  WriteText(key, "Descr Text " + index, kKivDescriptionPresets[i].text) && written;
    }
    RegCloseKey(key);
    return written;
}
