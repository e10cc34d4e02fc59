// The "Preferences" window (template 1015): modal from the login dialog, modeless from anywhere
// else, reading and writing the settings through the interface it was given. What every
// Preferences dialog owes the main program is here: it counts as a live dialog, remembers its
// tab, and tells the notification object and window how it ended, exactly once.
#pragma once

#include "FwDialog.h"
#include "ZCComPtrHolder.h"
#include "ZCDialogModule.h"

class ZCPreferencesDialog : public fw::FwDialog {
public:
    // A negative tab is the one stored in "lastActivatedPrefsTab".
    ZCPreferencesDialog(IPropertySet* settings, int32_t tab, HWND parent);

    // The modeless window, owned by nobody; it deletes itself after its last message.
    bool Create();
    // Set once the modeless window exists; it is told when the dialog ends.
    void SetNotify(ZIPrefsNotify* notify) { m_notify = notify; }
    // The page shown first, 0 to the last.
    int32_t FirstTab() const { return m_firstTab; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void OnDestroy() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnSysCommand(WPARAM command, LPARAM position);
    // The dialog ended without OK: the notice of that, once.
    void NotifyCancelled();
    HWND NotifyWindow() const;

    ZCLiveDialog m_live;
    ZCComPtrHolder m_settings;
    HWND m_owner;
    int32_t m_firstTab;
    ZIPrefsNotify* m_notify = nullptr;
};
