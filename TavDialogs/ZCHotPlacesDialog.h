// The modeless Vuv Irevud window (template 1016), owned by the window that asked for it. It
// counts as a live dialog of the module and tells the host once its window is gone.
#pragma once

#include "FwDialog.h"
#include "ZCDialogModule.h"

class ZCHotPlacesDialog : public fw::FwDialog {
public:
    explicit ZCHotPlacesDialog(HWND owner);

    // The window, owned by the owner; the object deletes itself after its last message.
    bool Create();

protected:
    // Enter opens the chosen place; with none chosen it does nothing.
    void OnOK() override {}
    void PostNcDestroy() override;

private:
    ZCLiveDialog m_live;
    HWND m_owner;
};
