// The per-user settings file: where it lies, its load with the first-run defaults, and its save,
// which never loses the previous file.
#pragma once

#include "ZCOwnerInfo.h"

#include <cstdint>
#include <string>

class BCPreferenceStore;
class BCPropertyContainer;

// "<folder>\tav<owner>.dat": each messaging user of the computer has a file of their own.
std::string SettingsFileName(const std::string& installFolder, uint32_t ownerNumber);

// Reads the store from the file; false on any failure (the store then keeps what it read up to
// the failure, at least its defaults).
bool LoadStore(BCPreferenceStore& store, const std::string& path);

// Writes the store to a temporary file beside the file and then puts it in place. False, with
// the previous file whole and the modified flag as it was, when any of that fails.
bool SaveStore(BCPreferenceStore& store, const std::string& path);

// The defaults that only a first run sets: the sound switches and files of the install folder,
// the nickname, and the owner's interests from the client (left alone when it gave none).
void ApplyFirstRunDefaults(BCPropertyContainer& settings, const std::string& installFolder,
                           const std::string& nickname, const ZCOwnerInterests* interests);

// The owner's four interests from the client into "InterestText" and "InterestCategory": the
// texts without blanks at either end (kTrimmed), or as the client gives them (kAsGiven).
enum class ZCInterestTexts { kTrimmed, kAsGiven };
void ApplyOwnerInterests(BCPropertyContainer& settings, const ZCOwnerInterests& interests,
                         ZCInterestTexts texts);
// The client's nickname into "NickName", and its interests as above, trimmed.
void ApplyOwnerIdentity(BCPropertyContainer& settings, const ZCOwnerInfo& owner,
                        const ZCOwnerInterests& interests);

// The install folder for the sound defaults, then the sound schema's default hooks, which also
// switch the ten "SoundEnable..." settings of the module's store on.
void ReadInstallDir(const std::string& installFolder);

// The preference schema's default hooks, then "Kiv Tolv" as the first sound scheme's name.
void SetDefaultSchemeName(BCPropertyContainer& settings);

// The identity settings to their saved "Prefs..." copies (toCopies), or back.
void CopyPrefsBackup(BCPropertyContainer& settings, bool toCopies);
