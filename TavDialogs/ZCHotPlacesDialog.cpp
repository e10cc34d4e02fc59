#include "ZCHotPlacesDialog.h"

#include "TavDialog_res.h"

ZCHotPlacesDialog::ZCHotPlacesDialog(HWND owner)
    : FwDialog(IDD_HOT_PLACES, owner), m_owner(owner) {}

bool ZCHotPlacesDialog::Create() {
    if (!CreateModeless(m_owner))
        return false;
    SetAutoDelete(true);
    return true;
}

void ZCHotPlacesDialog::PostNcDestroy() {
    // Once the window is gone and before the object goes.
    if (ZIDialogHost* host = ZCModuleHost())
        host->HotPlacesClosed(0);
    FwDialog::PostNcDestroy();
}
