// Where the program keeps its values in the registry (all under HKEY_CURRENT_USER).
#pragma once

#include <cstdint>
#include <string>

// The installer's key: the install folder and the launch hook's switch.
constexpr char kZCTavelonPrefsKey[] = "Software\\Velmorane\\Kiv\\Tavelon\\Prefs";
constexpr char kZCInstallDirValue[] = "KivTolvPathDir"; // REG_SZ, at most 260 bytes
constexpr char kZCAutoLaunchValue[] = "AutoLaunch";     // REG_SZ "Yes" / "No"
// The older place of the statistics.
constexpr char kZCTavelonKey[] = "Software\\Velmorane\\Kiv\\Tavelon";

// Values under the owner's key.
constexpr char kZCQuitOKValue[] = "QuitOK"; // REG_DWORD: 1 the last run ended normally

// "Software\Velmorane\Kiv\Owners\<owner>\Prefs\Tavelon", the owner's number written as "%d".
inline std::string OwnerKeyPath(uint32_t ownerNumber) {
    return "Software\\Velmorane\\Kiv\\Owners\\" +
           std::to_string(static_cast<int32_t>(ownerNumber)) + "\\Prefs\\Tavelon";
}
