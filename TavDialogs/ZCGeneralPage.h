// The Preferences' "General" page (template 1001): the chat options, the text of the chat
// views (font, window colour, magnification) with a preview in a window of the rich-text chat
// library, how a chat frame starts, and from how many users its windows open.
#pragma once

#include "KivQel.h"
#include "ZCEntryGuard.h"
#include "ZCNumberField.h"
#include "ZCPrefsPage.h"
#include "ZCQelWindow.h"
#include "ZCRightButtonBlocker.h"

class ZCGeneralPage : public ZCPrefsPage {
public:
    ZCGeneralPage(IPropertySet* settings, HWND parent);

    int Load() override;
    int HasChanges() override { return 1; }
    // Nothing unless the page changed; 0 after the range message of the minimum of users.
    int Save() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(fw::FwExchange& exchange) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;

private:
    void OnChanged(UINT id);
    void OnAlwaysStart(UINT id);
    void OnStartView(UINT id);
    void OnMinUsersSwitch(UINT id);
    void OnMagnify(UINT id);
    void OnFont(UINT id);
    void OnWindowColor(UINT id);

    // The start view's controls as "Always start with:" and the view allow.
    void UpdateStartControls();
    // The sample: the face's name in the default font and the text colour.
    void ShowSample(const QELFONTSTATE& font);
    // The magnification of the radio set (100 without one), applied to the preview's text.
    void ApplyMagnify();

    bool m_changed = false;
    // The start view is not minimized.
    bool m_expanded = false;
    ZCGuarded<ZCQelWindow> m_preview;
    ZCGuarded<ZCRightButtonBlocker> m_rightButtonBlocker;
    COLORREF m_windowColor = 0;
    COLORREF m_textColor = 0;
};
