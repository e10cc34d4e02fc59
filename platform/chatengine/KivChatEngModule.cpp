// KivChatEng.dll: the in-process server of the chat engine stand-in.
#include <windows.h>

#include "ChatEngine.h"
#include "StandinCom.h"

namespace {

constexpr char kDescription[] = "Kiv chat engine (stand-in)";

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_ChatEngine)
        return CLASS_E_CLASSNOTAVAILABLE;
    return standin::GetClassObject<ChatEngine>(iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return standin::CanUnloadNow();
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    return standin::RegisterInprocClass(CLSID_ChatEngine, kDescription, nullptr, "Apartment",
                                        reinterpret_cast<const void*>(&DllRegisterServer));
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    return standin::UnregisterInprocClass(CLSID_ChatEngine, nullptr);
}
