// The Preferences' "Advanced" page (template 1011): logging out and turning away after minutes
// of idle time, and the twelve keyboard shortcuts of the chat frames, each with its switch and
// its key field. The Preferences dialog registers the shortcuts after OK.
#pragma once

#include "ZCHotKeyEdit.h"
#include "ZCHotKeySettings.h"
#include "ZCPrefsPage.h"

#include <array>

class ZCAdvancedPage : public ZCPrefsPage {
public:
    ZCAdvancedPage(IPropertySet* settings, HWND parent);

    int Load() override;
    int HasChanges() override { return 1; }
    // Writes whether or not anything changed; 0 after the range message of a number of
    // minutes, with the shortcuts written already.
    int Save() override;

protected:
    void DoDataExchange(fw::FwExchange& exchange) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

private:
    void OnChanged(UINT id);
    void OnSwitch(UINT id);
    // Every field enabled as its switch is.
    void UpdateEnabling();

    bool m_changed = false;
    // By hot-key id from 1.
    std::array<ZCHotKeyEdit, ZC_HOT_KEY_COUNT> m_keys;
};
