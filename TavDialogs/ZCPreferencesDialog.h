// The "Preferences" window (template 1015): six pages on a tab strip, modal from the login
// dialog, modeless from anywhere else, reading and writing the settings through the interface it
// was given. OK saves every page and registers the hot keys again; "Set Defaults" resets every
// setting but the notices the user turned off. It tells the notification object and window how
// it ended, exactly once, and counts as a live dialog of the module while it exists.
#pragma once

#include "ZCDialogModule.h"
#include "ZCTabbedDialog.h"

class ZCPreferencesDialog : public ZCTabbedDialog {
public:
    // A negative tab is the one stored in "lastActivatedPrefsTab".
    ZCPreferencesDialog(IPropertySet* settings, int32_t tab, HWND parent);
    ~ZCPreferencesDialog() override;

    // The modeless window, owned by nobody; it deletes itself after its last message. False,
    // with the object still the caller's, when the window or its pages cannot be made.
    bool Create(UINT templateId = 0) override;
    // Set once the modeless window exists; it is told when the dialog ends.
    void SetNotify(ZIPrefsNotify* notify) { m_notify = notify; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void AddPages();
    void OnCopyOwnInfo(UINT id);
    void OnSetDefaults(UINT id);
    LRESULT OnSysCommand(WPARAM command, LPARAM position);
    LRESULT OnActivate(WPARAM state, LPARAM other);
    // The dialog ended without OK: the notice of that, once.
    void NotifyCancelled();
    HWND NotifyWindow() const;
    // Hot keys 1 to 12 for the window (null: the thread) as the settings now say.
    void RegisterHotKeys(HWND window);

    ZCLiveDialog m_live;
    HIMAGELIST m_tabImages = nullptr;
    HICON m_smallIcon = nullptr;
    // The page shown first, as asked: LayoutPages takes it to the pages there are.
    int32_t m_firstTab;
    ZIPrefsNotify* m_notify = nullptr;
    bool m_pagesFailed = false;
};
