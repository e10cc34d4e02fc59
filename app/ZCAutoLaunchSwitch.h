// The launch hook's switch in the registry ("AutoLaunch" under the program's installer key):
// the hook starts the program with a browser when it is "Yes".
#pragma once

// "Yes" without regard to case; anything else, or nothing, is off.
bool ReadAutoLaunchSwitch();
// "Yes" or "No"; false when it cannot be written.
bool WriteAutoLaunchSwitch(bool on);
