// The banner control's registration for the tests of its hosts, from KivBanner.dll beside the
// test program. Tests in the tests' common prefix take the CTest fixture kivbanner_registered;
// tests in a prefix of their own (one at a time there) register it in their fixture's SetUp,
// and the case without the banner holds a BannerAbsent.
#pragma once

#include "KivBanner.h"

#include <windows.h>
#include <objbase.h>

#include <string>

namespace kivbannertest {

inline std::string BannerLibraryPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of("\\/") + 1) + "KivBanner.dll";
}

// Calls DllRegisterServer or DllUnregisterServer of the library; its answer, or E_FAIL.
inline HRESULT CallBannerServer(const char* exportName) {
    HMODULE module = LoadLibraryA(BannerLibraryPath().c_str());
    if (!module)
        return E_FAIL;
    auto call = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(module, exportName)));
    HRESULT hr = call ? call() : E_FAIL;
    FreeLibrary(module);
    return hr;
}

// The class id names a server.
inline bool BannerRegistered() {
    wchar_t guid[40] = L"";
    StringFromGUID2(CLSID_KivHttpControl, guid, 40);
    char narrow[40] = "";
    WideCharToMultiByte(CP_ACP, 0, guid, -1, narrow, sizeof narrow, nullptr, nullptr);
    std::string key = std::string("CLSID\\") + narrow + "\\InprocServer32";
    HKEY opened;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

inline bool RegisterBanner() {
    return SUCCEEDED(CallBannerServer("DllRegisterServer"));
}

// Removes the class and its type library; true when nothing of them is left.
inline bool UnregisterBanner() {
    CallBannerServer("DllUnregisterServer");
    return !BannerRegistered();
}

// The banner control is not registered while the object lives; it is registered again after
// it when it was before.
class BannerAbsent {
public:
    BannerAbsent() : m_wasRegistered(BannerRegistered()) { UnregisterBanner(); }
    ~BannerAbsent() {
        if (m_wasRegistered)
            RegisterBanner();
    }
    BannerAbsent(const BannerAbsent&) = delete;
    BannerAbsent& operator=(const BannerAbsent&) = delete;

private:
    bool m_wasRegistered;
};

} // namespace kivbannertest
