// The module TOLVWRAP.dll: its classes, its type library and the four standard exports.
#include "CKivTolvWrapperCtrl.h"
#include "CKivTolvWrapperPropPage.h"
#include "FwCom.h"
#include "ZCControlIds.h"
#include "ZCControlRes.h"

namespace {

const fw::FwComClass kClasses[] = {
    {&CLSID_KivTolvWrapperCtrl, &fw::FwCreateInstance<CKivTolvWrapperCtrl>, kZCControlTypeName,
     kZCControlProgId, "Apartment", true, kZCControlMiscStatus, IDB_TOOLBOX},
    {&CLSID_KivTolvWrapperPropPage, &fw::FwCreateInstance<CKivTolvWrapperPropPage>,
     kZCPropPageTypeName, kZCPropPageProgId, "Apartment", false, 0, 0},
};
const fw::FwTypeLibrary kLibrary = {&LIBID_KIVTOLVWRAPPERLib, kZCTypeLibMajor, kZCTypeLibMinor};
const fw::FwComServer g_server(kClasses, 2, &kLibrary);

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
