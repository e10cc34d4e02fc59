// What the program's installer leaves in the current user's registry besides the install
// folder: the twenty description presets that the login dialog and the Preferences offer.
#pragma once

struct KivDescriptionPreset {
    const char* label; // at most 20 characters
    const char* text;  // at most 80 characters
};

constexpr int kKivDescriptionPresetCount = 20;
extern const KivDescriptionPreset kKivDescriptionPresets[kKivDescriptionPresetCount];

// Writes preset n as the texts "Descr Label n" and "Descr Text n" under HKEY_CURRENT_USER
// "Software\Velmorane\Kiv\Tavelon\Presets"; false when one could not be written.
bool WriteDescriptionPresets();
