// The base of the module's dialogs: a dialog of the module's templates that holds the settings
// interface it was given and keeps its children in place through the class library's layout
// manager while it is resized. Every message it gets is guarded (ZCEntryGuard.h).
#pragma once

#include "BCLayoutManager.h"
#include "FwDialog.h"
#include "ZCComPtrHolder.h"
#include "ZCEntryGuard.h"

struct IPropertySet;

class ZCResizableDialog : public ZCGuarded<fw::FwDialog> {
public:
    // Takes a counted reference to the settings (null: none).
    ZCResizableDialog(IPropertySet* settings, UINT templateId, HWND parent);

    ZCComPtrHolder& Settings() { return m_settings; }
    BCLayoutManager& Layout() { return m_layout; }

    // Tells the layout manager the window's new size, then moves it there and repaints.
    void MoveDialog(const RECT& rect);
    // Moves the control by (dx, dy) and grows it by (dw, dh) in client coordinates, through the
    // deferred-position batch; the batch the system returns.
    HDWP MoveItem(HDWP batch, int id, int dx, int dy, int dw, int dh);

    // Whether the dialog may close now; the default agrees.
    virtual bool CanClose() { return true; }

protected:
    // The framework's initialisation, the layout manager on the window's client size, then
    // SetupLayout.
    BOOL OnInitDialog() override;
    // Registers the children with the layout manager; the default registers none.
    virtual void SetupLayout() {}

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LRESULT OnSize(WPARAM kind, LPARAM size);
    LRESULT OnGetMinMaxInfo(WPARAM, LPARAM info);

    ZCComPtrHolder m_settings;
    BCLayoutManager m_layout;
};
