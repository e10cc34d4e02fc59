// A page of a tabbed dialog: a child dialog of its own template that shows the settings as soon
// as its window exists and writes them when asked. The page protocol is Load, HasChanges and
// Save; the tabbed dialog calls them on all its pages in order.
#pragma once

#include "ZCResizableDialog.h"

#include <string>

class ZCPrefsPage : public ZCResizableDialog {
public:
    ZCPrefsPage(IPropertySet* settings, UINT templateId, HWND parent);

    // The page's window as a child of the parent, from the template (0: the page's own).
    bool CreatePage(UINT templateId, HWND parent);

    // Non-zero when saved, 0 when a value was refused (the page has said why).
    virtual int Save() { return 0; }
    // Positive: changed; negative: unchanged; 0: an error that keeps the dialog on this page.
    virtual int HasChanges() { return 0; }
    // Fills the controls from the settings.
    virtual int Load() { return 0; }
    // A notice of the tabbed dialog to all its pages; the answer is not looked at.
    virtual int OnSheetNotify(WPARAM, LPARAM) { return 0; }

    // Load, remembering whether it went through: what throws passes on, and until a later Load
    // succeeds the page counts as not loaded.
    void LoadPage();
    // Save of a loaded page; a page that is not loaded writes nothing, since its fields do not
    // show the settings, and answers 1.
    int SavePage();
    bool Loaded() const { return m_loaded; }

protected:
    // The page's own controls.
    void SetChecked(int id, bool on);
    bool IsChecked(int id) const;
    void EnableItem(int id, bool on);
    std::string ItemText(int id) const;

    // The resizable dialog's initialisation, then Load.
    BOOL OnInitDialog() override;
    // OK reaching a page does nothing; Cancel closes the tabbed dialog.
    void OnOK() override {}
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnHelp(WPARAM, LPARAM);

    bool m_loaded = false;
};
