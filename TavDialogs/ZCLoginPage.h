// The Preferences' "Login" page (template 1003): how the user logs in, the nickname, the status
// to start with, whether the program starts with the browser and shows its login dialog, the
// start page, and the public message with its twenty presets. The nickname is filtered and
// refused when nothing of it is left.
#pragma once

#include "FwControls.h"
#include "ZCPrefsPage.h"

#include <string>

class ZCLoginPage : public ZCPrefsPage {
public:
    ZCLoginPage(IPropertySet* settings, HWND parent);

    int Load() override;
    int HasChanges() override { return 1; }
    // Nothing unless the page changed; 0 after "You must type a nickname".
    int Save() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnChanged(UINT id);
    void OnFieldUpdate(UINT id);
    void OnPresetChosen(UINT id);
    void OnEditPreset(UINT id);
    // The public message of the preset index; the own message for the last entry.
    std::string PresetMessage(int index);

    fw::FwComboBox m_status;
    fw::FwComboBox m_presets;
    bool m_changed = false;
    // The launch hook's switch as last read from the registry; kept when it cannot be read.
    bool m_autoLaunch = false;
    // Set while a field's text is put back, whose update must not filter again.
    bool m_filtering = false;
};
