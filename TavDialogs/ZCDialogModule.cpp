#include "ZCDialogModule.h"

#include "ZCHotPlacesDialog.h"
#include "ZCPreferencesDialog.h"

#include <memory>
#include <new>

namespace {

ZIDialogModule* g_entry = nullptr;
ZIDialogHost* g_host = nullptr;
int32_t g_liveDialogs = 0;
ZCPreferencesDialog* g_modalPreferences = nullptr;

// The modal Preferences dialog is known while it runs, whatever way its run ends.
class ModalRecord {
public:
    explicit ModalRecord(ZCPreferencesDialog& dialog) { g_modalPreferences = &dialog; }
    ~ModalRecord() { g_modalPreferences = nullptr; }
    ModalRecord(const ModalRecord&) = delete;
    ModalRecord& operator=(const ModalRecord&) = delete;
};

} // namespace

ZIDialogHost* ZCModuleHost() {
    return g_host;
}

int32_t ZCLiveDialogCount() {
    return g_liveDialogs;
}

ZCLiveDialog::ZCLiveDialog() {
    ++g_liveDialogs;
}

ZCLiveDialog::~ZCLiveDialog() {
    --g_liveDialogs;
}

void ZCDialogModule::DeletingDestructor(unsigned flags) {
    if (flags & ZC_DELETE_MEMORY)
        delete this;
    else
        this->~ZCDialogModule();
}

int32_t ZCDialogModule::IsHostSet() {
    return g_host ? 1 : 0;
}

void ZCDialogModule::SetHost(ZIDialogHost* host) {
    if (host)
        g_host = host;
}

// Every operation answers for itself: no exception leaves the module.
int32_t ZCDialogModule::DoModalPreferences(HWND parent, IPropertySet* settings, int32_t tab) {
    try {
        if (g_modalPreferences) {
            ::SetForegroundWindow(g_modalPreferences->Handle());
            return ZC_PREFS_NOT_RUN;
        }
        ZCPreferencesDialog dialog(settings, tab, parent);
        ModalRecord record(dialog);
        return static_cast<int32_t>(dialog.DoModal());
    } catch (...) {
        return ZC_PREFS_NOT_RUN;
    }
}

HWND ZCDialogModule::CreatePreferences(HWND parent, IPropertySet* settings, ZIPrefsNotify* notify,
                                       int32_t tab) {
    try {
        auto dialog = std::make_unique<ZCPreferencesDialog>(settings, tab, parent);
        if (!dialog->Create())
            return nullptr;
        // From here the dialog owns itself.
        ZCPreferencesDialog* made = dialog.release();
        made->SetNotify(notify);
        return made->Handle();
    } catch (...) {
        return nullptr;
    }
}

HWND ZCDialogModule::CreateHotPlaces(HWND parent) {
    try {
        auto dialog = std::make_unique<ZCHotPlacesDialog>(parent);
        if (!dialog->Create())
            return nullptr;
        HWND window = dialog.release()->Handle();
        ::SetForegroundWindow(window);
        return window;
    } catch (...) {
        return nullptr;
    }
}

ZIDialogModule* ZCDialogModule::GetEntryPoint() {
    if (!g_entry)
        g_entry = new (std::nothrow) ZCDialogModule();
    return g_entry;
}

int32_t ZCDialogModule::RemoveEntryPoint() {
    // The module is freed next: a window still open (a Preferences window that was cancelled
    // and waits for its posted close) would be left calling into nothing.
    try {
        fw::FwWindow::ReleaseAllWindows();
    } catch (...) {
        // Nothing leaves the module; the windows that could be taken down are.
    }
    if (ZIDialogModule* entry = g_entry) {
        g_entry = nullptr;
        entry->DeletingDestructor(ZC_DELETE_MEMORY);
    }
    return 0;
}

int32_t ZCDialogModule::CanUnload() {
    return g_liveDialogs == 0 ? 1 : 0;
}
