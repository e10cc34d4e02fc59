// A top-level dialog of the module that runs modal or modeless. Modal, it belongs to whoever
// called DoModal and has no minimize box; modeless, it is made by Create and deletes itself
// after its window's last message. It cannot shrink below its template's size.
#pragma once

#include "ZCResizableDialog.h"

#include <memory>

class ZCTopDialog : public ZCResizableDialog {
public:
    // icon (shown as the small and the big icon) and name may be null; the name is copied.
    ZCTopDialog(IPropertySet* settings, UINT templateId, HICON icon, const char* name, HWND parent);

    // The window modeless from the template (0: the dialog's own), with no parent or owner
    // window; from then on the object owns itself. False when it cannot be made: the object
    // stays the caller's.
    virtual bool Create(UINT templateId = 0);
    // Cancels the modes of the windows around it, then runs the dialog modally.
    INT_PTR DoModal();

    const char* Name() const { return m_name.get(); }

    // Sends WM_CANCELMODE to the windows above the parent with all their descendants, and to
    // the window that has the mouse capture.
    static void CancelModes(HWND parent);

protected:
    // Hooks of a named dialog.
    virtual void OnNamedClose() {}
    virtual int OnNamedInit() { return 0; }

    BOOL OnInitDialog() override;
    int OnCreate(CREATESTRUCTA* create) override;
    // A modal dialog ends with 0, a modeless one destroys its window.
    void OnClose() override;
    // Modal: as a close; modeless: a close posted to itself.
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnInitMenu(WPARAM menu, LPARAM);

    HICON m_icon;
    std::unique_ptr<char[]> m_name;
};
