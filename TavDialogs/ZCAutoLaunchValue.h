// The launch hook's switch as the Preferences keep it beside the setting "AutoLaunch": the
// registry value "AutoLaunch" under the current user's "Software\Velmorane\Kiv\Tavelon\Prefs",
// "Yes" or "No".
#pragma once

// False when the value cannot be read; otherwise on is whether it says "Yes", without regard
// to case.
bool ReadAutoLaunchValue(bool& on);
// False when it cannot be written.
bool WriteAutoLaunchValue(bool on);
