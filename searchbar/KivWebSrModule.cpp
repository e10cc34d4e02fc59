// KivWebSr.dll: the web search control and its placeholder property page, their class objects
// and self-registration.
#include "CKivWebSearchCtrl.h"
#include "FwCom.h"
#include "FwPropertyPage.h"
#include "KivWebSrRes.h"
#include "ZCWebSearchProtocol.h"

namespace {

// The property page, dialog 200, has nothing to set; it is registered for containers that ask
// for it.
class ZCWebSearchPropPage : public fw::FwPropertyPage {
public:
    ZCWebSearchPropPage() : FwPropertyPage(IDD_PROPPAGE, L"General", SIZE{250, 62}) {}
};

const fw::FwComClass kClasses[] = {
    {&CLSID_KivWebSearchCtrl, &fw::FwCreateInstance<CKivWebSearchCtrl>, "KivWebSearch Control",
     kZCWebSearchProgId, "Apartment", true, kZCWebSearchMiscStatus, 0},
    {&CLSID_KivWebSearchPropPage, &fw::FwCreateInstance<ZCWebSearchPropPage>,
     "KivWebSearch Property Page", kZCWebSearchPageProgId, "Apartment", false, 0, 0},
};
const fw::FwTypeLibrary kLibrary = {&LIBID_KIVWEBSEARCHLib, 1, 0};
const fw::FwComServer g_server(kClasses, sizeof kClasses / sizeof kClasses[0], &kLibrary);

} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return g_server.GetClassObject(clsid, iid, out);
}

STDAPI DllCanUnloadNow() {
    return fw::FwComModule::CanUnloadNow();
}

STDAPI DllRegisterServer() {
    return g_server.RegisterServer();
}

STDAPI DllUnregisterServer() {
    return g_server.UnregisterServer();
}
