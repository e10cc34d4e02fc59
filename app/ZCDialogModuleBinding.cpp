#include "ZCDialogModuleBinding.h"

#include "BCRegistry.h"
#include "ZCDispatcherWindow.h"
#include "ZCLibrary.h"
#include "ZCPropertySetObject.h"
#include "ZCRegistryNames.h"

#include <memory>

namespace {

constexpr char kAnimationFile[] = "/tolv.avi";

} // namespace

void ZCDialogHost::CopyOwnInterests() {
    m_hub.CopyOwnInterests();
}

std::string ZCDialogHost::GetAnimationPath() {
    char folder[261] = "";
    if (!RegReadString(HKEY_CURRENT_USER, kZCTavelonPrefsKey, "", kZCInstallDirValue, folder,
                       sizeof folder))
        folder[0] = '\0';
    return std::string(folder) + kAnimationFile;
}

void ZCDialogHost::HotPlacesClosed(LPARAM value) {
    ::SendMessageA(m_hub.Handle(), ZM_HOT_PLACES_CLOSED, 0, value);
}

void ZCPrefsNotify::DeletingDestructor(unsigned flags) {
    if (flags & ZC_DELETE_MEMORY)
        delete this;
    else
        this->~ZCPrefsNotify();
}

void ZCPrefsNotify::PrefsClosed(int32_t result) {
    m_hub.PreferencesWindowClosed(result);
    delete this;
}

HWND ZCPrefsNotify::GetNotifyWindow() {
    return m_hub.Handle();
}

bool ZCDialogModuleBinding::Load(const char* fileName) {
    if (m_library)
        return true;
    HMODULE library = LoadProgramLibrary(fileName ? fileName : m_fileName.c_str());
    if (!library)
        return false;
    auto getEntryPoint = BindProc<ZKivModuleGetEntryPoint>(library, kZCGetEntryPointName);
    ZIDialogModule* module = getEntryPoint ? getEntryPoint() : nullptr;
    if (!module) {
        FreeLibrary(library);
        return false;
    }
    m_library = library;
    m_module = module;
    m_host = std::make_unique<ZCDialogHost>(m_hub);
    m_module->SetHost(m_host.get());
    return true;
}

void ZCDialogModuleBinding::Unload() {
    if (!m_library)
        return;
    if (auto remove = BindProc<ZKivModuleRemoveEntryPoint>(m_library, kZCRemoveEntryPointName))
        remove();
    FreeLibrary(m_library);
    m_library = nullptr;
    m_module = nullptr;
    m_host.reset();
}

int32_t ZCDialogModuleBinding::OpenPreferencesModal(HWND parent, BCPropertyContainer& settings,
                                                    int32_t tab) {
    if (!Load())
        return 0;
    // Lives on this stack for the dialog's run: the module's releases must not delete it.
    ZCPropertySetObject object(&settings, ZCPropertySetObject::UncountedOuter(), true);
    return m_module->DoModalPreferences(parent, &object, tab);
}

HWND ZCDialogModuleBinding::OpenPreferencesWindow(HWND hub, BCPropertyContainer& settings,
                                                  ZIPrefsNotify* notify, int32_t tab) {
    if (!Load())
        return nullptr;
    // Both live as long as the module holds a reference; this call holds one meanwhile.
    auto outer = std::make_unique<ZCSimpleUnknown>();
    auto* object = new ZCPropertySetObject(&settings, outer.get(), false);
    outer.release();
    object->AddRef();
    HWND window = m_module->CreatePreferences(hub, object, notify, tab);
    object->Release();
    return window;
}

HWND ZCDialogModuleBinding::OpenHotPlacesWindow(HWND hub) {
    if (!Load())
        return nullptr;
    return m_module->CreateHotPlaces(hub);
}
