// The settings vocabulary: every key with its type, default, member count and persistence, as
// the main schema, the private-chat schema and the sound-scheme schema.
#pragma once

#include "BCNamedPropertySet.h"

#include <cstddef>
#include <string>

// One sound scheme: ten wave-file paths and a name.
class BCSoundSchema : public BCNamedPropertySet {
public:
    BCSoundSchema();
};

// The settings of private chat windows.
class BCWhisperSchema : public BCNamedPropertySet {
public:
    BCWhisperSchema();
};

// The main settings; "Sound" is a vector of instances of the given sound schema.
class BCPreferenceSchema : public BCNamedPropertySet {
public:
    explicit BCPreferenceSchema(BCPropertySet* soundSchema);
};

// The module's schema objects, built on first use (before any store that uses them, so they
// also outlive it) and destroyed at module end. The own-information schema is the second main
// schema, the parent of the own-information sets.
BCSoundSchema& TheSoundSchema();
BCWhisperSchema& TheWhisperSchema();
BCPreferenceSchema& ThePreferenceSchema();
BCPreferenceSchema& TheOwnInfoSchema();

// Init functions. The presets come from the installation ("Descr Text <n>" and
// "Descr Label <n>", "" when missing); a sound event's default is the wave file of the install
// folder, and its "SoundEnable..." setting in the module's store becomes 1.
void DefaultPresetText(BCPropertyValue& defaultValue);
void DefaultPresetLabel(BCPropertyValue& defaultValue);
void DefaultSoundPath(BCPropertyValue& defaultValue);

// The install folder text the sound defaults are made from (the main program reads it from the
// registry before it completes the sound schema).
void BCSetInstallFolderText(const char* folder);
std::string BCGetInstallFolderText();

#ifdef _WIN32
// Reads the install folder text from the registry value "KivTolvPathDir" the installer wrote;
// false (and an empty text) when it is missing.
bool BCLoadInstallFolderText();
#endif

// The description preset of that value name as the installation left it: the registry on
// Windows, none natively. False when it cannot be read; the buffer is always terminated.
bool BCReadDescriptionPreset(const char* valueName, char* buffer, size_t bufferSize);
