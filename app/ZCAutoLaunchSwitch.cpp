#include "ZCAutoLaunchSwitch.h"

#include "BCRegistry.h"
#include "ZCRegistryNames.h"

#include <windows.h>

bool ReadAutoLaunchSwitch() {
    char value[16] = "";
    return RegReadString(HKEY_CURRENT_USER, kZCTavelonPrefsKey, "", kZCAutoLaunchValue, value,
                         sizeof value) &&
           lstrcmpiA(value, "Yes") == 0;
}

bool WriteAutoLaunchSwitch(bool on) {
    return RegWriteString(HKEY_CURRENT_USER, kZCTavelonPrefsKey, "", kZCAutoLaunchValue,
                          on ? "Yes" : "No") != 0;
}
