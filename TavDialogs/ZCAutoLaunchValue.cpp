#include "ZCAutoLaunchValue.h"

#include "BCRegistry.h"

namespace {

constexpr char kKeyBase[] = "Software\\Velmorane\\Kiv\\Tavelon\\";
constexpr char kKeySub[] = "Prefs";
constexpr char kValue[] = "AutoLaunch";
// Up to 260 characters are read.
constexpr DWORD kTextSize = 261;

} // namespace

bool ReadAutoLaunchValue(bool& on) {
    char text[kTextSize] = "";
    if (!RegReadString(HKEY_CURRENT_USER, kKeyBase, kKeySub, kValue, text, sizeof text))
        return false;
    on = lstrcmpiA(text, "Yes") == 0;
    return true;
}

bool WriteAutoLaunchValue(bool on) {
    return RegWriteString(HKEY_CURRENT_USER, kKeyBase, kKeySub, kValue, on ? "Yes" : "No") != 0;
}
