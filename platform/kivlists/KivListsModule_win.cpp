// The module of the list server and the interest chooser: class objects and registration.
#include "KivListsModule.h"

#include "KivInterestChooser.h"
#include "KivListServer.h"
#include "KivLists.h"

#include "StandinCom.h"
#include "StandinLog.h"

namespace {

HINSTANCE g_instance = nullptr;

std::string Environment(const char* name) {
    char value[MAX_PATH];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value) : std::string();
}

bool ReadFileText(const std::string& path, std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 20);
    if (ok) {
        text.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = text.empty() ||
             (ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr) &&
              read == text.size());
    }
    CloseHandle(file);
    return ok;
}

} // namespace

namespace kivlists {

HINSTANCE ModuleInstance() {
    return g_instance;
}

KivListSet LoadLists() {
    KivListSet lists = BuiltInLists();
    std::string path = Environment("KIVLISTS_FILE");
    if (path.empty()) {
        char module[MAX_PATH] = "";
        GetModuleFileNameA(g_instance, module, sizeof module);
        path = module;
        path = path.substr(0, path.find_last_of("\\/") + 1) + "kivlists.ini";
    }
    std::string text;
    if (ReadFileText(path, text))
        ApplyListFile(text, lists);
    return lists;
}

void Log(const std::string& line) {
    standin::AppendLogLine(Environment("KIVLISTS_LOG"), line);
}

} // namespace kivlists

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid == CLSID_KivListServer)
        return standin::GetClassObject<KivListServer>(iid, out);
    if (clsid == CLSID_KivInterestChooser)
        return standin::GetClassObject<KivInterestChooser>(iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() {
    return standin::CanUnloadNow();
}

STDAPI DllRegisterServer() {
    HRESULT hr = standin::RegisterInprocClass(CLSID_KivListServer, "Kiv List Server", nullptr,
                                              "Apartment", reinterpret_cast<void*>(&DllMain));
    if (SUCCEEDED(hr))
        hr = standin::RegisterInprocClass(CLSID_KivInterestChooser, "Kiv Interest Chooser", nullptr,
                                          "Apartment", reinterpret_cast<void*>(&DllMain));
    return hr;
}

STDAPI DllUnregisterServer() {
    standin::UnregisterInprocClass(CLSID_KivListServer, nullptr);
    standin::UnregisterInprocClass(CLSID_KivInterestChooser, nullptr);
    return S_OK;
}

} // extern "C"
