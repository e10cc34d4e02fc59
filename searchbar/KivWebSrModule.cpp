// KivWebSr.dll: the web search control and its placeholder property page, their class objects
// and self-registration.
#include "CKivWebSearchCtrl.h"
#include "FwCom.h"
#include "ZCWebSearchProtocol.h"

namespace {

// The property page shows nothing; it is registered for containers that ask for it.
class ZCWebSearchPropPage : public IUnknown, public fw::FwComObject {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override { return QueryImpl(iid, out); }
    STDMETHODIMP_(ULONG) AddRef() override { return AddRefImpl(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseImpl(); }

protected:
    void* FindInterface(REFIID iid) override {
        return iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
    }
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
