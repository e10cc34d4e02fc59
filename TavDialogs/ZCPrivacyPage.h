// The Preferences' "Privacy" page (template 1017): whether others see where the user went, the
// status taken in a new chatroom, the wait before entering the rooms of a new address, how
// addresses become room names, and the addresses whose rooms are never entered, edited in the
// list dialog.
#pragma once

#include "FwControls.h"
#include "ZCPrefsPage.h"

#include <string>
#include <vector>

class ZCPrivacyPage : public ZCPrefsPage {
public:
    ZCPrivacyPage(IPropertySet* settings, HWND parent);

    int Load() override;
    int HasChanges() override { return 1; }
    // Nothing unless the page changed; 0 after the range message of the wait.
    int Save() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

private:
    void OnChanged(UINT id);
    void OnSwitch(UINT id);
    void OnEditList(UINT id);
    // Each switch's controls enabled as it is.
    void UpdateEnabling();

    // The special addresses as the page shows them: read by Load, written by Save.
    std::vector<std::string> m_specialUrls;
    bool m_changed = false;
    fw::FwComboBox m_status;
};
