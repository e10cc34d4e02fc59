// The Preferences' "Sound" page (template 1020): a switch per sound event, the wave file of each
// event in the selected sound scheme (chosen with "Browse" and written at once, heard with
// "Preview"), the switch of every sound, and from how many users entering a chat sounds.
#pragma once

#include "FwControls.h"
#include "ZCPrefsPage.h"

#include <cstdint>
#include <string>

// One sound event: its switch, its file in each scheme and its controls.
struct ZCSoundEvent;

class ZCSoundPage : public ZCPrefsPage {
public:
    ZCSoundPage(IPropertySet* settings, HWND parent);

    // Makes the first sound scheme when there is none.
    int Load() override;
    int HasChanges() override { return 1; }
    // Nothing unless the page changed; 0 after the range message of the number of users. The
    // scheme and its files are not written here.
    int Save() override;

protected:
    void DoDataExchange(fw::FwExchange& exchange) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

private:
    void OnChanged(UINT id);
    void OnEventSwitch(UINT id);
    void OnBrowse(UINT id);
    void OnPreview(UINT id);
    // The event's buttons (and the number of users) enabled as its switch and file allow.
    void UpdateEvent(const ZCSoundEvent& event);
    // The event's file in the selected scheme; empty when the scheme does not exist.
    std::string EventFile(const ZCSoundEvent& event);
    // Whether the selected scheme is one of the stored ones.
    bool SchemeStored();

    int32_t m_scheme = 0;
    bool m_changed = false;
    fw::FwComboBox m_schemes;
};
