// The module's entry object and the state it shares with every dialog of the module: the host,
// the count of live dialogs, the modal Preferences dialog that runs. One copy per loaded module,
// touched on the main program's user-interface thread only.
#pragma once

#include "ZIDialogModule.h"

namespace fw {
class FwDialog;
}

// The host the main program set; null before.
ZIDialogHost* ZCModuleHost();
int32_t ZCLiveDialogCount();

// A member of every Preferences and Vuv Irevud dialog object: it counts while the object lives.
class ZCLiveDialog {
public:
    ZCLiveDialog();
    ~ZCLiveDialog();
    ZCLiveDialog(const ZCLiveDialog&) = delete;
    ZCLiveDialog& operator=(const ZCLiveDialog&) = delete;
};

// Holds nothing: the state above is the module's.
class ZCDialogModule final : public ZIDialogModule {
public:
    void DeletingDestructor(unsigned flags) override;
    int32_t IsHostSet() override;
    void SetHost(ZIDialogHost* host) override;
    int32_t DoModalPreferences(HWND parent, IPropertySet* settings, int32_t tab) override;
    HWND CreatePreferences(HWND parent, IPropertySet* settings, ZIPrefsNotify* notify,
                           int32_t tab) override;
    HWND CreateHotPlaces(HWND parent) override;

    // What the three exports do.
    static ZIDialogModule* GetEntryPoint();
    static int32_t RemoveEntryPoint();
    static int32_t CanUnload();
};
