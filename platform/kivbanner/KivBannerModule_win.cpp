// KivBanner.dll: the banner control's class object, self-registration and log.
#include "KivBannerModule.h"

#include "KivBanner.h"
#include "KivBannerControl.h"

#include "FwCom.h"
#include "FwModule.h"
#include "FwWindow.h"
#include "StandinLog.h"

namespace {

// {C8F2A997-E44F-41C5-941C-2524190ED0A5}
constexpr GUID kLibid = {
    0xC8F2A997, 0xE44F, 0x41C5, {0x94, 0x1C, 0x25, 0x24, 0x19, 0x0E, 0xD0, 0xA5}};

const fw::FwComClass kClasses[] = {
    {&CLSID_KivHttpControl, &fw::FwCreateInstance<KivBannerControl>, "Kiv HTTP Banner Control",
     nullptr, "Apartment", true, kKivBannerMiscStatus, 0},
};
const fw::FwTypeLibrary kLibrary = {&kLibid, 1, 0};
const fw::FwComServer g_server(kClasses, 1, &kLibrary);

} // namespace

bool KivBannerRegisterWindowClass() {
    WNDCLASSA existing;
    if (GetClassInfoA(fw::FwModule::Instance(), kKivBannerWindowClass, &existing))
        return true;
    // Another thread may have registered it meanwhile.
    return fw::FwWindow::RegisterNamedClass(kKivBannerWindowClass, 0, nullptr,
                                            LoadCursor(nullptr, IDC_ARROW), nullptr) != 0 ||
           GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void KivBannerLog(const std::string& line) {
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("KIVBANNER_LOG", path, sizeof path);
    if (length > 0 && length < sizeof path)
        standin::AppendLogLine(path, line);
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return g_server.GetClassObject(clsid, iid, out);
}

// Windows keeps a library's window classes after the library is unloaded; a module loaded
// later at the same address would find the class with a procedure that is no longer there.
// So the class goes once nothing of the module is left.
STDAPI DllCanUnloadNow() {
    HRESULT idle = fw::FwComModule::CanUnloadNow();
    if (idle == S_OK)
        fw::FwWindow::UnregisterNamedClass(kKivBannerWindowClass);
    return idle;
}

STDAPI DllRegisterServer() {
    return g_server.RegisterServer();
}

STDAPI DllUnregisterServer() {
    return g_server.UnregisterServer();
}
